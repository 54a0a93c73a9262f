#pragma once

#include <cstdint>
#include <string>

namespace sky {

class Mixer;

/// The SDL2 output device: 48 kHz stereo float, pulled from SDL's audio thread. The only
/// audio file that includes SDL.
class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output and starts pulling `mixer`, which must outlive Close. False,
    /// with the reason in `error`, when there is no usable device.
    bool Open(Mixer& mixer, std::string& error);
    /// Stops the audio thread; afterwards nobody pulls the mixer. Safe to call again.
    void Close();
    bool isOpen() const { return _device != 0; }
    /// The SDL driver in use ("pulseaudio", "disk", ...), empty when closed.
    const std::string& driver() const { return _driver; }

  private:
    uint32_t _device = 0;
    bool _subsystemStarted = false;
    Mixer* _mixer = nullptr;
    std::string _driver;
};

}  // namespace sky
