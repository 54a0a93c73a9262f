#include "levels/ViewRange.h"

#include <cmath>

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
    void WorldPoseChanged() override { _known = false; }

    sky::Ref<const sky::Camera> _camera;
    sky::Ref<sky::SceneObject> _watched;
    sky::Vector3 _position;
    bool _known = false;
};

sky::EngineLocal<MainCameraPosition> gMainCamera;
}  // namespace

float HalfHeightsFromView(const sky::Vector3& point) {
    const sky::Camera* camera = sky::Camera::main();
    if (camera == nullptr || camera->orthographicSize <= 0.0f) return 0.0f;
    return std::fabs(point.y - gMainCamera->Of(*camera).y) / camera->orthographicSize;
}

bool FarFromView(const sky::Vector3& point) {
    return HalfHeightsFromView(point) > kAwakeHalfHeights;
}

}  // namespace skystack
