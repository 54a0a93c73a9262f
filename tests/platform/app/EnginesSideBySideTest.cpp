/*
 * Keeps two engines alive at once and checks that screen, renderers, sorting groups, clips, fonts
 * and frame counts stay apart. These are reached through static calls that act on the current
 * engine, so the test picks one with Engine::Scope before it changes or reads them. It fills one
 * engine, steps both in turn, compares what each holds, and at last destroys one to see that the
 * other carries on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CountingRenderDevice.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

/// A scene of a main camera and `sprites` sprites in front of it.
std::string SceneWith(int sprites) {
    std::string objects =
        R"({ "name": "Camera", "transform": { "position": [0, 0, -10] },
             "components": [{ "type": "Camera", "fields": { "isMain": true } }] })";
    for (int i = 0; i < sprites; ++i) {
        // The camera is always the first object, so every sprite can start with a comma, and zero
        // sprites still give valid JSON.
        objects += R"(, { "name": "Sprite)" + std::to_string(i) +
                   R"(", "components": [{ "type": "SpriteRenderer" }] })";
    }
    return R"({ "objects": [)" + objects + "] }";
}

/// One of two engines alive together: its own content folder holding a scene with `sprites`
/// sprites, loaded and drawn headless by a render module on a counting device.
struct Side {
    // The order matters: the scene file and content must exist before the load. LoadScene takes no
    // engine and works on the current one, which is this world's because it was just made.
    explicit Side(int sprites) {
        const std::filesystem::path root = world.dataDir() / "content";
        test::WriteTestFile(root / "scenes" / "Side.scene.json", SceneWith(sprites));
        test::AddTestContent(world, root);
        render = world.engine().AddModule(std::make_unique<RenderModule>(
            std::make_unique<test::CountingRenderDevice>(drawn), root));
        loaded = SceneManager::LoadScene("Side") != nullptr;
    }
    Engine& engine() { return world.engine(); }

    test::CountingRenderDevice::Counts drawn;  // outlives the world's render module
    test::TestWorld world;
    // Borrowed: the engine owns the module, so this is valid only while world lives.
    RenderModule* render = nullptr;
    bool loaded = false;
};

/// What the current engine's renderer, screen, sorting groups, clips and fonts hold.
struct Seen {
    int screenWidth = 0;
    int screenHeight = 0;
    size_t enabledRenderers = 0;
    int sortingGroups = 0;
    bool hasMadeClip = false;
    // Kept only to compare identity, since each engine should have its own Fonts object.
    const Fonts* fonts = nullptr;
    uint64_t frames = 0;
};

Seen Look(Engine& engine) {
    // Makes the engine current while this object lives, so that the static calls below read its
    // state and not the other's.
    Engine::Scope use(engine);
    size_t renderers = 0;
    Renderer::Enabled().ForEach([&renderers](const Renderer&) { ++renderers; });
    // Filled by position, so the order here must match the fields of Seen.
    return {Screen::width(),
            Screen::height(),
            renderers,
            SortingGroup::EnabledCount(),
            AudioClips::Load("made") != nullptr,
            &Fonts::Shared(),
            Time::frameCount()};
}

TEST(EnginesSideBySideTest, TwoLiveEnginesShareNoRendererScreenFontOrClipState) {
    // On the heap so that it can be destroyed midway, while b lives on.
    auto a = std::make_unique<Side>(3);
    Side b(1);
    ASSERT_TRUE(a->loaded && b.loaded);
    EXPECT_EQ(&Engine::Current(), &b.engine()) << "the engine made last is current";

    uint64_t sequenceInB = 0;
    {
        Engine::Scope use(b.engine());
        sequenceInB = b.world.Create("Early")->AddComponent<SpriteRenderer>()->sequence();
    }
    {
        Engine::Scope use(a->engine());
        Screen::SetSize(1000, 600);
        a->world.Create("Group")->AddComponent<SortingGroup>();
        for (int i = 0; i < 4; ++i) a->world.Create("Extra")->AddComponent<SpriteRenderer>();
        AudioClips::Add(std::make_shared<AudioClip>("made", 1000, 1, std::vector<float>(10, 0.0f)));
        EXPECT_NE(Fonts::Shared().Get(false, 20), nullptr);
    }
    {
        Engine::Scope use(b.engine());
        // Four renderers were added to the other engine since Early. With a shared counter the
        // number would have jumped by 5 instead of 1.
        EXPECT_EQ(b.world.Create("Late")->AddComponent<SpriteRenderer>()->sequence(),
                  sequenceInB + 1)
            << "renderers made in the other engine take no draw sequence numbers from this one";
    }
    // Alternate frames; each one draws its own engine's renderers at its own screen size.
    for (int i = 0; i < 3; ++i) {
        // No Scope is set here: stepping a world has to work on its own engine whichever is
        // current.
        a->world.Step();
        b.world.Step();
    }
    // One step more for the first engine, so that frame counts of 4 and 3 tell the two apart.
    a->world.Step();
    EXPECT_EQ(a->render->lastFrame().cameras, 1);
    EXPECT_EQ(b.render->lastFrame().cameras, 1);
    // Three sprites from the scene and four extras in the first engine; one from the scene plus
    // Early and Late in the second.
    EXPECT_EQ(a->render->lastFrame().renderers, 7);
    EXPECT_EQ(b.render->lastFrame().renderers, 3);
    EXPECT_EQ(a->drawn.frames, 4);
    EXPECT_EQ(b.drawn.frames, 3);
    EXPECT_EQ(a->drawn.lastWidth, 1000);
    EXPECT_EQ(b.drawn.lastWidth, Screen::kDefaultWidth);

    const Seen inA = Look(a->engine());
    const Seen inB = Look(b.engine());
    EXPECT_EQ(inA.screenWidth, 1000);
    EXPECT_EQ(inA.screenHeight, 600);
    EXPECT_EQ(inB.screenWidth, Screen::kDefaultWidth);
    EXPECT_EQ(inB.screenHeight, Screen::kDefaultHeight);
    EXPECT_EQ(inA.enabledRenderers, 7u);
    EXPECT_EQ(inB.enabledRenderers, 3u);
    EXPECT_EQ(inA.sortingGroups, 1);
    EXPECT_EQ(inB.sortingGroups, 0);
    EXPECT_TRUE(inA.hasMadeClip);
    EXPECT_FALSE(inB.hasMadeClip);
    EXPECT_EQ(inA.frames, 4u);
    EXPECT_EQ(inB.frames, 3u);
    ASSERT_NE(inA.fonts, inB.fonts);
    _TTF_Font* fontOfB = nullptr;
    {
        Engine::Scope use(b.engine());
        fontOfB = Fonts::Shared().Get(false, 20);
    }
    ASSERT_NE(fontOfB, nullptr);
    {
        Engine::Scope use(a->engine());
        // Both fonts are open at this point, so different pointers do mean different fonts.
        EXPECT_NE(Fonts::Shared().Get(false, 20), fontOfB) << "each engine opens its own";
    }

    // The first engine goes; the second keeps its state and its own fonts still work.
    a->engine().MakeCurrent();
    a.reset();
    EXPECT_EQ(&Engine::Current(), &b.engine()) << "the engine left takes over";
    b.world.Step();
    const Seen after = Look(b.engine());
    EXPECT_EQ(after.screenWidth, Screen::kDefaultWidth);
    EXPECT_EQ(after.enabledRenderers, 3u);
    EXPECT_FALSE(after.hasMadeClip);
    // The same pointer as before shows that the font stayed open and was not opened anew. No Scope
    // is needed, as this engine is now current.
    EXPECT_EQ(Fonts::Shared().Get(false, 20), fontOfB);
    EXPECT_GT(Fonts::Shared().Render(fontOfB, 'A').width, 0) << "closing the other's left these";
}

}  // namespace
}  // namespace sky
