#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace sky::synth {

/// What went wrong while reading a recipe: warnings name the place ("layers[2].filter") and
/// reading goes on with a default; an error stops it.
struct Diagnostics {
    std::vector<std::string> warnings;
    std::string error;

    void Warn(const std::string& where, const std::string& what);
    /// Records the error; returns false for `return diag.Fail(...)`.
    bool Fail(const std::string& where, const std::string& what);
};

/// Finds another recipe's JSON by sound name ("kit/kick", "kit/hat#2"), for instruments that
/// name their sound. False, with the reason in `error`, when there is none.
using RecipeLookup =
    std::function<bool(std::string_view name, nlohmann::json& recipe, std::string& error)>;

/// Reads recipe JSON into checked, clamped recipe structs (see content/sounds/README.md).
class RecipeReader {
  public:
    RecipeReader(RecipeLookup lookup, Diagnostics& diagnostics)
        : _lookup(std::move(lookup)), _diag(diagnostics) {}

    /// A recipe with "patterns" is music; any other is a standalone sound.
    static bool IsSequence(const nlohmann::json& recipe);
    bool ReadSound(const nlohmann::json& recipe, SynthRecipe& out);
    bool ReadSequence(const nlohmann::json& recipe, SequenceRecipe& out);

    /// Hertz of a note name ("A4", "C#3", "Eb2"); false when it is not one.
    static bool NoteFrequency(std::string_view name, float& hertz);

  private:
    bool ReadSoundAt(const nlohmann::json& recipe, const std::string& where, SynthRecipe& out);
    void ReadLayer(const nlohmann::json& j, const std::string& where, Layer& out);
    void ReadEffects(const nlohmann::json* list, const std::string& where,
                     std::vector<Effect>& out);
    bool ReadInstrument(const nlohmann::json& j, const std::string& where, Instrument& out);
    void ReadPattern(const nlohmann::json& j, const std::string& where,
                     const std::vector<Instrument>& instruments, Pattern& out);
    std::vector<Note> ReadLine(std::string_view line, const std::string& where, int& steps);

    RecipeLookup _lookup;
    Diagnostics& _diag;
};

}  // namespace sky::synth
