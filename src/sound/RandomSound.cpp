/*
 * Play picks a variant, asks the cooldown, draws a pitch and then plays either the variant itself
 * or a clone on a carrier of its own. The play counter belongs to each instance, while the
 * cooldown times sit in one map shared by all instances and keyed by scene object name.
 */
#include "sound/RandomSound.h"

#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "sound/RemoveSoundWhenDone.h"

namespace skystack {

SKY_DEFINE_TYPE(RandomSound) {
    fields.Field("_sounds", &RandomSound::_sounds);
    fields.Field("_sequence", &RandomSound::_sequence);
    fields.Field("_pitchMin", &RandomSound::_pitchMin);
    fields.Field("_pitchMax", &RandomSound::_pitchMax);
    fields.Field("_playOnStart", &RandomSound::_playOnStart);
    fields.Field("globalCooldown", &RandomSound::globalCooldown);
}

void RandomSound::OnFirstFrame() {
    if (_playOnStart) Play(false);
}

void RandomSound::PlayAndMoveToRoot() { Play(true); }

sky::AudioSource* RandomSound::Play(bool moveToRootMode) {
    if (_sounds.empty()) return nullptr;
    sky::AudioSource* variant = _sounds[ChooseVariant()].Get();
    if (variant == nullptr) {
        sky::Log::Warning("SOUND: " + sceneObject().Path() + " has a missing sound variant");
        return nullptr;
    }
    // A cooldown of 0 or less skips TakeCooldown altogether, so such a play is not recorded and
    // holds back no other instance.
    if (globalCooldown > 0.0f && !TakeCooldown(variant->sceneObject().name())) return nullptr;
    // Counted only after the cooldown has agreed, so in sequence mode a held-back call leaves the
    // turn with the same variant.
    ++_plays;
    const float pitch = _pitchMin + (_pitchMax - _pitchMin) * sky::Random::Value();
    if (moveToRootMode) return PlayCarrierClone(*variant, pitch);
    variant->pitch = pitch;
    variant->Play();
    return variant;
}

int RandomSound::ChooseVariant() const {
    const int count = static_cast<int>(_sounds.size());
    // In sequence, 3 variants give indices 0, 1, 2, 0 for play counts 0 to 3.
    return _sequence ? _plays % count : sky::Random::Range(0, count);
}

bool RandomSound::TakeCooldown(const std::string& variantName) const {
    // Last real time each variant name played, for the engine's whole run and every RandomSound.
    static sky::EngineLocal<std::unordered_map<std::string, double>> playTimes;
    auto& lastPlays = playTimes.Get();
    const double now = sky::Time::realtimeSinceStartup();
    const auto last = lastPlays.find(variantName);
    // A name that never played counts as played at start-up.
    const double lastPlay = last == lastPlays.end() ? 0.0 : last->second;
    // With a cooldown of 0.5 and a last play at 10.0, a call at 10.25 is refused and one at 10.5
    // passes. A refusal leaves the stored time alone, so frequent calls cannot prolong the wait.
    if (now - lastPlay < globalCooldown) return false;
    lastPlays[variantName] = now;
    return true;
}

sky::AudioSource* RandomSound::PlayCarrierClone(const sky::AudioSource& variant,
                                                float pitch) const {
    sky::AudioSource* clone = sky::Engine::Current().Instantiate(variant);
    if (clone == nullptr) return nullptr;
    // Set on the clone, so the variant keeps its own pitch.
    clone->pitch = pitch;
    auto* carrier = clone->sceneObject().AddComponent<RemoveSoundWhenDone>();
    carrier->sound = clone;
    carrier->Play();
    return clone;
}

}  // namespace skystack
