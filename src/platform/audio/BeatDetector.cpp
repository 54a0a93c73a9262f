/*
 * Drains the mixer's music tap once per frame, feeds the samples to the analyser and raises the
 * beats found. A non-null _tap means this detector opened the tap.
 */
#include "platform/audio/BeatDetector.h"

#include "platform/audio/AudioModule.h"
#include "platform/audio/MusicTap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

namespace {
// Read in slices of this many samples: bounded memory whatever the frame took.
constexpr size_t kSlice = 2048;
}  // namespace

SKY_DEFINE_TYPE(BeatDetector) {}

BeatDetector::BeatDetector() : _analyser(MusicTap::kSampleRate), _samples(kSlice) {}

void BeatDetector::OnEnable() {
    MusicTap& tap = AudioModule::Of(Engine::Current()).mixer().musicTap();
    if (!tap.Open()) {
        Log::Warning("AUDIO: " + sceneObject().Path() +
                     ": another BeatDetector already listens to the music; this one stays quiet");
        return;
    }
    _tap = &tap;
}

void BeatDetector::OnDisable() {
    // A detector that was refused the tap must not close it for the one that holds it.
    if (_tap == nullptr) return;
    _tap->Close();
    _tap = nullptr;
}

void BeatDetector::OnFrame() {
    if (_tap == nullptr) return;
    _beats.clear();
    for (size_t n = _tap->Read(_samples.data(), kSlice); n > 0;
         n = _tap->Read(_samples.data(), kSlice)) {
        // Any slice length will do, since the analyser keeps an unfinished hop for the next call.
        _analyser.Feed(_samples.data(), n, _beats);
    }
    for (const BeatAnalyser::Beat& beat : _beats) BeatDetected.Raise({beat.kind, this});
}

}  // namespace sky
