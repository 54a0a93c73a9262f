#include "levels/Cannon.h"

#include "flow/GameState.h"
#include "levels/CannonCountdowns.h"
#include "levels/Projectile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

SKY_DEFINE_TYPE(Cannon) {
    fields.Inherit<RestartItem>();
    fields.Field("bullet", &Cannon::bullet);
    fields.Field("launchForce", &Cannon::launchForce);
    fields.Field("fireInterval", &Cannon::fireInterval);
    fields.Field("timeOffset", &Cannon::timeOffset);
}

void Cannon::ApplyAuthoredTiming() {
    Wake();
    _finalFireInterval = fireInterval;
    _timeSinceLastFire = fireInterval - timeOffset;
}

// Without settings (a cannon outside a generated segment) it keeps the authored rhythm
// instead of firing every frame with an interval of 0.
void Cannon::OnCreate() { ApplyAuthoredTiming(); }

void Cannon::UpdateSettings(const LevelCreatorSettings& /*settings*/) { ApplyAuthoredTiming(); }

void Cannon::Restart() {
    Wake();
    _timeSinceLastFire = 0.0f;
}

void Cannon::OnRestartItemFirstFrame() {
    _gameState = sky::Find<GameState>();
    if (GameState* state = _gameState.Get())
        state->Changed.Subscribe(this, &Cannon::GameStateChanged);
    Prepare();
}

bool Cannon::IsPlayed() const {
    return !_gameState || _gameState->GetState() == GameState::State::Playing;
}

void Cannon::OnFrame() {
    if (IsPlayed()) {
        _timeSinceLastFire -= sky::Time::deltaTime();
        if (!(_timeSinceLastFire > 0.0f)) {
            // The surplus carries over: shots keep their rhythm.
            _timeSinceLastFire += _finalFireInterval;
            Fire();
            Prepare();
        }
    }
    if (IsActiveAndEnabled())
        CannonCountdowns::Current().Sleep(*this, _timeSinceLastFire, _gameState);
}

void Cannon::Wake() {
    if (_countdownSlot >= 0) CannonCountdowns::Current().Wake(*this);
}

// The countdowns made ahead of the frame hooks read the state as it was then: a cannon this
// frame's hooks have not come to yet looks again for itself.
void Cannon::GameStateChanged() {
    if (!sky::Engine::Current().FrameHooksReached(*this)) Wake();
}

void Cannon::OnDisable() { Wake(); }

void Cannon::OnDestroy() {
    // The game state outlives the level: every level played would leave its cannons' dead
    // subscriptions behind.
    if (GameState* state = _gameState.Get())
        state->Changed.Unsubscribe(this, &Cannon::GameStateChanged);
    // A waiting projectile would hang in the air where the next level is built.
    if (_preparedBullet) sky::Engine::Current().Destroy(_preparedBullet.Get());
}

void Cannon::Prepare() {
    if (_preparedBullet) return;
    if (!bullet) {
        if (!_warnedUnusableBullet) {
            sky::Log::Warning("Cannon has no bullet template: " + sceneObject().Path());
            _warnedUnusableBullet = true;
        }
        return;
    }
    sky::Engine& engine = sky::Engine::Current();
    std::unique_ptr<sky::SceneObject> made = sky::Engine::CloneDetached(*bullet);
    made->transform().SetLocalPosition(transform().position());
    sky::Scene& scene = sceneObject().scene() ? *sceneObject().scene() : engine.ActiveScene();
    sky::SceneObject* projectile = engine.Adopt(std::move(made), scene);
    auto* body = projectile->GetComponent<sky::Rigidbody2D>();
    if (body == nullptr) {
        if (!_warnedUnusableBullet) {
            sky::Log::Warning("Cannon bullet template has no Rigidbody2D: " + sceneObject().Path());
            _warnedUnusableBullet = true;
        }
        engine.DestroyImmediate(projectile);
        return;
    }
    body->SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);
    // It waits seconds for its shot: the simulation would only step it in place meanwhile.
    body->Sleep();
    if (auto* shot = projectile->GetComponent<Projectile>()) shot->Hold();
    _preparedBullet = projectile;
}

void Cannon::Fire() {
    sky::SceneObject* projectile = _preparedBullet.Get();
    _preparedBullet = nullptr;
    if (projectile == nullptr) return;  // destroyed by something else; Prepare makes another
    auto* body = projectile->GetComponent<sky::Rigidbody2D>();
    if (body == nullptr) return;
    body->SetBodyType(sky::Rigidbody2D::BodyType::Dynamic);
    if (auto* shot = projectile->GetComponent<Projectile>()) shot->Release();
    body->AddForce({launchForce.x, launchForce.y}, sky::Rigidbody2D::ForceMode2D::Force);
}

}  // namespace skystack
