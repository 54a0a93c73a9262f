#include "levels/ViewRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

    void Add(sky::Component& component, float y) {
        const auto above = std::upper_bound(_byHeight.begin(), _byHeight.end(), y,
                                            [](float h, const Sleeper& s) { return h < s.y; });
        _byHeight.insert(above, {y, &component});
    }

    /// Wakes `component` if it sleeps here.
    void Wake(sky::Component& component) {
        const auto found = std::find_if(_byHeight.begin(), _byHeight.end(), [&](const Sleeper& s) {
            return s.component == &component;
        });
        if (found == _byHeight.end()) return;
        sky::Engine::Current().WakeFrameHook(component);
        _byHeight.erase(found);
    }

    /// Wakes the sleepers whose points are no longer far: one band of heights, found with the
    /// very test each point would be put to, as that test only grows with the distance from
    /// the view's centre.
    void WakeNear() {
        const sky::Camera* camera = sky::Camera::main();
        const auto farBelow = [camera](const Sleeper& s) {
            return FarFromView(PointAt(s.y)) && s.y < gMainCamera->Of(*camera).y;
        };
        const auto first = std::partition_point(
            _byHeight.begin(), _byHeight.end(),
            [&](const Sleeper& s) { return camera != nullptr && farBelow(s); });
        const auto end = std::partition_point(
            first, _byHeight.end(), [](const Sleeper& s) { return !FarFromView(PointAt(s.y)); });
        WakeAll(first, end);
    }

    /// The main camera moved while the frame hooks run: the sleepers they are still to come to
    /// look again for themselves.
    void WakeNotReached() {
        const sky::Engine& engine = sky::Engine::Current();
        const auto reached = std::stable_partition(
            _byHeight.begin(), _byHeight.end(),
            [&engine](const Sleeper& s) { return engine.FrameHooksReached(*s.component); });
        WakeAll(reached, _byHeight.end());
    }

  private:
    struct Sleeper {
        float y;
        sky::Component* component;
    };
    using Iterator = std::vector<Sleeper>::iterator;

    static sky::Vector3 PointAt(float y) { return {0.0f, y, 0.0f}; }

    void WakeAll(Iterator first, Iterator end) {
        sky::Engine& engine = sky::Engine::Current();
        for (auto s = first; s != end; ++s) engine.WakeFrameHook(*s->component);
        _byHeight.erase(first, end);
    }

    std::vector<Sleeper> _byHeight;  // ascending y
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

void WakeFromFar(sky::Component& component) { gSleepers->Wake(component); }

}  // namespace skystack
