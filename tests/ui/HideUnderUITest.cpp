/*
 * Moves a label up and down against a UI band and checks, after one frame per row, whether the
 * component has switched the label off or on. One world and one component serve all rows in order,
 * so a row also tests the change from the row before: the label has to come back after it was
 * hidden.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/UITestSupport.h"
#include "ui/HideUnderUI.h"

namespace skystack {
namespace {

TEST(HideUnderUITest, AMarkLabelHidesWhileItWouldOverlapTheHudBand) {
    struct Case {
        const char* name;
        float labelY;
        bool bandShown;
        bool labelShown;
    };
    // The camera shows y -9.6 .. 9.6; the band covers the top 135 of 960 pixels, from y 6.9.
    const Case cases[] = {
        {"well below the band", 5.0f, true, true},
        {"its top just under the band", 6.6f, true, true},
        {"its top reaching into the band", 6.8f, true, false},
        {"inside the band", 8.5f, true, false},
        {"back below it", 5.0f, true, true},
        {"inside the band while the HUD is not shown", 8.5f, false, true},
    };
    sky::test::UIWorld ui;
    ui.world.CreateMainCamera()->orthographicSize = 9.6f;
    sky::SceneObject* band = ui.MakeElement(ui.MakeCanvas(), "TopBand", {}, {0, 270});
    auto* bandRect = band->GetComponent<sky::RectTransform>();
    bandRect->anchorMin = {0, 1};
    bandRect->anchorMax = {1, 1};
    bandRect->pivot = {0.5f, 1};

    sky::SceneObject* mark = ui.world.Create("Mark");
    sky::SceneObject* label = ui.world.Create("Tag", mark);
    auto* hide = mark->AddComponent<HideUnderUI>();
    hide->target = label;
    hide->area = bandRect;
    // Half the label's height is 0.26, so at y 6.6 its top is 6.86, just under the band's edge at
    // 6.9, while at 6.8 it is 7.06 and overlaps.
    hide->halfSize = {0.55f, 0.26f};
    for (const Case& c : cases) {
        band->SetActive(c.bandShown);
        label->transform().SetPosition({-4.35f, c.labelY, 0.0f});
        ui.world.Step();
        EXPECT_EQ(label->activeSelf(), c.labelShown) << c.name;
    }
}

}  // namespace
}  // namespace skystack
