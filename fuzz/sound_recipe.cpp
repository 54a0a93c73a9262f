// A sound recipe: its variants applied, read, and short ones rendered.
#include "FuzzSupport.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/core/Json.h"

namespace {
/// Longer sounds are read but not rendered, to keep each run fast.
constexpr int64_t kMaxRenderedSamples = 1 << 15;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::fuzz::SilenceLog();
    const sky::ParsedJson parsed =
        sky::ParseJsonText(sky::fuzz::Text(data, size), "fuzz.sound.json", false);
    if (!parsed.value) return 0;
    const sky::synth::RecipeLookup lookup = [&parsed](std::string_view, nlohmann::json& out,
                                                      std::string&) {
        out = *parsed.value;  // every other recipe it names is itself: loops must be caught
        return true;
    };
    for (int variant = 0; variant < 3; ++variant) {
        nlohmann::json recipe;
        std::string error;
        if (!sky::synth::ApplyVariant(*parsed.value, variant, recipe, error)) continue;
        sky::synth::PreparedRecipe prepared;
        sky::synth::Diagnostics diagnostics;
        if (!sky::synth::PrepareRecipe(recipe, lookup, prepared, diagnostics)) continue;
        if (prepared.frames * prepared.channels <= kMaxRenderedSamples) (void)prepared.render();
    }
    return 0;
}
