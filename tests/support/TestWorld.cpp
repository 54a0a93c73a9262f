/*
 * Builds and tears down a headless engine with its own temporary folder, and adds a camera or
 * scripted input on request.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <random>

#include "platform/input/InputModule.h"
#include "platform/render/Camera.h"

namespace sky::test {

TestWorld::TestWorld(float frameDelta) : _frameDelta(frameDelta) {
    std::random_device device;
    _dataDir = std::filesystem::temp_directory_path() /
               ("skystack-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(_dataDir);
    _engine = std::make_unique<Engine>();
    _scene = &_engine->CreateScene("Test");
}

TestWorld::~TestWorld() {
    // The engine goes first, while the folder its modules were given still exists. The error code
    // overload reports failure without throwing.
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

Camera* TestWorld::CreateMainCamera() {
    SceneObject* object = Create("Camera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Camera>();
    camera->isMain = true;
    return camera;
}

ScriptedInput& TestWorld::input() {
    if (_input == nullptr) {
        auto* module = _engine->AddModule(std::make_unique<InputModule>());
        _input = module->SetSource(std::make_unique<ScriptedInput>());
    }
    return *_input;
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds up to whole frames. The 1e-4 absorbs float error, so 3 s at 1/60 s gives 180 frames,
    // not 181.
    const int frames = static_cast<int>(std::ceil(seconds / _frameDelta - 1e-4f));
    Step(frames);
}

}  // namespace sky::test
