/*
 * Checks that state reached through static calls, such as the screen, sorting groups, clips and
 * fonts, ends with its engine. One engine is filled with such state and destroyed at the end of an
 * inner block; a second is then made and must show only defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/render/Fonts.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

/// Leaves behind in its engine every kind of state a later engine must not see.
void UseEverything(test::TestWorld& world) {
    Screen::SetSize(1000, 600);
    Screen::SetDpi(300.0f);
    Screen::SetPixelsPerPoint(2.0f);
    world.Create("Group")->AddComponent<SortingGroup>();
    // The clip is only registered, with no sound file behind it, so a later Load finds it only if
    // the registry survived.
    AudioClips::Add(std::make_shared<AudioClip>("made", 1000, 1, std::vector<float>(10, 0.0f)));
    EXPECT_NE(Fonts::Shared().Get(false, 20), nullptr);
    world.Step();
}

TEST(EngineStateTest, AnEngineSeesNoneOfTheScreenSortingGroupsFontsOrClipsOfAnEarlierOne) {
    {
        test::TestWorld first;
        test::AddTestContent(first, SKYSTACK_CONTENT_DIR);
        UseEverything(first);
        // Proves the state was really there; without this the checks on the second engine could
        // pass for nothing.
        EXPECT_EQ(Screen::width(), 1000);
        EXPECT_EQ(SortingGroup::EnabledCount(), 1);
        EXPECT_NE(AudioClips::Load("made"), nullptr);
    }
    test::TestWorld second;
    test::AddTestContent(second, SKYSTACK_CONTENT_DIR);
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
    EXPECT_EQ(Screen::dpi(), Screen::kDefaultDpi);
    EXPECT_EQ(Screen::pixelsPerPoint(), 1.0f);
    EXPECT_EQ(SortingGroup::EnabledCount(), 0);
    EXPECT_EQ(AudioClips::Load("made"), nullptr);
    EXPECT_NE(Fonts::Shared().Get(false, 20), nullptr) << "the closed fonts open again";
}

}  // namespace
}  // namespace sky
