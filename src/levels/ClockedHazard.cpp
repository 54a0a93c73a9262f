#include "levels/ClockedHazard.h"

#include "levels/ViewRange.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace skystack {

void ClockedHazard::UpdateSettings(const LevelCreatorSettings& settings) {
    _speedScale = FollowsSawSpeed() ? settings.sawSpeed : 1.0f;
}

sky::Vector3 ClockedHazard::ViewPoint() const {
    if (!_positionKnown) {
        _position = transform().position();
        _positionKnown = true;
    }
    return _position;
}

void ClockedHazard::OnEnable() { transform().Watch(*this); }

void ClockedHazard::OnDisable() {
    transform().Unwatch(*this);
    _positionKnown = false;
}

void ClockedHazard::OnFrame() {
    _passedTime += sky::Time::deltaTime();
    if (FarFromView(ViewPoint())) return;
    WritePose(_passedTime, _speedScale);
}

}  // namespace skystack
