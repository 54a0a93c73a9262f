#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace sky {

SKY_DEFINE_TYPE(AudioListener) {
    fields.Field("halfWidth", &AudioListener::halfWidth)
        .Field("stereoWidth", &AudioListener::stereoWidth);
}

float AudioListener::PanAt(float worldX) const {
    if (!(halfWidth > 0.0f)) return 0.0f;
    const float offset = (worldX - WorldX()) / halfWidth;
    if (!std::isfinite(offset)) return 0.0f;
    return std::clamp(stereoWidth, 0.0f, 1.0f) * std::clamp(offset, -1.0f, 1.0f);
}

float AudioListener::WorldX() const {
    if (!_xKnown) {
        _x = transform().position().x;
        _xKnown = IsActiveAndEnabled();
    }
    return _x;
}

void AudioListener::OnEnable() {
    transform().Watch(*this);
    AudioModule::Of(Engine::Current()).AddListener(*this);
}

void AudioListener::OnDisable() {
    transform().Unwatch(*this);
    _xKnown = false;
    if (auto* module = Engine::CurrentModule<AudioModule>()) module->RemoveListener(*this);
}

}  // namespace sky
