#pragma once

#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class Character;

/// Marks a hazard: the character dies when it touches this object's trigger. With a blood
/// template, the hazard also leaves splats on itself while the character stays in it, at
/// most one every 0.1 s of real time per hazard; the newest 20 stay, so attempt after attempt
/// never piles up splats without end.
class Danger : public sky::Component {
    SKY_TYPE(Danger)
  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(sky::Collider2D& other) override;

  private:
    void AddBlood(const Character& character);

    sky::Ref<sky::SceneObject> _blood;
    int _mask = 0;
    float _lastBloodAddTime = 0.0f;
    std::deque<sky::Ref<sky::SceneObject>> _splats;
};

}  // namespace skystack
