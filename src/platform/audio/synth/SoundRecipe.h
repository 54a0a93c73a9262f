#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth/RecipeReader.h"

namespace sky::synth {

/// Splits "impact#2" into "impact" and 2; a name without '#' is variant 0. False when the
/// part after '#' is not a number from 1 to 99.
bool SplitVariant(std::string_view name, std::string& base, int& variant);

/// The recipe of `variant`: 0 is the recipe as written; k merges the k-th entry of its
/// "variants" list over it (a JSON merge patch) and moves its seed on by k unless the entry
/// sets one. False, with the reason in `error`, when there is no such variant.
bool ApplyVariant(const nlohmann::json& recipe, int variant, nlohmann::json& out,
                  std::string& error);

/// A recipe read and checked: its shape is known, its samples are made by `render`.
struct PreparedRecipe {
    int sampleRate = 48000;
    /// Sounds are mono, music stereo.
    int channels = 1;
    int64_t frames = 0;
    /// Makes the interleaved samples, scaled so the loudest reaches the recipe's "peak".
    std::function<std::vector<float>()> render;
};

/// Reads a recipe (its variant already applied). False, with the error in `diagnostics`, when
/// it cannot be played at all.
bool PrepareRecipe(const nlohmann::json& recipe, const RecipeLookup& lookup, PreparedRecipe& out,
                   Diagnostics& diagnostics);

}  // namespace sky::synth
