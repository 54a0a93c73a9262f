/*
 * Turns a sound name and its JSON into something playable in three steps: split the name, apply
 * the variant, then read and check the recipe. PrepareRecipe settles channels and frame count at
 * once but leaves the costly rendering to a closure that owns the parsed recipe, so it can run
 * later without the JSON or the reader.
 */
#include "platform/audio/synth/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/synth/Sequencer.h"
#include "platform/audio/synth/Synthesizer.h"

namespace sky::synth {

namespace {

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Near silence has no useful peak to scale by, and an infinite one would give a gain of zero,
    // so both leave the samples as they are.
    if (loudest < 1e-9f || !std::isfinite(loudest)) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

}  // namespace

bool SplitVariant(std::string_view name, std::string& base, int& variant) {
    const size_t hash = name.find('#');
    base = std::string(name.substr(0, hash));
    variant = 0;
    if (hash == std::string_view::npos) return true;
    const std::string_view digits = name.substr(hash + 1);
    // Two digits at most keeps the number within 99 and the sum below from overflowing.
    if (digits.empty() || digits.size() > 2) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        variant = variant * 10 + (c - '0');
    }
    // "#0" is refused: the plain recipe is named without a '#'. `base` and `variant` have been
    // written even when the result is false.
    return variant >= 1;
}

bool ApplyVariant(const nlohmann::json& recipe, int variant, nlohmann::json& out,
                  std::string& error) {
    out = recipe;
    if (!out.is_object()) {
        error = "a recipe is a JSON object";
        return false;
    }
    // Removed before the merge, so the result does not carry the list it was chosen from.
    out.erase("variants");
    if (variant == 0) return true;
    const auto list = recipe.find("variants");
    if (list == recipe.end() || !list->is_array() || static_cast<size_t>(variant) > list->size()) {
        const size_t count = list != recipe.end() && list->is_array() ? list->size() : 0;
        error =
            "has no variant " + std::to_string(variant) + " (it has " + std::to_string(count) + ")";
        return false;
    }
    const nlohmann::json& patch = (*list)[static_cast<size_t>(variant) - 1];
    if (!patch.is_object()) {
        error = "variant " + std::to_string(variant) + " is not a JSON object";
        return false;
    }
    // In a merge patch a null deletes a key and an array replaces the old one whole, so a variant
    // that changes one layer must list all the layers.
    out.merge_patch(patch);
    if (!patch.contains("seed")) {
        const auto seed = recipe.find("seed");
        const int64_t base =
            seed != recipe.end() && seed->is_number_integer() ? seed->get<int64_t>() : 1;
        // Seed 7 with variant 2 becomes 9; a recipe without an integer seed counts from 1, giving
        // 3.
        out["seed"] = base + variant;
    }
    return true;
}

bool PrepareRecipe(const nlohmann::json& recipe, const RecipeLookup& lookup, PreparedRecipe& out,
                   Diagnostics& diagnostics) {
    RecipeReader reader(lookup, diagnostics);
    out.sampleRate = kRenderRate;
    if (RecipeReader::IsSequence(recipe)) {
        auto sequence = std::make_shared<SequenceRecipe>();
        if (!reader.ReadSequence(recipe, *sequence)) return false;
        out.channels = 2;
        out.frames = static_cast<int64_t>(SequenceFrames(*sequence));
        // The shared pointer is captured by value, so copies of the closure share one recipe and
        // keep it alive.
        out.render = [sequence] {
            std::vector<float> samples = RenderSequence(*sequence);
            Normalise(samples, sequence->peak);
            return samples;
        };
        return true;
    }
    auto sound = std::make_shared<SynthRecipe>();
    if (!reader.ReadSound(recipe, *sound)) return false;
    out.channels = 1;
    out.frames = static_cast<int64_t>(Synthesizer::SoundFrames(*sound));
    out.render = [sound] {
        std::vector<float> samples = Synthesizer::RenderSound(*sound);
        Normalise(samples, sound->peak);
        return samples;
    };
    return true;
}

}  // namespace sky::synth
