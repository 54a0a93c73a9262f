/*
 * Checks the arithmetic that turns anchors, canvas scale, layout groups and image fill into
 * rectangles, with y growing upwards. The plain tests hand literal values to one object and
 * compare its answer. The fixture tests build a small scene through UIWorld, step the world so
 * that the layout runs, and then read the resulting screen rectangles. Those start on a 540 x 960
 * screen against a 1080 x 1920 reference, so expected pixels are canvas units times 0.5. A changed
 * property or screen size shows in the screen rectangles after another step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "UITestSupport.h"
#include "platform/ui/ColumnFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace sky {
namespace {

// Compares field by field within a thousandth, since scaled positions pick up float rounding;
// `what` names the failing case, because the loops share these four lines.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Runs the calculation in both directions: RectIn turns anchors into a rectangle, and PlaceAt must
// find settings that give the same rectangle back.
TEST(RectTransformTest, AnchorsAndPivotPlaceTheRectInsideAnOffsetParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Rect parent{100.0f, 50.0f, 400.0f, 200.0f};
    // For the top-right corner, the anchor is the parent's corner (500, 250), the offset moves it
    // to (490, 245), and a pivot of (1, 1) puts the 40 x 20 rectangle wholly left of and below
    // that, at (450, 225). With stretched anchors the size is added to the span between them: 400
    // - 20 = 380 wide.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
        {"pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {110, 55, 380, 190}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-40, 30}, {120, 58, 360, 30}},
    };
    for (const Case& c : cases) {
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        ExpectRect(rect.RectIn(parent), c.expected, c.name);
        // Only the pivot is copied, so PlaceAt has to reach the rectangle from default anchors,
        // whatever anchors the case used. The parent's origin is not zero, which would expose a
        // mix-up of local and absolute coordinates.
        RectTransform placed;
        placed.pivot = c.pivot;
        placed.PlaceAt(c.expected, parent);
        ExpectRect(placed.RectIn(parent), c.expected, std::string(c.name) + " placed");
    }
}

// At 0 the width ratio decides (540 / 1080 = 0.5) and the height is ignored, so 1080 x 2340 gives
// 1. At 1 the height ratio decides: 720 / 1920 = 0.375.
TEST(CanvasTest, ScaleMatchesWidthHeightOrABlend) {
    Canvas canvas;
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1080, 2340}), 1.0f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1280, 720}), 0.375f);
    canvas.matchWidthOrHeight = 0.5f;  // geometric mean of 2 and 0.5
    EXPECT_NEAR(canvas.ScaleFactor({2160, 960}), 1.0f, 1e-5f);
    // A reference side of zero would mean dividing by zero; the scale falls back to 1 instead.
    canvas.referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 1.0f);
}

// Expand takes the smaller of the two ratios. For 1000 x 600 they are about 0.926 and 0.3125, so
// the canvas becomes 3200 x 1920 units: wider than the reference, but never smaller on either
// side.
TEST(CanvasTest, ExpandKeepsTheWholeReferenceRectangleOnScreen) {
    struct Case {
        Vector2 screen;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.5f},              // the reference shape
        {{400, 900}, 400.0f / 1080.0f},  // narrower: the width decides
        {{1000, 600}, 0.3125f},          // landscape: the height decides
        {{1080, 1080}, 0.5625f},
    };
    Canvas canvas;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
        const Vector2 size = canvas.CanvasSize(c.screen);
        // The slack of 0.01 covers rounding when the screen size is divided by the scale.
        EXPECT_GE(size.x, 1080.0f - 0.01f);
        EXPECT_GE(size.y, 1920.0f - 0.01f);
    }
}

// UIWorld sets the screen to 540 x 960 for a new test and resets it at the end, so a test may
// resize the screen without restoring it.
class UILayoutTest : public ::testing::Test {
  protected:
    test::UIWorld ui;
    const UILayout& Layout() { return ui.ui->layout(); }
    // Reads what the last layout pass stored, so step the world after a change and before calling
    // this.
    Rect ScreenRectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(UILayoutTest, AnchoredElementsFollowTheScreenAtTwoSizes) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* corner = ui.MakeElement(canvas, "Corner", {-20, -30}, {200, 100});
    auto* cornerRect = corner->GetComponent<RectTransform>();
    // Anchors and pivot share the top-right corner, so the position is a margin from it. In canvas
    // units the left edge is 1080 - 20 - 200 = 860 and the bottom 1920 - 30 - 100 = 1790, which
    // halve to (430, 895).
    cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = {1, 1};
    SceneObject* bar = ui.MakeElement(canvas, "Bar", {0, 40}, {-80, 60});
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};

    ui.world.Step();
    ExpectRect(ScreenRectOf(corner), {430, 895, 100, 50}, "corner at 540x960");
    ExpectRect(ScreenRectOf(bar), {20, 20, 500, 30}, "bar at 540x960");

    // The width now equals the reference, so the scale is 1 and the extra height goes to the
    // canvas: the corner's bottom becomes 2340 - 30 - 100 = 2210, while the bar stays 40 above the
    // lower edge.
    Screen::SetSize(1080, 2340);  // a taller phone: the canvas grows to 1080 x 2340
    ui.world.Step();
    ExpectRect(ScreenRectOf(corner), {860, 2210, 200, 100}, "corner at 1080x2340");
    ExpectRect(ScreenRectOf(bar), {40, 40, 1000, 60}, "bar at 1080x2340");
}

TEST_F(UILayoutTest, AColumnKeepsCornerElementsOverThePlayAreaOnWideScreens) {
    struct Case {
        int width, height;
        Rect column;  // screen pixels
        float scale;  // screen pixels per reference unit
    };
    // In landscape the column is 1080 * 0.3125 = 337.5 pixels wide, and half of the remaining
    // 662.5 gives its left edge, 331.25.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}, 0.5f},              // the column's own shape: the whole screen
        {400, 900, {0, 0, 400, 900}, 400.0f / 1080.0f},  // narrower: the whole screen
        {1000, 600, {331.25f, 0, 337.5f, 600}, 0.3125f},  // landscape: a centred column
    };
    SceneObject* canvasObject = ui.MakeCanvas();
    canvasObject->GetComponent<Canvas>()->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    SceneObject* column = ui.MakeElement(canvasObject, "Column", {}, {});
    auto* columnRect = column->GetComponent<RectTransform>();
    // The anchors stretch over the whole canvas, so any narrowing in the landscape case comes from
    // the ColumnFitter.
    columnRect->anchorMin = {0, 0};
    columnRect->anchorMax = {1, 1};
    column->AddComponent<ColumnFitter>();
    SceneObject* corner = ui.MakeElement(column, "Corner", {0, 0}, {300, 140});
    auto* cornerRect = corner->GetComponent<RectTransform>();
    cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = {0, 1};
    // The same scene is resized in place, and a single step must settle both the column and the
    // corner that hangs from it.
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        ui.world.Step();
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(ScreenRectOf(column), c.column, screen);
        ExpectRect(ScreenRectOf(corner),
                   {c.column.x, c.column.yMax() - 140 * c.scale, 300 * c.scale, 140 * c.scale},
                   screen + " corner at the column's top-left");
    }
}

TEST_F(UILayoutTest, LocalScaleAndPositionMoveTheElementAndItsChildren) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* bar = ui.MakeElement(canvas, "Bar", {0, 0}, {400, 40});
    bar->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    // Scaling works about the pivot, so the left edge stays put: 400 units * 0.25 * 0.5 gives 50
    // pixels, starting at 270. The child inherits the factor, 200 units becoming 25 pixels, and
    // ends at the bar's right edge, 320.
    bar->transform().SetLocalScale({0.25f, 1, 1});
    SceneObject* child = ui.MakeElement(bar, "RightHalf", {0, 0}, {200, 40});
    auto* childRect = child->GetComponent<RectTransform>();
    childRect->anchorMin = childRect->anchorMax = childRect->pivot = {1, 0.5f};
    ui.world.Step();
    // The pivot is the bar's left edge, at the canvas centre; the bar keeps a quarter of its width.
    ExpectRect(ScreenRectOf(bar), {270, 470, 50, 20}, "scaled bar");
    ExpectRect(ScreenRectOf(child), {295, 470, 25, 20}, "right half of the scaled bar");
    // The local position is added to the anchored one in canvas units: -100 and 40 move both
    // rectangles by -50 and 20 pixels.
    bar->transform().SetLocalPosition({-100, 40, 0});  // an animation's offset moves it all
    ui.world.Step();
    ExpectRect(ScreenRectOf(bar), {220, 490, 50, 20}, "moved bar");
    ExpectRect(ScreenRectOf(child), {245, 490, 25, 20}, "right half of the moved bar");
}

TEST_F(UILayoutTest, VerticalGroupStacksActiveChildrenInChildOrder) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* list = ui.MakeElement(canvas, "List", {0, 0}, {400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->paddingTop = 20;
    group->paddingLeft = 30;
    group->childAlignment = LayoutGroup::Alignment::UpperCenter;
    // The group overrides this position, so A's far-off (500, 500) must leave no trace in the
    // result.
    SceneObject* a = ui.MakeElement(list, "A", {500, 500}, {100, 50});
    SceneObject* hidden = ui.MakeElement(list, "Hidden", {0, 0}, {100, 70});
    SceneObject* b = ui.MakeElement(list, "B", {0, 0}, {200, 60});
    SceneObject* c = ui.MakeElement(list, "C", {0, 0}, {100, 80});
    // An inactive child takes neither its 70 units of height nor a spacing; otherwise B would sit
    // lower than expected.
    hidden->SetActive(false);
    // Moving C to the front makes the order C, A, Hidden, B, which tells child order apart from
    // creation order.
    c->SetSiblingIndex(0);
    ui.world.Step(2);
    // List rect in canvas units: (340, 460, 400, 1000); inner x from 370, width 370.
    const float top = 1460 - 20;
    const auto canvasRect = [](float x, float y, float w, float h) {
        return Rect{x * 0.5f, y * 0.5f, w * 0.5f, h * 0.5f};
    };
    // Centring uses the width inside the padding: (370 - 100) / 2 = 135 for C and A, (370 - 200) /
    // 2 = 85 for B. Stacking runs downwards from `top`, and since y is a bottom edge, a child's
    // own height is subtracted too.
    ExpectRect(ScreenRectOf(c), canvasRect(370 + 135, top - 80, 100, 80), "C first");
    ExpectRect(ScreenRectOf(a), canvasRect(370 + 135, top - 80 - 10 - 50, 100, 50), "A second");
    ExpectRect(ScreenRectOf(b), canvasRect(370 + 85, top - 140 - 10 - 60, 200, 60), "B third");

    // The group now sets the widths itself, so B grows from 200 to the full inner 370.
    group->childControlWidth = true;
    ui.world.Step();
    EXPECT_NEAR(ScreenRectOf(b).width, 370 * 0.5f, 1e-3f);
}

TEST_F(UILayoutTest, HorizontalGroupPlacesLeftToRightAndAlignsVertically) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* row = ui.MakeElement(canvas, "Row", {0, 0}, {1000, 200});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = LayoutGroup::Alignment::LowerRight;
    SceneObject* a = ui.MakeElement(row, "A", {0, 0}, {100, 50});
    SceneObject* b = ui.MakeElement(row, "B", {0, 0}, {300, 100});
    ui.world.Step();
    // Row in canvas units: (40, 860, 1000, 200); the block is 420 wide, right-aligned.
    EXPECT_NEAR(ScreenRectOf(a).x, (40 + 580) * 0.5f, 1e-3f);
    // B starts after A's width and one spacing, 100 + 20. Both bottoms rest on the row's lower
    // edge despite their different heights.
    EXPECT_NEAR(ScreenRectOf(b).x, (40 + 580 + 120) * 0.5f, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(a).y, 860 * 0.5f, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(b).y, 860 * 0.5f, 1e-3f);
}

TEST_F(UILayoutTest, GridFillsRowsFromTheTopLeftInChildOrder) {
    SceneObject* canvas = ui.MakeCanvas();
    SceneObject* grid = ui.MakeElement(canvas, "Grid", {0, 0}, {500, 600});
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->cellSize = {100, 100};
    group->spacing = {20, 10};
    std::vector<SceneObject*> cells;
    // The 7 x 7 size is replaced by the group's cell size, so the cells come out at 50 x 50
    // pixels.
    for (int i = 0; i < 5; ++i) cells.push_back(ui.MakeElement(grid, "Cell", {0, 0}, {7, 7}));
    ui.world.Step();
    // Flexible: (500 + 20) / 120 = 4 columns. Grid in canvas units: (290, 660, 500, 600).
    EXPECT_EQ(group->ColumnCount(5, 500), 4);
    // Cell 4 is the first to wrap: column 0, row 1, with its bottom at 1260 - 100 - 110 = 1050
    // units.
    for (int i = 0; i < 5; ++i) {
        const float x = 290 + 120.0f * (i % 4);
        const float y = 1260 - 100 - 110.0f * (i / 4);
        ExpectRect(ScreenRectOf(cells[i]), {x * 0.5f, y * 0.5f, 50, 50},
                   "cell " + std::to_string(i));
    }
    group->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    // Five cells over two rows need 5 / 2 rounded up, so three columns.
    group->constraintCount = 2;
    EXPECT_EQ(group->ColumnCount(5, 500), 3);
    group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group->constraintCount = 0;  // counts as one column
    // With one column the last cell lands in the fifth row, four steps of 110 below the first.
    ui.world.Step();
    EXPECT_NEAR(ScreenRectOf(cells[4]).y, (1260 - 100 - 110.0f * 4) * 0.5f, 1e-3f);
}

// The amount is limited to 0..1 and NaN counts as empty. A right origin keeps the right edge
// fixed: a quarter of 200 is 50, so x is 210 - 50 = 160, and an empty fill collapses onto x = 210.
TEST(UIImageTest, FillAmountShowsAHorizontalPartFromTheOrigin) {
    struct Case {
        float amount;
        UIImage::FillOrigin origin;
        Rect expected;
    };
    const Rect full{10, 20, 200, 50};
    const Case cases[] = {
        {1.0f, UIImage::FillOrigin::Left, {10, 20, 200, 50}},
        {0.25f, UIImage::FillOrigin::Left, {10, 20, 50, 50}},
        {0.25f, UIImage::FillOrigin::Right, {160, 20, 50, 50}},
        {0.0f, UIImage::FillOrigin::Left, {10, 20, 0, 50}},
        {1.5f, UIImage::FillOrigin::Left, {10, 20, 200, 50}},
        {-1.0f, UIImage::FillOrigin::Right, {210, 20, 0, 50}},
        {std::numeric_limits<float>::quiet_NaN(), UIImage::FillOrigin::Left, {10, 20, 0, 50}},
    };
    for (const Case& c : cases) {
        UIImage image;
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        ExpectRect(image.FilledRect(full), c.expected, "fill " + std::to_string(c.amount));
    }
}

}  // namespace
}  // namespace sky
