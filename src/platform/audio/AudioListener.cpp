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
    const float offset = (worldX - x()) / halfWidth;
    if (!std::isfinite(offset)) return 0.0f;
    return std::clamp(stereoWidth, 0.0f, 1.0f) * std::clamp(offset, -1.0f, 1.0f);
}

void AudioListener::OnEnable() {
    _position.Watch(transform());
    AudioModule::Of(Engine::Current()).AddListener(*this);
}

void AudioListener::OnDisable() {
    _position.Unwatch();
    if (auto* module = Engine::CurrentModule<AudioModule>()) module->RemoveListener(*this);
}

}  // namespace sky
