#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputTracker.h"

namespace sky {

/// Takes the frame's input snapshot from its source at the start of every frame (step 1);
/// Input reads it. Without a source nothing is ever pressed.
class InputModule : public EngineModule {
  public:
    InputModule() = default;
    explicit InputModule(std::unique_ptr<InputSource> source) { SetSource(std::move(source)); }

    /// Replaces the source (owned from now on); its frame 0 is the next frame. Whatever the
    /// old source held is released in the next frame. Returns the source.
    template <class T>
    T* SetSource(std::unique_ptr<T> source) {
        T* raw = source.get();
        ReplaceSource(std::move(source));
        return raw;
    }
    /// The source; nullptr when none is set.
    InputSource* source() const { return _source.get(); }
    /// The frame number the source will be polled with next.
    uint64_t sourceFrame() const { return _sourceFrame; }

    /// Also writes every frame's events and delta to `path` from the next frame on (see
    /// InputRecording). False, after an error, when the file cannot be written.
    bool StartRecording(const std::filesystem::path& path) { return _recorder.Open(path); }
    void StopRecording() { _recorder.Close(); }

    /// This frame's snapshot.
    const InputFrame& frame() { return _tracker.frame(); }
    /// The engine frame (Time::frameCount) whose snapshot was taken last; 0 before the first.
    uint64_t lastFrameTaken() const { return _lastFrameTaken; }

    void BeginFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

  private:
    void ReplaceSource(std::unique_ptr<InputSource> source);

    std::unique_ptr<InputSource> _source;
    InputTracker _tracker;
    InputRecorder _recorder;
    std::vector<InputEvent> _events;
    uint64_t _sourceFrame = 0;
    uint64_t _lastFrameTaken = 0;
    bool _releasePending = false;
};

}  // namespace sky
