#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace skystack::test {

/// A silent clip of `seconds` at a low sample rate, so tests stay small.
inline std::shared_ptr<const sky::AudioClip> SilentClip(float seconds,
                                                        const std::string& name = "silence") {
    constexpr int kRate = 1000;
    return std::make_shared<sky::AudioClip>(
        name, kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f));
}

/// An audio source on a new object, holding a clip and not playing on activation.
inline sky::AudioSource* AddSource(sky::test::TestWorld& world, const std::string& name,
                                   float clipSeconds = 0.5f, sky::SceneObject* parent = nullptr) {
    auto* source = world.Create(name, parent)->AddComponent<sky::AudioSource>();
    source->playOnAwake = false;
    source->clip = SilentClip(clipSeconds);
    return source;
}

}  // namespace skystack::test
