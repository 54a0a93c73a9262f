/*
 * Spawns a sprite object at each finger-down event and animates it by its age until it is
 * destroyed. The first frame finds or builds the manager and subscribes to its resolver; OnFrame
 * then scales and fades the rings that the events add. The rings are scene objects of their own,
 * so OnDestroy has to remove them as well as the subscription.
 */
#include "input/TouchFeedback.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace skystack {

SKY_DEFINE_TYPE(TouchFeedback) {
    fields.Field("ringTexture", &TouchFeedback::ringTexture);
    fields.Field("ringColor", &TouchFeedback::ringColor);
    fields.Field("ringSize", &TouchFeedback::ringSize);
    fields.Field("growth", &TouchFeedback::growth);
    fields.Field("fadeSeconds", &TouchFeedback::fadeSeconds);
    fields.Field("sortingOrder", &TouchFeedback::sortingOrder);
}

void TouchFeedback::OnFirstFrame() {
    MultitouchManager* manager = MultitouchManager::script();
    if (manager == nullptr) {
        // Inactive until configured: the mode must be set before its creation hook runs.
        sky::SceneObject* object = sky::Engine::Current().CreateObject("MultitouchManager");
        object->SetActive(false);
        manager = object->AddComponent<MultitouchManager>();
        manager->SetMode(sky::Input::hasTouchScreen() ? MultitouchManager::Mode::Touch
                                                      : MultitouchManager::Mode::MouseButton);
        manager->targetCamera = sky::Camera::main();
        // Activation runs the creation hook, which makes the resolver subscribed to below.
        object->SetActive(true);
    }
    _manager = manager;
    if (MultitouchResolver* resolver = manager->GetResolver())
        resolver->onFingerDown.Subscribe(this, &TouchFeedback::OnFingerDown);
}

void TouchFeedback::OnDestroy() {
    // The manager may be gone before this component, and its resolver with it.
    if (_manager && _manager->GetResolver() != nullptr)
        _manager->GetResolver()->onFingerDown.Unsubscribe(this, &TouchFeedback::OnFingerDown);
    for (Ring& ring : _rings) {
        if (ring.object) sky::Destroy(ring.object.Get());
    }
    _rings.clear();
}

void TouchFeedback::OnFingerDown(const std::shared_ptr<FingerData>& finger) {
    sky::SceneObject* object = sky::Engine::Current().CreateObject("TouchRing");
    // Placed once, at the landing point; the ring does not follow the finger.
    object->transform().SetPosition(finger->GetWorldPos());
    auto* sprite = object->AddComponent<sky::SpriteRenderer>();
    sprite->texture = ringTexture;
    sprite->color = ringColor;
    sprite->size = {ringSize, ringSize};
    sprite->sortingOrder = sortingOrder;
    _rings.push_back({object, 0.0f});
}

void TouchFeedback::OnFrame() {
    // The floor keeps the division below from dividing by zero when fadeSeconds is 0 or negative.
    const float fade = std::max(fadeSeconds, 0.01f);
    for (Ring& ring : _rings) {
        ring.age += sky::Time::unscaledDeltaTime();
        if (!ring.object) continue;
        const float t = std::min(ring.age / fade, 1.0f);
        // With growth 0.6 and a fade of 0.35 s, an age of 0.175 s gives t = 0.5, a scale of 1.3
        // and half the alpha.
        const float scale = 1.0f + growth * t;
        ring.object->transform().SetLocalScale({scale, scale, 1.0f});
        if (auto* sprite = ring.object->GetComponent<sky::SpriteRenderer>()) {
            // Taken from ringColor and not from the sprite's current alpha, which would compound
            // the fade frame by frame.
            sprite->color.a = ringColor.a * (1.0f - t);
        }
        if (t >= 1.0f) sky::Destroy(ring.object.Get());
    }
    // Testing the age as well drops a ring in the frame it expires, whether or not its reference
    // is empty yet.
    std::erase_if(_rings, [fade](const Ring& ring) { return !ring.object || ring.age >= fade; });
}

}  // namespace skystack
