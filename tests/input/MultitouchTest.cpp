/*
 * Feeds touches and scripted mouse input to the finger resolvers and compares the down, move and
 * up events they raise and the fingers they still track. EventLog turns each event into a Seen
 * value and keeps the record's address, so that tests can tell whether one finger's events share a
 * record. Further tests cover how MultitouchManager picks a resolver, how FingerData converts
 * screen points, and how TouchFeedback shows and fades a ring. The screen's DPI is shared static
 * state, which FingerDataTest resets after each of its tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/FingerData.h"
#include "input/MultitouchManager.h"
#include "input/MultitouchResolverMouseButton.h"
#include "input/MultitouchResolverTouch.h"
#include "input/TouchFeedback.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using sky::Touch;
using sky::TouchPhase;
using sky::Vector2;

/// One raised event as the tests compare it.
struct Seen {
    char kind;  // 'd'own, 'm'ove, 'u'p
    int finger;
    Vector2 pos;
    // A bare address that does not keep the record alive. Compare it but do not read through it:
    // the resolver drops a finger once it has gone up.
    const FingerData* record = nullptr;  // not compared
    // Positions are compared exactly, which works because the tests use values such as 10.25 and
    // 9.75 that a float holds without rounding.
    bool operator==(const Seen& o) const {
        return kind == o.kind && finger == o.finger && pos.x == o.pos.x && pos.y == o.pos.y;
    }
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.kind << s.finger << "@(" << s.pos.x << "," << s.pos.y << ")";
}

/// Records every event of a resolver.
struct EventLog {
    std::vector<Seen> events;
    // The handlers capture this, so a log must stay where it was built and must not be copied or
    // moved while its resolver can still raise events.
    explicit EventLog(MultitouchResolver& resolver) {
        resolver.onFingerDown.Subscribe([this](const auto& f) { Add('d', f); });
        resolver.onFingerMove.Subscribe([this](const auto& f) { Add('m', f); });
        resolver.onFingerUp.Subscribe([this](const auto& f) { Add('u', f); });
    }
    void Add(char kind, const std::shared_ptr<FingerData>& f) {
        // The position is copied at the time of the event, because later events of the same finger
        // share the record and change its pos. Finger 0 goes down at (1, 1) and up at (2, 1) with
        // one record.
        events.push_back({kind, f->GetFingerId(), f->pos, f.get()});
    }
};

std::vector<int> FingerIds(const MultitouchResolver& resolver) {
    std::vector<int> ids;
    for (const auto& [id, data] : resolver.fingers) ids.push_back(id);
    return ids;
}

struct TouchCase {
    std::string name;
    // Each inner list is the touches of one frame, passed to the resolver in a single Resolve
    // call.
    std::vector<std::vector<Touch>> frames;
    std::vector<Seen> expected;
    std::vector<int> fingersLeft;
};

// A finger whose first reported phase is Moved or Ended still goes down first, so a subscriber can
// set up its state on the down event. In the third case the second frame lists finger 1 before
// finger 0, and the events follow that order, not the ids.
TEST(MultitouchResolverTouchTest, RaisesEachFingersEventsInThePlatformsOrder) {
    const std::vector<TouchCase> cases = {
        {"first seen moving goes down then moves",
         {{{3, TouchPhase::Moved, {10, 20}}}},
         {{'d', 3, {10, 20}}, {'m', 3, {10, 20}}},
         {3}},
        {"first seen ending goes down then up and leaves nothing",
         {{{2, TouchPhase::Ended, {5, 6}}}},
         {{'d', 2, {5, 6}}, {'u', 2, {5, 6}}},
         {}},
        {"two fingers keep their own records, in touch order",
         {{{0, TouchPhase::Began, {1, 1}}, {1, TouchPhase::Began, {9, 9}}},
          {{1, TouchPhase::Moved, {8, 9}}, {0, TouchPhase::Ended, {2, 1}}}},
         {{'d', 0, {1, 1}}, {'d', 1, {9, 9}}, {'m', 1, {8, 9}}, {'u', 0, {2, 1}}},
         {1}},
        {"stationary and cancelled raise nothing and keep the record",
         {{{5, TouchPhase::Began, {4, 4}}},
          {{5, TouchPhase::Stationary, {4, 4}}},
          {{5, TouchPhase::Canceled, {7, 7}}}},
         {{'d', 5, {4, 4}}},
         {5}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own resolver: finger 5 stays tracked after the last case, and a
        // leftover like that would swallow the down event of a later touch with the same id.
        MultitouchResolverTouch resolver;
        EventLog log(resolver);
        for (const auto& frame : c.frames) resolver.Resolve(frame);
        EXPECT_EQ(log.events, c.expected);
        EXPECT_EQ(FingerIds(resolver), c.fingersLeft);
        // Every event of one finger carries the same record.
        for (const Seen& a : log.events) {
            for (const Seen& b : log.events) {
                if (a.finger == b.finger) {
                    EXPECT_EQ(a.record, b.record);
                }
            }
        }
    }
}

TEST(MultitouchResolverTouchTest, ANewTouchReusesTheRecordACancelledOneLeft) {
    MultitouchResolverTouch resolver;
    EventLog log(resolver);
    const std::vector<Touch> began = {{4, TouchPhase::Began, {1, 2}}};
    resolver.Resolve(began);
    resolver.Resolve(std::vector<Touch>{{4, TouchPhase::Canceled, {1, 2}}});
    resolver.Resolve(std::vector<Touch>{{4, TouchPhase::Began, {3, 3}}});
    // Three calls give two events, since the cancel raises none. The size is asserted because the
    // next lines index both.
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].record, log.events[1].record);
    EXPECT_EQ(log.events[1], (Seen{'d', 4, {3, 3}, nullptr}));
}

TEST(MultitouchResolverTouchTest, RaisesNothingWithoutSubscribersButStillTracksFingers) {
    MultitouchResolverTouch resolver;
    resolver.Resolve(std::vector<Touch>{{1, TouchPhase::Began, {1, 1}}});
    EXPECT_EQ(FingerIds(resolver), std::vector<int>{1});
    EXPECT_FALSE(resolver.onFingerDown.HasSubscribers());
}

/// A world whose frames run a mouse-button resolver over scripted input.
class MouseButtonWorld {
  public:
    // Members are initialised in the order they are declared, so resolver has to stay above log,
    // which subscribes to it here.
    MouseButtonWorld() : log(resolver) {}
    void Frame() {
        // The world steps first, so that the resolver reads the input of this frame and not of the
        // one before.
        world.Step();
        resolver.Update();
    }
    sky::test::TestWorld world;
    MultitouchResolverMouseButton resolver;
    EventLog log;
};

TEST(MultitouchResolverMouseButtonTest, PressedAndReleasedInOneFrameGoesDownThenUp) {
    MouseButtonWorld m;
    m.world.input().Click(0, {30, 40});
    m.Frame();
    ASSERT_EQ(m.log.events, (std::vector<Seen>{{'d', 0, {30, 40}}, {'u', 0, {30, 40}}}));
    EXPECT_EQ(m.log.events[0].record, m.log.events[1].record);
    EXPECT_TRUE(m.resolver.fingers.empty());
}

TEST(MultitouchResolverMouseButtonTest, MovesOnlyInFramesWhereThePointerMoved) {
    MouseButtonWorld m;
    auto& input = m.world.input();
    input.At(0, sky::InputEvent::PointerMove({10, 10})).At(0, sky::InputEvent::ButtonDown());
    input.At(3, sky::InputEvent::PointerMove({10.25f, 10}));
    input.At(4, sky::InputEvent::PointerMove({10.25f, 9.75f}));
    input.At(6, sky::InputEvent::ButtonUp());
    // Seven frames, 0 to 6. The finger goes down in 0, moves in 3 and 4, and goes up in 6 where
    // the pointer last was; frames 1, 2 and 5 raise nothing. The move in frame 4 changes only y,
    // so either axis alone has to count.
    for (int i = 0; i < 7; ++i) m.Frame();
    EXPECT_EQ(m.log.events, (std::vector<Seen>{{'d', 0, {10, 10}},
                                               {'m', 0, {10.25f, 10}},
                                               {'m', 0, {10.25f, 9.75f}},
                                               {'u', 0, {10.25f, 9.75f}}}));
    EXPECT_TRUE(m.resolver.fingers.empty());
}

TEST(MultitouchManagerTest, TheModeChoosesTheResolverOnceAtCreation) {
    struct Case {
        MultitouchManager::Mode mode;
        bool touch;
        bool mouse;
    };
    const Case cases[] = {
        {MultitouchManager::Mode::Touch, true, false},
        {MultitouchManager::Mode::MouseButton, false, true},
        {static_cast<MultitouchManager::Mode>(7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        sky::test::TestWorld world;
        sky::SceneObject* object = world.Create("Touch");
        // The object stays inactive until the mode is set, so that the manager comes alive with
        // the mode under test.
        object->SetActive(false);
        auto* manager = object->AddComponent<MultitouchManager>();
        manager->SetMode(c.mode);
        object->SetActive(true);
        EXPECT_EQ(MultitouchManager::script(), manager);
        MultitouchResolver* resolver = manager->GetResolver();
        // A dynamic_cast of a null pointer gives null, so these two lines also hold for the mode
        // value 7, where neither kind of resolver is expected.
        EXPECT_EQ(dynamic_cast<MultitouchResolverTouch*>(resolver) != nullptr, c.touch);
        EXPECT_EQ(dynamic_cast<MultitouchResolverMouseButton*>(resolver) != nullptr, c.mouse);
        world.input().Click(0, {1, 1});
        world.Step(2);  // the frame hook runs with or without a resolver
    }
}

class FingerDataTest : public ::testing::Test {
  protected:
    void TearDown() override { sky::Screen::Reset(); }
};

TEST_F(FingerDataTest, ConvertsScreenPixelsToInchesAndCentimetresAtTheScreensDpi) {
    // At 254 dots per inch, 254 pixels are 1 inch or 2.54 cm, and 508 pixels are 2 inches or 5.08
    // cm.
    sky::Screen::SetDpi(254.0f);
    FingerData finger(1);
    finger.pos = {254.0f, 508.0f};
    EXPECT_FLOAT_EQ(finger.GetPosInInches().x, 1.0f);
    EXPECT_FLOAT_EQ(finger.GetPosInInches().y, 2.0f);
    const Vector2 cm = finger.GetPosInCentimeters();
    EXPECT_NEAR(cm.x, 2.54f, 1e-5f);
    EXPECT_NEAR(cm.y, 5.08f, 1e-5f);
    EXPECT_LE(cm.x, 2.54f);  // the constant is a little over 1 / 2.54
    const Vector2 viaInches = FingerData::InchesToCentimeters(finger.GetPosInInches());
    EXPECT_FLOAT_EQ(viaInches.x, cm.x);
    const Vector2 back = FingerData::CentimetersToScreen(cm);
    // The way back multiplies by 100 here, from 2.54 cm to 254 pixels, and the rounding error with
    // it, hence the wider tolerance.
    EXPECT_NEAR(back.x, 254.0f, 1e-3f);
    EXPECT_NEAR(back.y, 508.0f, 1e-3f);
}

TEST_F(FingerDataTest, NoDpiGivesZeroInchesAndCentimetres) {
    // Dividing 100 pixels by a DPI of 0 would give infinity; the conversions have to return zero
    // instead, in both directions.
    sky::Screen::SetDpi(0.0f);
    FingerData finger(0);
    finger.pos = {100.0f, 200.0f};
    for (const Vector2 v : {finger.GetPosInInches(), finger.GetPosInCentimeters(),
                            FingerData::CentimetersToScreen({3.0f, 4.0f})}) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
    }
}

TEST_F(FingerDataTest, WorldAndViewportGoThroughTheManagersCameraOrStayScreenPoints) {
    sky::test::TestWorld world;
    FingerData finger(0);
    finger.pos = {270.0f, 480.0f};
    // No manager yet: the screen point, with one warning for however many conversions.
    EXPECT_EQ(finger.GetWorldPos().x, 270.0f);
    EXPECT_EQ(finger.GetViewportPos().y, 480.0f);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "targetCamera"), 1);

    sky::SceneObject* cameraObject = world.Create("Camera");
    cameraObject->transform().SetPosition({2.0f, 3.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<sky::Camera>();
    auto* manager = world.Create("Touch")->AddComponent<MultitouchManager>();
    manager->targetCamera = camera;
    // The expected points come from the camera itself, so the test shows that the finger uses the
    // manager's camera without repeating the projection.
    const sky::Vector3 world3 = camera->ScreenToWorldPoint({270.0f, 480.0f, 0.0f});
    const sky::Vector3 view3 = camera->ScreenToViewportPoint({270.0f, 480.0f, 0.0f});
    EXPECT_FLOAT_EQ(finger.GetWorldPos().x, world3.x);
    EXPECT_FLOAT_EQ(finger.GetWorldPos().y, world3.y);
    EXPECT_FLOAT_EQ(finger.GetViewportPos().x, view3.x);
    EXPECT_FLOAT_EQ(finger.GetViewportPos().y, view3.y);
    // Still the one warning from before: the four conversions above found a camera and added none.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Warning, "targetCamera"), 1);
}

TEST(TouchFeedbackTest, ARingAppearsWhereTheFingerLandsAndFadesAway) {
    sky::test::TestWorld world;
    world.Create("Camera")->AddComponent<sky::Camera>()->isMain = true;
    auto* feedback = world.Create("Feedback")->AddComponent<TouchFeedback>();
    world.Step();  // makes the manager, by mouse button with no touch screen
    ASSERT_NE(MultitouchManager::script(), nullptr);
    EXPECT_EQ(MultitouchManager::script()->mode(), MultitouchManager::Mode::MouseButton);

    world.input().Click(0, {270.0f, 480.0f});
    world.Step();
    ASSERT_EQ(feedback->ringCount(), 1u);
    EXPECT_NE(world.engine().FindObject("TouchRing"), nullptr);
    // The extra 0.05 s takes the ring clearly past the end of its fade, however the frame lengths
    // add up.
    world.StepSeconds(feedback->fadeSeconds + 0.05f);
    EXPECT_EQ(feedback->ringCount(), 0u);
    // The count drops as soon as the ring has faded; one more step lets the removal of its object
    // go through.
    world.Step();
    EXPECT_EQ(world.engine().FindObject("TouchRing"), nullptr);
}

}  // namespace
}  // namespace skystack
