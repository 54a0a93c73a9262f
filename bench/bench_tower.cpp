// A played level, headless: the Level fixture scene on its tall Summit level, a tower of 300
// small connected blocks built through scripted input across the base, then a hazard kills
// the character and the whole tower collapses. Every frame is one 0.02 s physics step;
// prints the median frame cost and its ratio to the physics step alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "Stats.h"
#include "flow/Character.h"
#include "flow/Danger.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/GameTypes.h"
#include "levels/LevelData.h"
#include "platform/app/EngineTypes.h"
#include "platform/content/ContentModule.h"
#include "platform/content/DataAssets.h"
#include "platform/content/ResourceLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "tower/DropItem.h"
#include "tower/Dropper.h"
#include "tower/Tower.h"

namespace {

using Clock = std::chrono::steady_clock;

// Loads a level into an engine, builds and then topples the tower frame by frame, and sets
// whole-frame time against physics time. The engine modules around PhysicsWorld write into locals
// of main, and the runFrame lambda turns these into one pair of samples per frame. The build and
// the collapse fill separate Phase records, which are joined only for the overall medians. The
// exit code tells whether the run did the intended work, not whether it was fast.
constexpr float kFrame = 0.02f;
constexpr size_t kBlocks = 300;
constexpr int kColumns = 20;  // half-unit blocks side by side across the 10-unit base
constexpr int kCollapseFrames = 300;
constexpr int kMaxBuildFrames = 5000;

/// Brackets the physics module's step: the first instance starts the clock, the second stops it.
class StepClock final : public sky::EngineModule {
  public:
    // Both instances must be given the same mark and the same sum, since one writes the mark that
    // the other reads. They hold references, so the variables in main must outlive the last step.
    StepClock(bool starts, Clock::time_point& mark, double& spentMs)
        : _starts(starts), _mark(mark), _spentMs(spentMs) {}
    void PhysicsStep(sky::Engine&, float) override {
        if (_starts) {
            _mark = Clock::now();
        } else {
            // Adds rather than assigns, so several steps within one frame would sum up. runFrame
            // sets the sum back to zero before each frame.
            _spentMs += bench::MillisecondsSince(_mark);
        }
    }

  private:
    bool _starts;
    Clock::time_point& _mark;
    double& _spentMs;
};

// The two vectors run in parallel: entry i of both belongs to the same frame.
struct Phase {
    std::vector<double> frameMs;
    std::vector<double> physicsMs;
};

}  // namespace

int main() {
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    sky::Log::SetQuiet(true);
    sky::Engine engine;
    engine.CreateScene("Boot");
    sky::ContentSettings settings;
    settings.contentRoot = std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "flow";
    settings.dataDirectory = std::filesystem::temp_directory_path() / "skystack-bench-tower";
    engine.AddModule(std::make_unique<sky::ContentModule>(settings));
    auto* input = engine.AddModule(std::make_unique<sky::InputModule>())
                      ->SetSource(std::make_unique<sky::ScriptedInput>());
    Clock::time_point mark;
    double physicsMs = 0.0;
    // The order of these three calls matters: the bracket measures the physics module alone only
    // while the modules are stepped in the order they were added, with nothing else between the
    // clocks.
    engine.AddModule(std::make_unique<StepClock>(true, mark, physicsMs));
    engine.AddModule(std::make_unique<sky::PhysicsWorld>());
    engine.AddModule(std::make_unique<StepClock>(false, mark, physicsMs));

    if (sky::SceneManager::LoadScene("Level") == nullptr) return 1;
    // This frame runs before the objects are looked up and goes into neither Phase.
    engine.Frame(kFrame);
    auto* controller = sky::Find<skystack::GameController>();
    auto* tower = sky::Find<skystack::Tower>();
    auto* dropper = sky::Find<skystack::Dropper>();
    auto* menu = sky::Find<skystack::MenuState>();
    // Replaces the whole list with a single item, so the dropper has just one kind of block to
    // draw from.
    dropper->dropItems = {sky::ResourceLoader::Load<skystack::DropItem>("Blocks/Brick")};
    controller->LoadLevel(sky::DataAssets::Find<skystack::LevelData>("levels/Summit"));

    auto runFrame = [&](Phase& phase) {
        physicsMs = 0.0;
        const Clock::time_point start = Clock::now();
        engine.Frame(kFrame);
        phase.frameMs.push_back(bench::MillisecondsSince(start));
        phase.physicsMs.push_back(physicsMs);
    };

    // Build: hold the drop key and move the pointer one column on after every connection.
    Phase build;
    input->Push(sky::InputEvent::KeyDown(sky::Key::Space));
    // Ends at 300 connected blocks or after 5,000 frames, whichever comes first. Running out of
    // frames leaves the count short, which makes the exit code 1.
    for (int frame = 0; frame < kMaxBuildFrames && tower->ConnectedItems().size() < kBlocks;
         ++frame) {
        const size_t placed = tower->ConnectedItems().size();
        // The column follows from the connected count, so the pointer stays put until a block
        // connects. Counts 0 to 19 give x from -4.75 to 4.75 in steps of 0.5, and count 20 starts
        // again at -4.75; 300 blocks make 15 such passes.
        const float x = -4.75f + 0.5f * static_cast<float>(placed % kColumns);
        // The pointer takes screen coordinates. Converting on every frame keeps it over the same
        // world column even if the camera has moved; the height stays at 400.
        input->Push(sky::InputEvent::PointerMove(
            {sky::Camera::main()->WorldToScreenPoint({x, 0.0f, 0.0f}).x, 400.0f}));
        runFrame(build);
    }
    input->Push(sky::InputEvent::KeyUp(sky::Key::Space));
    // Counted before the hazard exists, so the collapse cannot change the figure.
    const size_t blocks = tower->ConnectedItems().size();

    // Collapse: a hazard appears on the character.
    sky::SceneObject* hazard = engine.CreateObject("Hazard");
    hazard->transform().SetPosition(sky::Find<skystack::Character>()->transform().position());
    hazard->AddComponent<sky::BoxCollider2D>()->SetIsTrigger(true);
    hazard->AddComponent<skystack::Danger>();
    Phase collapse;
    for (int frame = 0; frame < kCollapseFrames; ++frame) runFrame(collapse);
    const bool failed = menu->GetState() == skystack::MenuState::State::Fail;

    // The joined median leans towards the longer phase, so the collapse, always 300 frames, also
    // gets medians of its own.
    Phase all = build;
    all.frameMs.insert(all.frameMs.end(), collapse.frameMs.begin(), collapse.frameMs.end());
    all.physicsMs.insert(all.physicsMs.end(), collapse.physicsMs.begin(), collapse.physicsMs.end());
    const double frameMedian = bench::Median(all.frameMs);
    const double physicsMedian = bench::Median(all.physicsMs);
    const double collapseFrame = bench::Median(collapse.frameMs);
    const double collapsePhysics = bench::Median(collapse.physicsMs);
    // Each ratio divides one median by another; it is not the median of per-frame ratios. A
    // physics median of zero prints a ratio of 0 instead of dividing by it.
    std::printf(
        "tower frames: %zu blocks: %zu collapsed: %s median_ms: %.3f physics_ms: %.3f ratio: %.2f "
        "collapse_median_ms: %.3f collapse_physics_ms: %.3f collapse_ratio: %.2f\n",
        all.frameMs.size(), blocks, failed ? "yes" : "no", frameMedian, physicsMedian,
        physicsMedian > 0.0 ? frameMedian / physicsMedian : 0.0, collapseFrame, collapsePhysics,
        collapsePhysics > 0.0 ? collapseFrame / collapsePhysics : 0.0);
    engine.Quit();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, so leftovers in the
    // temporary directory do not affect the result.
    std::filesystem::remove_all(settings.dataDirectory, ignored);
    // Success needs exactly kBlocks connected blocks and the Fail state after the collapse.
    return blocks == kBlocks && failed ? 0 : 1;
}
