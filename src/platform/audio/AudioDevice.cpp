/*
 * Connects a Mixer to SDL's default audio output. Open starts the audio subsystem, opens a paused
 * device, marks the mixer as pulled by the audio thread and only then lets playback run. From that
 * point SDL calls PullMixer on its own thread until Close, which undoes the steps in reverse and
 * also cleans up after a failed Open.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/Mixer.h"

namespace sky {

namespace {

// About 10 ms at 48 kHz: short enough for snappy effects, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

void PullMixer(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // SDL counts bytes, the mixer counts frames: 4096 bytes of stereo float are 512 frames of 8
    // bytes.
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Mixer& mixer, std::string& error) {
    // Opening again replaces the earlier device instead of leaking it.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &PullMixer;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // Read before Close, whose SDL calls could change the error text.
        error = SDL_GetError();
        Close();
        return false;
    }
    _device = device;
    _mixer = &mixer;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver != nullptr ? driver : "";
    // Devices open paused, so the mixer learns of the audio thread before the first callback can
    // run.
    mixer.SetPulledByAudioThread(true);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);  // joins the audio thread
        _device = 0;
    }
    if (_mixer != nullptr) {
        // Must follow the closing of the device: until the audio thread is joined it may still be
        // inside Mix.
        _mixer->SetPulledByAudioThread(false);
        _mixer = nullptr;
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystemStarted = false;
    }
    _driver.clear();
}

}  // namespace sky
