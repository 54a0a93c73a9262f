/*
 * Checks how UIText picks its font size for a 260-unit element: the text is laid out by a world
 * step, then StyleIn's result is measured against the element's screen width, 130 pixels at the
 * canvas scale of 0.5.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UIText.h"

namespace sky {
namespace {

TEST(UITextTest, ShrinkToFitSetsALineNoWiderThanItsElement) {
    struct Case {
        const char* text;
        bool shrinkToFit;
        bool fits;
        bool keepsItsSize;
    };
    const Case cases[] = {
        {"1.00s", true, true, true},       // short lines keep the authored size
        {"9999.99s", true, true, false},   // long ones shrink until they fit
        {"9999.99s", false, false, true},  // unless asked not to: then they spill
        {"", true, true, true},
    };
    test::UIWorld ui;
    SceneObject* element = ui.MakeElement(ui.MakeCanvas(), "Time", {}, {260, 76});
    auto* label = element->AddComponent<UIText>();
    label->fontSize = 64;
    label->bold = true;
    for (const Case& c : cases) {
        label->text = c.text;
        label->shrinkToFit = c.shrinkToFit;
        ui.world.Step();
        // Fetched again after the step that lays out the new text; the label was created last, and
        // the assertion confirms it is the last element.
        const UIElement& laidOut = ui.ui->layout().elements().back();
        ASSERT_EQ(laidOut.object, element);
        const TextStyle style = label->StyleIn(laidOut);
        const float width = TextLayout::Measure(label->text, style).x;
        EXPECT_EQ(width <= laidOut.screenRect.width, c.fits) << c.text << ": " << width;
        // The authored 64 times 0.5 is exactly 32, so equality means no shrinking took place.
        EXPECT_EQ(style.size == 32.0f, c.keepsItsSize) << c.text << ": " << style.size;
    }
}

}  // namespace
}  // namespace sky
