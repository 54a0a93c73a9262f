// Content costs: parsing and instantiating a 50-object template cold (read, parse, build,
// clone) and warm (clone of the cached template), and saving 1,000 preferences.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "Stats.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A component shaped like a hazard's: a few numbers, a colour, a name and references.
class BenchPiece : public sky::Component {
    SKY_TYPE(BenchPiece)
  public:
    float speed = 1.0f;
    sky::Vector2 travel;
    sky::Color tint;
    std::string label;
    sky::Ref<sky::SceneObject> anchor;
    std::vector<sky::Ref<sky::SceneObject>> path;
};
SKY_DEFINE_TYPE(BenchPiece) {
    // These names must match the keys under "fields" in FiftyObjectTemplate, which is how the
    // template's values reach the members.
    fields.Field("speed", &BenchPiece::speed)
        .Field("travel", &BenchPiece::travel)
        .Field("tint", &BenchPiece::tint)
        .Field("label", &BenchPiece::label)
        .Field("anchor", &BenchPiece::anchor)
        .Field("path", &BenchPiece::path);
}

/// A root, 7 groups and 6 pieces per group: 50 objects, each with a component.
nlohmann::json FiftyObjectTemplate() {
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < 7; ++g) {
        nlohmann::json pieces = nlohmann::json::array();
        for (int p = 0; p < 6; ++p) {
            // Each piece refers to its own group once and to the root and that group again in its
            // path. References are written as paths from the root's name, such as "Root/Group3",
            // so renaming an object means changing them too.
            pieces.push_back(
                {{"name", "Piece" + std::to_string(p)},
                 {"transform", {{"position", {p * 0.5, g * 2.0}}, {"rotation", p * 15}}},
                 {"components",
                  {{{"type", "BenchPiece"},
                    {"fields",
                     {{"speed", 1.5 + p},
                      {"travel", {2.0, 0.0}},
                      {"tint", "#FF8000"},
                      {"label", "piece"},
                      {"anchor", "Root/Group" + std::to_string(g)},
                      {"path", {"Root", "Root/Group" + std::to_string(g)}}}}}}}});
        }
        groups.push_back(
            {{"name", "Group" + std::to_string(g)},
             {"components", {{{"type", "BenchPiece"}, {"fields", {{"anchor", "Root"}}}}}},
             {"children", pieces}});
    }
    // The root's component lists no fields and so keeps its defaults.
    return {{"name", "Root"}, {"components", {{{"type", "BenchPiece"}}}}, {"children", groups}};
}

double Microseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Content and preferences both lie under the benchmark's own folder, so the single remove_all at
// the end clears them.
sky::ContentSettings Settings(const fs::path& dir) {
    sky::ContentSettings settings;
    settings.contentRoot = dir / "content";
    settings.dataDirectory = dir / "data";
    return settings;
}

}  // namespace

int main() {
    // The template names its components by the string "BenchPiece", so the type is registered
    // before anything is loaded.
    sky::RegisterTypes<BenchPiece>();
    std::random_device random;
    // The random suffix keeps runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("skystack-bench-content-" + std::to_string(random()));
    fs::create_directories(dir / "content" / "Resources" / "Bench");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first load. "Bench/Fifty" names it relative to Resources, without the extension.
    std::ofstream(dir / "content" / "Resources" / "Bench" / "Fifty.tpl.json")
        << FiftyObjectTemplate().dump(2);
    sky::Log::SetQuiet(true);

    std::vector<double> cold;
    for (int i = 0; i < 30; ++i) {
        // A new engine and content module for each pass, so that no pass finds the template
        // already parsed. Their set-up comes before the clock starts.
        sky::Engine engine;
        engine.CreateScene("Bench");
        engine.AddModule(std::make_unique<sky::ContentModule>(Settings(dir)));
        const auto start = Clock::now();
        sky::SceneObject* root = sky::ResourceLoader::Load("Bench/Fifty");
        engine.Instantiate(*root);
        cold.push_back(Microseconds(start));
    }

    std::vector<double> warm;
    {
        sky::Engine engine;
        engine.CreateScene("Bench");
        engine.AddModule(std::make_unique<sky::ContentModule>(Settings(dir)));
        // Loaded once, before any timing, so the samples hold only the cloning.
        const sky::SceneObject* root = sky::ResourceLoader::Load("Bench/Fifty");
        for (int i = 0; i < 300; ++i) {
            const auto start = Clock::now();
            sky::SceneObject* clone = engine.Instantiate(*root);
            // The sample is taken before the clone is destroyed, so neither destruction nor the
            // freeing frame counts.
            warm.push_back(Microseconds(start));
            engine.DestroyImmediate(clone);
            // Runs after clones 50, 100 and so on, so at most 50 destroyed clones (2,500 objects)
            // wait to be freed.
            if (i % 50 == 49) engine.Frame(1.0f / 60.0f);  // frees the destroyed clones
        }
    }

    std::vector<double> save;
    {
        sky::PreferencesStore store(dir / "data" / "preferences.json");
        for (int i = 0; i < 1000; ++i) {
            const std::string key = "levels_" + std::to_string(i);
            // Mixes the value types: 334 integers, 333 floats and 333 strings.
            if (i % 3 == 0) store.SetInt(key, i);
            if (i % 3 == 1) store.SetFloat(key, i * 0.37f);
            if (i % 3 == 2) store.SetString(key, "{\"seed\":" + std::to_string(i) + "}");
        }
        for (int i = 0; i < 30; ++i) {
            // "levels_0" already exists as an integer 0, so the store stays at 1,000 entries.
            // Starting from 1 gives every pass a new value, so each save has a change to write.
            store.SetInt("levels_0", i + 1);
            const auto start = Clock::now();
            store.Save();
            save.push_back(Microseconds(start) / 1000.0);
        }
    }

    // The engines and the store have gone out of scope by now, so none of them still uses the
    // folder.
    fs::remove_all(dir);
    std::printf(
        "content template_cold_us: %.1f instantiate_warm_us: %.1f prefs_save_1000_ms: %.2f\n",
        bench::Median(cold), bench::Median(warm), bench::Median(save));
    return 0;
}
