#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/audio/WavFile.h"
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

/// Renders a recipe (its variant already applied) to samples at kRenderRate, scaled so its
/// loudest sample reaches the recipe's "peak". Sounds are mono, music stereo.
bool RenderRecipe(const nlohmann::json& recipe, const RecipeLookup& lookup, PcmData& out,
                  Diagnostics& diagnostics);

}  // namespace sky::synth
