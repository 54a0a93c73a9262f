// Frame-hook dispatch, routine resumption, template clone + destroy, and scene unload costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "Stats.h"
#include "platform/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

class Counter : public sky::Component {
    SKY_TYPE(Counter)
  public:
    int frames = 0;
    float speed = 1.0f;
    sky::Ref<sky::SceneObject> target;

    sky::Routine Loop() {
        for (;;) {
            ++frames;
            co_await sky::NextFrame();
        }
    }

  protected:
    void OnFrame() override { ++frames; }
};
SKY_DEFINE_TYPE(Counter) {
    fields.Field("speed", &Counter::speed);
    fields.Field("target", &Counter::target);
}

template <class F>
double MedianNs(int repeats, F&& run) {
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        run();
        samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double EmptyFrameNs(sky::Engine& engine) {
    return MedianNs(201, [&] { engine.Frame(1.0f / 60.0f); });
}

/// Milliseconds to unload a scene of `roots` root objects with a component each: the median
/// over a few fresh scenes.
double UnloadMs(int roots) {
    sky::Engine engine;
    std::vector<double> samples;
    for (int i = 0; i < 5; ++i) {
        sky::Scene& scene = engine.CreateScene("Bench");
        engine.SetActiveScene(scene);
        for (int r = 0; r < roots; ++r) engine.CreateObject("Root")->AddComponent<Counter>();
        const auto start = Clock::now();
        engine.UnloadScene(scene);
        samples.push_back(bench::MillisecondsSince(start));
        engine.Frame(1.0f / 60.0f);  // frees the unloaded objects
    }
    return bench::Median(samples);
}

}  // namespace

int main() {
    double hookNs = 0.0;
    {
        sky::Engine engine;
        engine.CreateScene("Bench");
        const double empty = EmptyFrameNs(engine);
        for (int i = 0; i < 100; ++i) {
            sky::SceneObject* o = engine.CreateObject("Holder");
            for (int j = 0; j < 100; ++j) o->AddComponent<Counter>();
        }
        engine.Frame(1.0f / 60.0f);  // first-frame hooks
        // Three hook passes per frame (physics steps aside): frame, late frame, and on 60 Hz
        // frames 0-1 physics steps. Report per component per OnFrame-like pass.
        const double frame = MedianNs(201, [&] { engine.Frame(1.0f / 60.0f); });
        const double fixedSteps = 50.0 / 60.0;
        hookNs = (frame - empty) / 10000.0 / (2.0 + fixedSteps);
    }
    double routineNs = 0.0;
    {
        sky::Engine engine;
        engine.CreateScene("Bench");
        const double empty = EmptyFrameNs(engine);
        sky::SceneObject* o = engine.CreateObject("Holder");
        for (int i = 0; i < 1000; ++i) {
            auto* c = o->AddComponent<Counter>();
            c->SetEnabled(false);  // routines only, no frame hooks
            c->StartRoutine(c->Loop());
        }
        const double frame = MedianNs(201, [&] { engine.Frame(1.0f / 60.0f); });
        routineNs = (frame - empty) / 1000.0;
    }
    double cloneNs = 0.0;
    {
        sky::Engine engine;
        engine.CreateScene("Bench");
        auto tmpl = std::make_unique<sky::SceneObject>("Template");
        tmpl->AttachComponent(std::make_unique<Counter>());
        for (int i = 0; i < 9; ++i) {
            auto* child = tmpl->AttachDetachedChild(std::make_unique<sky::SceneObject>("Child"));
            auto* c = static_cast<Counter*>(child->AttachComponent(std::make_unique<Counter>()));
            c->target = tmpl.get();
        }
        // The destroyed tree's memory is freed at the end of the frame, so a frame is part of
        // each sample; the cost of an empty frame is taken off.
        const double empty = EmptyFrameNs(engine);
        cloneNs = MedianNs(2001,
                           [&] {
                               sky::SceneObject* clone = engine.Instantiate(*tmpl);
                               engine.DestroyImmediate(clone);
                               engine.Frame(1.0f / 60.0f);
                           }) -
                  empty;
    }
    // Per root, the large scene over the small one: 1 when unloading grows linearly.
    const double unload2000 = UnloadMs(2000);
    const double unloadRatio = (unload2000 / 2000.0) / (UnloadMs(200) / 200.0);
    std::printf(
        "core hook_ns_per_component: %.1f routine_ns_per_resume: %.1f clone_destroy_10_us: %.2f "
        "unload_2000_roots_ms: %.2f unload_per_root_ratio_2000_to_200: %.2f\n",
        hookNs, routineNs, cloneNs / 1000.0, unload2000, unloadRatio);
    return 0;
}
