/*
 * Turns parsed JSON into the recipe structs and gathers complaints on the way. JSON objects with
 * fixed keys are read through an ObjectFields, which supplies defaults and ranges and reports
 * unknown keys. Problems that leave something to play become warnings with the path to their
 * place; the others go to Fail and make the read return false. A sequence is read in the order
 * instruments, patterns, arrangement, because patterns refer to instruments by index and the
 * arrangement to patterns. An instrument's sound gets a RecipeReader and Diagnostics of its own,
 * so a broken one is skipped as long as another can be read.
 */
#include "platform/audio/synth/RecipeReader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/audio/synth/Synthesizer.h"
#include "platform/core/Fields.h"
#include "platform/core/Json.h"

namespace sky::synth {

using nlohmann::json;

namespace {

// Builds the dotted path shown in messages. At the top level there is no prefix, so "layers" stays
// "layers"; inside an instrument it becomes "instruments.bass.sound.layers".
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

std::string Index(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

/// Where a recipe's warnings go: the diagnostics, under the place in the recipe.
class RecipeContext final : public ReadContext {
  public:
    RecipeContext(std::string where, Diagnostics& d) : _where(std::move(where)), _d(d) {}
    const std::string& where() const { return _where; }
    Diagnostics& diagnostics() { return _d; }
    void Warn(std::string_view message) override { _d.Warn(_where, std::string(message)); }
    Object* ResolveReference(const json&, bool) override {
        Warn("a recipe holds no references");
        return nullptr;
    }

  private:
    std::string _where;
    Diagnostics& _d;
};

const EnumNames<Layer::Wave> kWaves = {{"sine", Layer::Wave::Sine},
                                       {"triangle", Layer::Wave::Triangle},
                                       {"square", Layer::Wave::Square},
                                       {"saw", Layer::Wave::Saw},
                                       {"noise", Layer::Wave::Noise}};
const EnumNames<Biquad::Kind> kFilterKinds = {{"lowpass", Biquad::Kind::LowPass},
                                              {"highpass", Biquad::Kind::HighPass},
                                              {"bandpass", Biquad::Kind::BandPass}};
/// The filter kinds are effect types too.
const EnumNames<Effect::Type> kEffectTypes = {{"distortion", Effect::Type::Distortion},
                                              {"bitcrush", Effect::Type::Bitcrush},
                                              {"echo", Effect::Type::Echo},
                                              {"reverb", Effect::Type::Reverb},
                                              {"lowpass", Effect::Type::Filter},
                                              {"highpass", Effect::Type::Filter},
                                              {"bandpass", Effect::Type::Filter}};
enum class SweepCurve { Exponential, Linear };
const EnumNames<SweepCurve> kSweepCurves = {{"exponential", SweepCurve::Exponential},
                                            {"linear", SweepCurve::Linear}};

/// Reads the keys of one JSON object with defaults and ranges through the field readers, and
/// warns (once done) about keys nobody asked for: almost always a typing mistake.
class ObjectFields {
  public:
    ObjectFields(const json& j, std::string where, Diagnostics& d)
        : _j(j), _context(std::move(where), d) {
        // Counts as asked for from the start, so an object read this way may carry a "comment".
        _used.insert("comment");
    }
    // The warnings come when the reader goes out of scope, on early returns too. A key that is
    // valid but ignored must therefore still be passed to Get, and both the JSON and the
    // Diagnostics must outlive this object.
    ~ObjectFields() {
        if (!_j.is_object()) return;
        for (const auto& [key, value] : _j.items()) {
            if (!_used.contains(key)) _context.Warn(FieldMessages::UnknownField(key));
        }
    }
    // A copy would give the same warnings a second time.
    ObjectFields(const ObjectFields&) = delete;
    ObjectFields& operator=(const ObjectFields&) = delete;

    const std::string& where() const { return _context.where(); }
    ReadContext& context() { return _context; }

    // Marks the key as known even when it is absent. The pointer leads into the caller's JSON and
    // is good only while that lives; null means missing or not an object.
    const json* Get(const char* key) {
        _used.insert(key);
        if (!_j.is_object()) return nullptr;
        auto it = _j.find(key);
        return it == _j.end() ? nullptr : &*it;
    }
    // Does not mark the key as known: callers follow it with a read of the same key.
    bool Has(const char* key) const { return _j.is_object() && _j.contains(key); }

    /// Reads the object under `key`, when there is one, with `read(ObjectFields&)`: its
    /// warnings are placed under the key.
    template <class Read>
    void Nested(const char* key, Read read) {
        if (const json* v = Get(key)) {
            ObjectFields nested(*v, Join(where(), key), _context.diagnostics());
            read(nested);
        }
    }

    /// The value of `key` as a V, or `fallback` when it is missing or refused.
    template <class V>
    V Value(const char* key, V fallback, const FieldRange* range = nullptr) {
        if (const json* v = Get(key)) ReadFieldValue(key, *v, fallback, _context, range);
        return fallback;
    }
    float Number(const char* key, float fallback, float min, float max) {
        const FieldRange range{min, max};
        return Value(key, fallback, &range);
    }
    int Integer(const char* key, int fallback, int min, int max) {
        const FieldRange range{static_cast<double>(min), static_cast<double>(max)};
        return Value(key, fallback, &range);
    }
    template <class E>
    E Choice(const char* key, E fallback, const EnumNames<E>& names) {
        if (const json* v = Get(key)) ReadEnumValue(key, *v, names, fallback, _context);
        return fallback;
    }

    /// Hertz as a number or a note name.
    float Hertz(const char* key, float fallback) {
        const json* v = Get(key);
        if (v == nullptr) return fallback;
        // A separate variable, because NoteFrequency writes its result even when it then refuses
        // it as out of range; the caller must get the untouched fallback.
        float hz = fallback;
        if (v->is_string() && RecipeReader::NoteFrequency(v->get<std::string>(), hz)) return hz;
        if (v->is_number()) return Number(key, fallback, 1.0f, 22000.0f);
        _context.Warn(FieldMessages::WrongKind(key, "hertz or a note name such as \"A4\"", *v));
        return fallback;
    }

  private:
    const json& _j;
    RecipeContext _context;
    std::set<std::string, std::less<>> _used;
};

// Reads the end and the timing of a glide whose from and time the caller has set. With frequency
// 880, frequencyEnd 220 and no sweep, time is -1; a sweep of 0.5 makes it 0.5. Without an end key,
// to equals from, so there is nothing to glide whatever the sweep.
void ReadGlideTail(ObjectFields& f, const char* endKey, Glide& glide) {
    glide.to = glide.from;
    if (f.Has(endKey)) {
        glide.to = f.Hertz(endKey, glide.from);
        glide.time = -1.0f;  // the whole sound unless "sweep" says
    }
    glide.time = f.Number("sweep", glide.time, -1.0f, kMaxSoundSeconds);
    glide.exponential =
        f.Choice("sweepCurve", SweepCurve::Exponential, kSweepCurves) == SweepCurve::Exponential;
}

// Shared by layer filters and filter effects. The kind is left to the caller, since a layer looks
// its "type" up among the filter kinds and an effect among the effect types.
void ReadFilterFields(ObjectFields& f, LayerFilter& out) {
    out.enabled = true;
    out.cutoff.from = f.Hertz("cutoff", 1000.0f);
    out.cutoff.time = 0.0f;
    ReadGlideTail(f, "cutoffEnd", out.cutoff);
    out.q = f.Number("q", 0.707f, 0.1f, 20.0f);
}

}  // namespace

void Diagnostics::Warn(const std::string& where, const std::string& what) {
    warnings.push_back(where.empty() ? what : where + ": " + what);
}

// Keeps the first failure and drops later ones. It returns false on each call, so that a reader
// can report and leave in one return statement.
bool Diagnostics::Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where.empty() ? what : where + ": " + what;
    return false;
}

bool RecipeReader::IsSequence(const json& recipe) {
    return recipe.is_object() && recipe.contains("patterns");
}

// Parses a letter, any number of # or b, then an octave of one or two digits with an optional
// minus. A4 is semitone 9 in octave 4: (4 + 1) * 12 + 9 = 69, which is 440 Hz. Bb3 is 11 - 1 = 10,
// so 58 and about 233.1 Hz. The result must lie in 1..22000 Hz.
bool RecipeReader::NoteFrequency(std::string_view name, float& hertz) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return false;
    // Clears the bit that sets lower case apart, so a4 equals A4. The first character is taken as
    // the letter and only later ones as accidentals: bb3 is B flat.
    const char letter = static_cast<char>(name[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitones[letter - 'A'];
    size_t at = 1;
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    bool negative = false;
    if (at < name.size() && name[at] == '-') {
        negative = true;
        ++at;
    }
    // Asks for one or two characters after the sign, which also keeps the octave sum below from
    // overflowing.
    if (at >= name.size() || at + 2 < name.size()) return false;
    int octave = 0;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return false;
        octave = octave * 10 + (name[at] - '0');
    }
    if (negative) octave = -octave;
    const int midi = (octave + 1) * 12 + semitone;
    hertz = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
    return hertz >= 1.0f && hertz <= 22000.0f;
}

bool RecipeReader::ReadSound(const json& recipe, SynthRecipe& out) {
    return ReadSoundAt(recipe, "", out);
}

// Fails only when the recipe is not an object or its layer list is missing, empty or above 64;
// other bad values leave a warning and a default. On failure out may be partly filled. where
// prefixes the messages, so the same code serves a standalone sound and one inside an instrument.
bool RecipeReader::ReadSoundAt(const json& recipe, const std::string& where, SynthRecipe& out) {
    if (!recipe.is_object()) return _diag.Fail(where, "a sound recipe is a JSON object");
    ObjectFields f(recipe, where, _diag);
    f.Get("variants");  // applied before reading
    out.duration = f.Number("duration", 1.0f, 0.01f, kMaxSoundSeconds);
    out.loop = f.Value("loop", false);
    out.crossfade = f.Number("crossfade", 0.05f, 0.0f, 2.0f);
    out.seed = static_cast<uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    out.pitch = f.Number("pitch", 1.0f, 0.01f, 100.0f);
    out.peak = f.Number("peak", 0.9f, 0.01f, 1.0f);
    const json* layers = f.Get("layers");
    if (layers == nullptr || !layers->is_array() || layers->empty()) {
        return _diag.Fail(where, "\"layers\" must list at least one layer");
    }
    if (layers->size() > 64) return _diag.Fail(where, "more than 64 layers");
    out.layers.assign(layers->size(), Layer{});
    for (size_t i = 0; i < layers->size(); ++i) {
        ReadLayer((*layers)[i], Index(Join(where, "layers"), i), out.layers[i]);
    }
    ReadEffects(f.Get("effects"), Join(where, "effects"), out.effects);
    return true;
}

void RecipeReader::ReadLayer(const json& j, const std::string& where, Layer& out) {
    if (!j.is_object()) {
        _diag.Warn(where, "a layer is a JSON object; skipped");
        // The slot stays in the list, so it has to be made silent; a default Layer would sound at
        // volume 1.
        out.volume = 0.0f;
        return;
    }
    ObjectFields f(j, where, _diag);
    out.wave = f.Choice("wave", Layer::Wave::Sine, kWaves);
    out.frequency.from = f.Hertz("frequency", 440.0f);
    out.frequency.time = 0.0f;
    ReadGlideTail(f, "frequencyEnd", out.frequency);
    out.duty = f.Number("duty", 0.5f, 0.01f, 0.99f);
    out.volume = f.Number("volume", 1.0f, 0.0f, 4.0f);
    out.start = f.Number("start", 0.0f, 0.0f, kMaxSoundSeconds);
    out.length = f.Number("length", 0.0f, 0.0f, kMaxSoundSeconds);
    out.envelope.attack = f.Number("attack", 0.002f, 0.0f, 60.0f);
    out.envelope.hold = f.Number("hold", 0.0f, 0.0f, 60.0f);
    out.envelope.decay = f.Number("decay", 0.3f, 0.0f, 60.0f);
    out.envelope.sustain = f.Number("sustain", 0.0f, 0.0f, 1.0f);
    out.envelope.release = f.Number("release", 0.02f, 0.0f, 60.0f);
    out.envelope.curve = f.Number("curve", 2.0f, 0.1f, 10.0f);

    // An absent object leaves the Layer's own values, with no vibrato; an empty one turns it on at
    // rate 5 and depth 0.2. The nested groups below work the same way: "unison" gives 3 voices
    // when empty and 1 when absent.
    f.Nested("vibrato", [&out](ObjectFields& g) {
        out.vibratoRate = g.Number("rate", 5.0f, 0.0f, 50.0f);
        out.vibratoDepth = g.Number("depth", 0.2f, 0.0f, 24.0f);
    });
    f.Nested("tremolo", [&out](ObjectFields& g) {
        out.tremoloRate = g.Number("rate", 6.0f, 0.0f, 50.0f);
        out.tremoloDepth = g.Number("depth", 0.5f, 0.0f, 1.0f);
    });
    f.Nested("fm", [&out](ObjectFields& g) {
        out.fmRatio = g.Number("ratio", 1.0f, 0.0f, 32.0f);
        out.fmIndex.from = g.Number("index", 1.0f, 0.0f, 50.0f);
        out.fmIndex.to = out.fmIndex.from;
        out.fmIndex.exponential = false;
        // As in ReadGlideTail, an end without a "sweep" is marked by -1.
        if (g.Has("indexEnd")) {
            out.fmIndex.to = g.Number("indexEnd", out.fmIndex.from, 0.0f, 50.0f);
            out.fmIndex.time = -1.0f;
        }
        out.fmIndex.time = g.Number("sweep", out.fmIndex.time, -1.0f, kMaxSoundSeconds);
    });
    f.Nested("unison", [&out](ObjectFields& g) {
        out.unison = g.Integer("voices", 3, 1, 16);
        out.unisonSpread = g.Number("spread", 12.0f, 0.0f, 100.0f);
    });
    f.Nested("filter", [&out](ObjectFields& g) {
        out.filter.kind = g.Choice("type", Biquad::Kind::LowPass, kFilterKinds);
        ReadFilterFields(g, out.filter);
    });
}

// Appends to out, so the order of the list is the order of processing. Entries after the 32nd are
// not read, and an entry without a usable type is left out while the rest go on.
void RecipeReader::ReadEffects(const json* list, const std::string& where,
                               std::vector<Effect>& out) {
    if (list == nullptr) return;
    if (!list->is_array()) {
        _diag.Warn(where, "expects a list of effects");
        return;
    }
    for (size_t i = 0; i < list->size() && i < 32; ++i) {
        const std::string at = Index(where, i);
        ObjectFields f((*list)[i], at, _diag);
        Effect e;
        const json* type = f.Get("type");
        if (type == nullptr || !ReadEnumValue("type", *type, kEffectTypes, e.type, f.context())) {
            if (type == nullptr) _diag.Warn(at, "an effect needs a \"type\"; skipped");
            continue;
        }
        // Echo and reverb are added to the dry sound, so they default to a modest share; the
        // others replace it, and 1 means the effect alone.
        const float defaultMix = e.type == Effect::Type::Echo     ? 0.3f
                                 : e.type == Effect::Type::Reverb ? 0.25f
                                                                  : 1.0f;
        e.mix = f.Number("mix", defaultMix, 0.0f, 1.0f);
        switch (e.type) {
            case Effect::Type::Distortion:
                e.drive = f.Number("drive", 2.0f, 0.1f, 50.0f);
                break;
            case Effect::Type::Bitcrush:
                e.bits = f.Integer("bits", 8, 1, 16);
                e.rate = f.Number("rate", 11025.0f, 100.0f, 48000.0f);
                break;
            case Effect::Type::Echo:
                e.delay = f.Number("delay", 0.25f, 0.01f, 5.0f);
                e.feedback = f.Number("feedback", 0.35f, 0.0f, 0.95f);
                break;
            case Effect::Type::Reverb:
                e.size = f.Number("size", 0.5f, 0.0f, 1.0f);
                e.damping = f.Number("damping", 0.4f, 0.0f, 1.0f);
                break;
            case Effect::Type::Filter:
                // kEffectTypes maps three names onto Filter and so loses which one it was; the
                // same word is looked up again for the kind. "highpass" gives Type::Filter above
                // and Kind::HighPass here.
                detail::EnumFromJson(*type, kFilterKinds, e.filter.kind);
                ReadFilterFields(f, e.filter);
                break;
        }
        out.push_back(e);
    }
}

bool RecipeReader::ReadSequence(const json& recipe, SequenceRecipe& out) {
    if (!recipe.is_object()) return _diag.Fail("", "a music recipe is a JSON object");
    ObjectFields f(recipe, "", _diag);
    out.tempo = f.Number("tempo", 120.0f, 20.0f, 300.0f);
    out.stepsPerBeat = f.Integer("stepsPerBeat", 4, 1, 16);
    out.swing = f.Number("swing", 0.0f, 0.0f, 0.5f);
    out.loop = f.Value("loop", true);
    out.seed = static_cast<uint32_t>(f.Integer("seed", 1, 0, 1 << 30));
    out.peak = f.Number("peak", 0.9f, 0.01f, 1.0f);
    f.Get("variants");

    const json* instruments = f.Get("instruments");
    if (instruments == nullptr || !instruments->is_object() || instruments->empty()) {
        return _diag.Fail("instruments", "must name at least one instrument");
    }
    // Runs in key order, as json keeps its objects sorted, not in the order of the file. A skipped
    // instrument gets no index, and pattern lines that name it then warn.
    for (const auto& [name, value] : instruments->items()) {
        Instrument instrument;
        instrument.name = name;
        if (ReadInstrument(value, "instruments." + name, instrument)) {
            out.instruments.push_back(std::move(instrument));
        }
    }
    if (out.instruments.empty()) return _diag.Fail("instruments", "none of them could be read");

    const json* patterns = f.Get("patterns");
    if (patterns == nullptr || !patterns->is_object()) {
        return _diag.Fail("patterns", "must be an object of named patterns");
    }
    for (const auto& [name, value] : patterns->items()) {
        Pattern pattern;
        pattern.name = name;
        ReadPattern(value, "patterns." + name, out.instruments, pattern);
        // Added even when the value is no object: it then has 0 steps, but the arrangement still
        // finds its name.
        out.patterns.push_back(std::move(pattern));
    }

    const json* arrangement = f.Get("arrangement");
    if (arrangement == nullptr || !arrangement->is_array() || arrangement->empty()) {
        return _diag.Fail("arrangement", "must list at least one pattern");
    }
    const auto patternIndex = [&out](const json& v) {
        if (!v.is_string()) return -1;
        for (size_t i = 0; i < out.patterns.size(); ++i) {
            if (out.patterns[i].name == v.get<std::string>()) return static_cast<int>(i);
        }
        return -1;
    };
    int totalSteps = 0;
    for (size_t i = 0; i < arrangement->size(); ++i) {
        const json& entry = (*arrangement)[i];
        std::vector<int> together;
        // Wraps a lone name in a list, so "a" and ["a"] read alike.
        for (const json& name : entry.is_array() ? entry : json::array({entry})) {
            const int index = patternIndex(name);
            if (index < 0) {
                _diag.Warn(Index("arrangement", i), "no pattern named " + JsonPreview(name));
            } else {
                together.push_back(index);
            }
        }
        int steps = 0;
        for (int p : together) steps = std::max(steps, out.patterns[static_cast<size_t>(p)].steps);
        totalSteps += steps;
        // 64 steps at tempo 120 with 4 per beat last 64 * 60 / 120 / 4 = 8 seconds. An entry adds
        // the steps of its longest pattern, as its patterns play together.
        if (totalSteps * 60.0f / out.tempo / out.stepsPerBeat > kMaxSoundSeconds) {
            return _diag.Fail(
                "arrangement",
                "longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " seconds");
        }
        if (!together.empty()) out.arrangement.push_back(std::move(together));
    }
    if (totalSteps == 0) return _diag.Fail("arrangement", "has no steps");
    ReadEffects(f.Get("effects"), "effects", out.effects);
    return true;
}

// Returns false when there is no usable sound, but as long as j is an object it still reads the
// remaining keys, so that ObjectFields does not report them as unknown.
bool RecipeReader::ReadInstrument(const json& j, const std::string& where, Instrument& out) {
    if (!j.is_object()) {
        _diag.Warn(where, "an instrument is a JSON object; skipped");
        return false;
    }
    ObjectFields f(j, where, _diag);
    const std::string soundWhere = Join(where, "sound");
    const json* sound = f.Get("sound");
    // Declared out here because recipe may point at it until the sound has been read.
    json referenced;
    const json* recipe = nullptr;
    if (sound != nullptr && sound->is_string()) {
        std::string error;
        const std::string name = sound->get<std::string>();
        if (!_lookup || !_lookup(name, referenced, error)) {
            _diag.Warn(soundWhere, error.empty() ? "no sound named " + name : error);
        } else if (IsSequence(referenced)) {
            _diag.Warn(soundWhere, name + " is music, not a sound");
        } else {
            recipe = &referenced;
        }
    } else if (sound != nullptr && sound->is_object()) {
        recipe = sound;
    } else {
        _diag.Warn(soundWhere, "expects a sound name or a sound recipe");
    }
    bool ok = false;
    if (recipe != nullptr) {
        // A separate Diagnostics keeps the sound's failure out of _diag.error, where it would hide
        // a later failure of the music itself. Its warnings already carry soundWhere, so they are
        // copied as they are; Warn would prefix them again.
        Diagnostics inner;
        RecipeReader reader(_lookup, inner);
        ok = reader.ReadSoundAt(*recipe, soundWhere, out.sound);
        for (const std::string& w : inner.warnings) _diag.warnings.push_back(w);
        if (!ok) _diag.Warn(where, inner.error + "; instrument skipped");
    }
    out.root = f.Hertz("root", 261.626f);
    out.volume = f.Number("volume", 1.0f, 0.0f, 4.0f);
    out.pan = f.Number("pan", 0.0f, -1.0f, 1.0f);
    ReadEffects(f.Get("effects"), Join(where, "effects"), out.effects);
    return ok;
}

// Fills one line per instrument, in the same index order, and sets the pattern's steps to the
// longest line's. lines is sized before the value is checked, so that a rejected pattern can still
// be indexed by instrument.
void RecipeReader::ReadPattern(const json& j, const std::string& where,
                               const std::vector<Instrument>& instruments, Pattern& out) {
    out.lines.assign(instruments.size(), {});
    if (!j.is_object()) {
        _diag.Warn(where, "a pattern is an object of instrument lines");
        return;
    }
    std::vector<int> lineSteps(instruments.size(), 0);
    for (const auto& [name, value] : j.items()) {
        const std::string at = Join(where, name);
        auto it = std::find_if(instruments.begin(), instruments.end(),
                               [&key = name](const Instrument& i) { return i.name == key; });
        if (it == instruments.end()) {
            // This loop does not use ObjectFields, so the "comment" key has to be let through by
            // hand.
            if (name != "comment") _diag.Warn(at, "no instrument named " + name);
            continue;
        }
        if (!value.is_string()) {
            _diag.Warn(at, "a pattern line is text such as \"x...x...\"");
            continue;
        }
        const size_t i = static_cast<size_t>(it - instruments.begin());
        out.lines[i] = ReadLine(value.get<std::string>(), at, lineSteps[i]);
        out.steps = std::max(out.steps, lineSteps[i]);
    }
    // Shorter lines repeat to fill the pattern.
    for (size_t i = 0; i < out.lines.size(); ++i) {
        const int steps = lineSteps[i];
        // An empty line must be skipped: with steps 0 the offset below would not advance.
        if (steps == 0 || steps >= out.steps) continue;
        // Copied because the loop appends to the same vector.
        const std::vector<Note> once = out.lines[i];
        for (int offset = steps; offset < out.steps; offset += steps) {
            for (Note note : once) {
                note.step += offset;
                // Notes are in step order, so the first one past the end finishes the copy. A
                // 3-step "x--" in an 8-step pattern repeats at 3 and 6, the last cut to 2 steps.
                if (note.step >= out.steps) break;
                note.steps = std::min(note.steps, out.steps - note.step);
                out.lines[i].push_back(note);
            }
        }
    }
}

// Turns a line into notes and counts its steps, rests included. With no blank in it, each
// character is a token, as in "x-.o"; with one, tokens are whole words, as in "C4 - . E4+G4!".
// That line has 4 steps: C4 at step 0 for 2 steps, a rest, and a chord at step 3 with velocity 1.
// Note names thus need a blank somewhere in the line.
std::vector<Note> RecipeReader::ReadLine(std::string_view line, const std::string& where,
                                         int& steps) {
    std::vector<std::string> tokens;
    const bool spaced = line.find_first_of(" \t") != std::string_view::npos;
    if (spaced) {
        std::istringstream in{std::string(line)};
        for (std::string token; in >> token;) tokens.push_back(token);
    } else {
        for (char c : line) tokens.emplace_back(1, c);
    }
    std::vector<Note> notes;
    steps = 0;
    bool holding = false;  // the last step was a note or its hold
    for (const std::string& raw : tokens) {
        if (raw == "|") continue;
        if (steps >= 4096) {
            _diag.Warn(where, "longer than 4096 steps; the rest is ignored");
            break;
        }
        const int step = steps++;
        if (raw == ".") {
            holding = false;
            continue;
        }
        if (raw == "-") {
            // notes.back() exists here because holding is only true after a note was added. A hold
            // after a rest lengthens nothing but still takes its step.
            if (holding) ++notes.back().steps;
            continue;
        }
        Note note;
        note.step = step;
        std::string token = raw;
        if (token == "x")
            note.velocity = 0.8f;
        else if (token == "X")
            note.velocity = 1.0f;
        else if (token == "o")
            note.velocity = 0.5f;
        else {
            // Tokens are at least one character long, so back() is valid. A bare "!" leaves no
            // name to read and ends as a rest.
            if (token.back() == '!') {
                note.velocity = 1.0f;
                token.pop_back();
            } else if (token.back() == '?') {
                note.velocity = 0.5f;
                token.pop_back();
            }
            std::istringstream chord(token);
            for (std::string name; std::getline(chord, name, '+');) {
                float hz = 0.0f;
                if (NoteFrequency(name, hz)) {
                    note.frequencies.push_back(hz);
                } else {
                    _diag.Warn(where, "step " + std::to_string(step + 1) + ": \"" + name +
                                          "\" is not a note; rest");
                }
            }
            // An empty list would mean playing the root, as for "x", so a token with no readable
            // note has to become a rest. Its step is already counted, and a hold after it must not
            // lengthen the earlier note.
            if (note.frequencies.empty()) {
                holding = false;
                continue;
            }
        }
        notes.push_back(note);
        holding = true;
    }
    return notes;
}

}  // namespace sky::synth
