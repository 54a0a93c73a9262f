#include "levels/ViewRange.h"

#include <cmath>
#include <iterator>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace skystack {

namespace {
// In half view heights from the view's centre: two screens above and below the view, so a hazard
// is back in place long before it can reach anything on screen.
constexpr float kAwakeHalfHeights = 5.0f;

/// The main camera's world position, read again only after the camera moved or another camera
/// became the main one: every far hazard asks it each frame. The watch is on the camera's object,
/// which may outlive the camera; destroying the object ends the watch.
class MainCameraPosition final : private sky::TransformWatcher {
  public:
    MainCameraPosition() = default;
    MainCameraPosition(const MainCameraPosition&) = delete;
    MainCameraPosition& operator=(const MainCameraPosition&) = delete;
    ~MainCameraPosition() { Follow(nullptr); }

    sky::Vector3 Of(const sky::Camera& camera) {
        if (&camera != _camera.Get()) Follow(&camera);
        if (!_known) {
            _position = camera.transform().position();
            _known = true;
        }
        return _position;
    }

  private:
    void Follow(const sky::Camera* camera) {
        if (sky::SceneObject* old = _watched.Get()) old->transform().Unwatch(*this);
        _camera = camera;
        _watched = camera != nullptr ? &camera->sceneObject() : nullptr;
        _known = false;
        if (camera != nullptr) camera->transform().Watch(*this);
    }
    void WorldPoseChanged() override;

    sky::Ref<const sky::Camera> _camera;
    sky::Ref<sky::SceneObject> _watched;
    sky::Vector3 _position;
    bool _known = false;
};

sky::EngineLocal<MainCameraPosition> gMainCamera;

/// The running engine's components asleep while far, by the height of their points.
class FarSleepers {
  public:
    FarSleepers() {
        if (sky::Engine* engine = sky::Engine::CurrentOrNull())
            engine->CallBeforeFrameHooks([this] { WakeNear(); });
    }
    FarSleepers(const FarSleepers&) = delete;
    FarSleepers& operator=(const FarSleepers&) = delete;

    void Add(sky::Component& component, float y) { _byHeight.emplace(y, &component); }

    /// Wakes `component` if it sleeps here, put to sleep at height `y`.
    void Wake(sky::Component& component, float y) {
        const auto [first, end] = _byHeight.equal_range(y);
        for (auto sleeper = first; sleeper != end; ++sleeper) {
            if (sleeper->second != &component) continue;
            WakeAt(sleeper);
            return;
        }
    }

    /// Wakes the sleepers whose points are no longer far. They lie in one band of heights
    /// about the view's centre, as the test each point would be put to only grows with the
    /// distance from there: walking out from the centre until the test says far finds them
    /// all and looks at just two more.
    void WakeNear() {
        const sky::Camera* camera = sky::Camera::main();
        if (camera == nullptr) {
            while (!_byHeight.empty()) WakeAt(_byHeight.begin());  // nothing is far
            return;
        }
        const auto isNear = [](const Sleepers::iterator& s) {
            return !FarFromView({0.0f, s->first, 0.0f});
        };
        auto above = _byHeight.lower_bound(gMainCamera->Of(*camera).y);
        while (above != _byHeight.end() && isNear(above)) above = WakeAt(above);
        while (above != _byHeight.begin() && isNear(std::prev(above))) WakeAt(std::prev(above));
    }

    /// The main camera moved while the frame hooks run: the sleepers they are still to come to
    /// look again for themselves.
    void WakeNotReached() {
        const sky::Engine& engine = sky::Engine::Current();
        for (auto sleeper = _byHeight.begin(); sleeper != _byHeight.end();) {
            sleeper =
                engine.FrameHooksReached(*sleeper->second) ? std::next(sleeper) : WakeAt(sleeper);
        }
    }

  private:
    using Sleepers = std::multimap<float, sky::Component*>;

    Sleepers::iterator WakeAt(Sleepers::iterator sleeper) {
        sky::Engine::Current().WakeFrameHook(*sleeper->second);
        return _byHeight.erase(sleeper);
    }

    Sleepers _byHeight;
};

sky::EngineLocal<FarSleepers> gSleepers;
}  // namespace

void MainCameraPosition::WorldPoseChanged() {
    _known = false;
    if (sky::Engine::Current().FrameHooksRunning()) gSleepers->WakeNotReached();
}

float HalfHeightsFromView(const sky::Vector3& point) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr || camera->orthographicSize <= 0.0f) return 0.0f;
    return std::fabs(point.y - gMainCamera->Of(*camera).y) / camera->orthographicSize;
}

bool FarFromView(const sky::Vector3& point) {
    return HalfHeightsFromView(point) > kAwakeHalfHeights;
}

void SleepWhileFar(sky::Component& component, const sky::Vector3& point) {
    sky::Engine::Current().SleepFrameHook(component);
    gSleepers->Add(component, point.y);
}

void WakeFromFar(sky::Component& component, const sky::Vector3& point) {
    gSleepers->Wake(component, point.y);
}

void FarSleep::Watch(sky::Component& component) {
    _component = &component;
    _position.Watch(component.transform(), [this] { Wake(); });
}

void FarSleep::Unwatch() {
    Wake();
    _position.Unwatch();
}

sky::Vector3 FarSleep::Position() const { return _position.Of(_component->transform()); }

bool FarSleep::SleepIfFar(const sky::Vector3& point) {
    // Its frame hook runs: it is awake.
    _sleptAt.reset();
    if (!FarFromView(point)) return false;
    SleepWhileFar(*_component, point);
    _sleptAt = point;
    return true;
}

void FarSleep::Wake() {
    if (!_sleptAt) return;
    WakeFromFar(*_component, *_sleptAt);
    _sleptAt.reset();
}

}  // namespace skystack
