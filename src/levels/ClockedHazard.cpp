#include "levels/ClockedHazard.h"

#include "levels/ViewRange.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

void ClockedHazard::UpdateSettings(const LevelCreatorSettings& settings) {
    _speedScale = FollowsSawSpeed() ? settings.sawSpeed : 1.0f;
}

sky::Vector3 ClockedHazard::ViewPoint() const { return _position.Of(transform()); }

void ClockedHazard::OnEnable() { _position.Watch(transform()); }

void ClockedHazard::OnDisable() { _position.Unwatch(); }

void ClockedHazard::OnFrame() {
    _passedTime += sky::Time::deltaTime();
    if (FarFromView(ViewPoint())) return;
    WritePose(_passedTime, _speedScale);
}

}  // namespace skystack
