/*
 * Turns loaded objects and scenes back into JSON and checks that nothing is lost on the way. The
 * main path is a circle: load a fixture, write it, save the text under a new name, load that and
 * write it again, after which both JSON values must be equal. Pointers between objects are
 * compared too, since they are written as paths and have to be found again in the new tree.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentModule.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/JsonFile.h"
#include "support/ContentProbes.h"
#include "support/TestContent.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

/// Works on a copy of the fixtures, so that saved files can be loaded again.
class ContentWriterTest : public ::testing::Test {
  protected:
    // Returns the target folder so that the copy can be made inside root's initialiser, before
    // content is given that folder.
    static fs::path CopyOfFixtures(const fs::path& into) {
        fs::copy(test::FixtureContentRoot(), into, fs::copy_options::recursive);
        return into;
    }

    test::TestWorld world;
    fs::path root = CopyOfFixtures(world.dataDir() / "content");
    ContentModule& content = test::AddTestContent(world, root);
    // Holds a pointer into content, so it has to be declared after it.
    ContentWriter writer{&content.templates()};
};

TEST_F(ContentWriterTest, TemplateRoundTripsThroughLoadCloneAndSave) {
    SceneObject* loaded = ResourceLoader::Load("Test/AllKinds");
    ASSERT_NE(loaded, nullptr);
    const nlohmann::json saved = writer.TemplateToJson(*loaded);
    EXPECT_EQ(saved["layer"], 3);
    EXPECT_EQ(saved["transform"],
              nlohmann::json::parse(
                  R"({"position": [1.0, 2.0], "rotation": 90.0, "scale": [2.0, 3.0]})"));
    const nlohmann::json& fields = saved["components"][0]["fields"];
    EXPECT_EQ(fields["target"], "Root/Child");
    EXPECT_EQ(fields["peer"],
              nlohmann::json::parse(R"({"object": "Root/Child", "component": "KindsProbe"})"));
    EXPECT_EQ(fields["prefab"], nlohmann::json::parse(R"({"template": "Test/Plain"})"));
    EXPECT_EQ(fields["asset"], "test/first");
    // JSON numbers are compared as doubles. A float that was merely widened to a double would
    // carry further digits and differ from 0.5019608, so this holds only if the writer picks the
    // short decimal form.
    EXPECT_EQ(fields["tint"], nlohmann::json::parse("[1.0, 0.5019608, 0.0, 1.0]"))
        << "short floats";
    EXPECT_EQ(saved["children"][0]["components"][0],
              nlohmann::json::parse(
                  R"({"type": "KindsProbe", "enabled": false, "fields": {"count": 1}})"))
        << "values equal to a new component's are left out";

    SceneObject* clone = world.engine().Instantiate(*loaded);
    // The clone's references point at its own objects, yet give the same text because paths start
    // from the root being written.
    EXPECT_EQ(writer.TemplateToJson(*clone), saved) << "a clone saves as its template";

    test::WriteTestFile(root / "Resources" / "Saved" / "AllKinds.tpl.json", DumpJson(saved, 2));
    SceneObject* reloaded = ResourceLoader::Load("Saved/AllKinds");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(writer.TemplateToJson(*reloaded), saved);
    const auto* probe = reloaded->GetComponent<test::KindsProbe>();
    EXPECT_EQ(probe->peer.Get(), reloaded->FindChild("Child")->GetComponent<test::KindsProbe>());
    EXPECT_EQ(probe->targets[0].Get(), reloaded);
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0);
}

TEST_F(ContentWriterTest, SceneRoundTripsThroughLoadAndSave) {
    Scene* scene = SceneManager::LoadScene("CrossRefs");
    ASSERT_NE(scene, nullptr);
    const nlohmann::json saved = writer.SceneToJson(*scene);
    test::WriteTestFile(root / "scenes" / "Saved.scene.json", DumpJson(saved));
    // Additive keeps the first scene loaded, so two objects named A exist at once. The last check
    // shows that the new A refers to B/Inner of its own scene.
    Scene* reloaded = SceneManager::LoadScene("Saved", LoadSceneMode::Additive);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(writer.SceneToJson(*reloaded), saved);
    EXPECT_EQ(reloaded->FindObject("A")->GetComponent<test::KindsProbe>()->target.Get(),
              reloaded->FindObject("B/Inner"));
}

// The target becomes null, which is also its value in a new component, so it is left out, and with
// no other field changed the whole fields object goes too. The warning is then the one trace of
// the lost reference.
TEST_F(ContentWriterTest, ReferencesThatLeaveTheTreeAreWrittenAsNull) {
    SceneObject* outside = world.Create("Outside");
    SceneObject* holder = world.Create("Holder");
    holder->AddComponent<test::KindsProbe>()->target = outside;
    const nlohmann::json saved = writer.TemplateToJson(*holder);
    EXPECT_FALSE(saved["components"][0].contains("fields"));
    EXPECT_EQ(
        world.log().Count(Log::Level::Warning, "a reference to Outside leaves what is written"), 1);
}

}  // namespace
}  // namespace sky
