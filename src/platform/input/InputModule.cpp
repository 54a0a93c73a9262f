#include "platform/input/InputModule.h"

#include "platform/core/Engine.h"

namespace sky {

void InputModule::ReplaceSource(std::unique_ptr<InputSource> source) {
    _releasePending = _source != nullptr;
    _source = std::move(source);
    _sourceFrame = 0;
}

void InputModule::BeginFrame(Engine& engine) {
    _tracker.BeginFrame();
    _events.clear();
    _lastFrameTaken = engine.time().frameCount;
    if (_releasePending) {
        _releasePending = false;
        _tracker.Apply(InputEvent::ReleaseAll());
    }
    if (_source != nullptr) {
        _source->Poll(_sourceFrame, _events);
        for (const InputEvent& event : _events) _tracker.Apply(event);
    }
    // A frame nobody gave input to is recorded too, so that its replay lasts as long.
    _recorder.WriteFrame(_sourceFrame, engine.time().unscaledDeltaTime, _events);
    ++_sourceFrame;
}

void InputModule::Shutdown(Engine& /*engine*/) { _recorder.Close(); }

}  // namespace sky
