#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "support/LogCapture.h"

namespace sky {
class Camera;
}  // namespace sky

namespace sky::test {

/// A headless engine with one scene, a captured log and a temporary data directory. Step it
/// with Step(); frames use a fixed delta.
class TestWorld {
  public:
    explicit TestWorld(float frameDelta = 1.0f / 60.0f);
    ~TestWorld();

    Engine& engine() { return *_engine; }
    Scene& scene() { return *_scene; }
    LogCapture& log() { return _log; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) {
        return _engine->CreateObject(name, parent);
    }
    /// The main camera, "Camera", 10 units in front of the scene's plane.
    Camera* CreateMainCamera();
    /// Scripted input, installed on first use: its frame 0 is the next frame stepped.
    ScriptedInput& input();
    void Step(int frames = 1) { _engine->RunFrames(frames, _frameDelta); }
    /// Steps until `seconds` of game time have passed.
    void StepSeconds(float seconds);

  private:
    LogCapture _log;
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine> _engine;
    Scene* _scene = nullptr;
    ScriptedInput* _input = nullptr;
    float _frameDelta;
};

}  // namespace sky::test
