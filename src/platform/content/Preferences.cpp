/*
 * Keeps typed values by key in memory and mirrors them to one JSON file. The store loads the file
 * in its constructor and answers reads from the map; setters change the map and advance a change
 * counter, and the whole file is rewritten when a save finds that counter differs from the last
 * saved one. If the file on disk can be neither read nor put aside, saving is switched off for the
 * life of the store, so its contents survive. The static functions at the end forward to the
 * content module's store and fall back to defaults when there is none.
 */
#include "platform/content/Preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/AtomicFile.h"
#include "platform/content/ContentModule.h"
#include "platform/content/JsonFile.h"
#include "platform/content/UserDataSync.h"
#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

PreferencesStore::PreferencesStore(fs::path file) : _file(std::move(file)) { Load(); }

// Entries go straight into the map and not through Set, so a plain load leaves the counters equal
// and the store not dirty.
void PreferencesStore::Load() {
    std::error_code code;
    if (!fs::exists(_file, code)) {
        // A false result means either an absent file or a failed check, and just the failed check
        // sets the code. An absent file is a normal first start: the store stays writable and the
        // first save creates it.
        if (code) {
            Log::Error("CONTENT: cannot reach preferences at " + _file.string() + ": " +
                       code.message() + "; changes will not be saved");
            _writable = false;
        }
        return;
    }
    const ParsedJson parsed = ReadJsonFile(_file, _file.string(), false);
    // The file exists but its contents are unknown, so it is left in place and writing is blocked.
    if (parsed.failure == ParsedJson::Failure::Unreadable) {
        Log::Error("CONTENT: cannot read preferences at " + _file.string() +
                   "; starting without them and not saving over the file");
        _writable = false;
        return;
    }
    if (!parsed.value || !parsed.value->is_object()) {
        std::string error;
        // After a successful move the original path is free, so _writable stays true and a later
        // save makes a new file there. An empty result means the move failed and the original is
        // still in place.
        const fs::path aside = MoveAside(_file, "broken", error);
        const std::string reason = parsed.value ? "it is not a JSON object" : parsed.error;
        if (aside.empty()) {
            Log::Error("CONTENT: preferences file is unreadable (" + reason +
                       ") and could not be "
                       "moved aside (" +
                       error + "); starting empty and not saving over it");
            _writable = false;
        } else {
            Log::Error("CONTENT: preferences file is unreadable (" + reason + "); kept as " +
                       aside.string() + ", starting with empty preferences");
        }
        return;
    }
    std::string dropped;
    for (const auto& [key, value] : parsed.value->items()) {
        int whole = 0;
        float real = 0.0f;
        // Int is tried first, so a stored 5 comes back as an int. The is_number_float test below
        // keeps an integer too large for int, such as 3000000000, from turning into a rounded
        // float; it is dropped and reported instead.
        if (JsonToNumber(value, whole)) {
            _values.emplace(key, whole);
        } else if (value.is_number_float() && JsonToFloat(value, real)) {
            _values.emplace(key, real);
        } else if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else {
            dropped += (dropped.empty() ? "" : ", ") + key;
        }
    }
    if (!dropped.empty()) {
        // The readable values stay; the original is copied so the others are not lost.
        std::string error;
        const fs::path copy = CopyAside(_file, "broken", error);
        Log::Error("CONTENT: preferences " + TextPreview(dropped, 4 * kPreviewChars) +
                   " hold no int, float or string (in range) and are ignored; the file was "
                   "kept as " +
                   (copy.empty() ? "nothing (" + error + ")" : copy.string()));
        // Once copied, the file is written without them, or every start would copy it again.
        if (!copy.empty()) ++_changes;
    }
}

// The pointer refers into the map and holds until that entry is erased. The map's transparent
// comparison lets a string_view be looked up without building a string.
const PreferencesStore::Value* PreferencesStore::FindValue(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void PreferencesStore::WarnType(std::string_view key, const char* wanted) const {
    Log::Warning("CONTENT: preference \"" + std::string(key) + "\" is not " + wanted +
                 "; using the default");
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
    const Value* value = FindValue(key);
    if (value == nullptr) return fallback;
    if (const int* i = std::get_if<int>(value)) return *i;
    WarnType(key, "an int");
    return fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const Value* value = FindValue(key);
    if (value == nullptr) return fallback;
    if (const float* f = std::get_if<float>(value)) return *f;
    // A whole number in the file loads as an int, so it has to be accepted here too. Beyond 2^24
    // the conversion can round: 16777217 becomes 16777216.
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    WarnType(key, "a float");
    return fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = FindValue(key);
    if (value == nullptr) return std::string(fallback);
    if (const std::string* s = std::get_if<std::string>(value)) return *s;
    WarnType(key, "a string");
    return std::string(fallback);
}

// Variants compare equal when both the type and the value match, so setting 1.0f over a stored int
// 1 counts as a change and replaces the type as well.
void PreferencesStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (it->second == value) return;  // unchanged values cause no write
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    ++_changes;
}

void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which the next Load would drop.
    if (!std::isfinite(value)) {
        Log::Warning("CONTENT: preference \"" + std::string(key) + "\" cannot hold " +
                     std::to_string(value) + "; it keeps its old value");
        return;
    }
    Set(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// True for a value of any type, so a key can exist while GetInt still returns its fallback for it.
bool PreferencesStore::HasKey(std::string_view key) const { return FindValue(key) != nullptr; }

void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting a missing key leaves the counter alone and so causes no write.
    if (it == _values.end()) return;
    _values.erase(it);
    ++_changes;
}

bool PreferencesStore::SaveIfChanged() {
    // Stops a failing disk from being retried on every call. If a write fails at change 3,
    // _failedChanges is 3 and further calls return true without trying; the next change makes the
    // counter 4 and allows a new attempt.
    if (!dirty() || _changes == _failedChanges) return true;
    return Write();
}

// Ignores _failedChanges, so an explicit save tries again even when nothing changed since the
// failure.
bool PreferencesStore::Save() { return !dirty() || Write(); }

bool PreferencesStore::Write() {
    if (!_writable) {
        // Recorded as a failed attempt, so SaveIfChanged stays quiet until the next change.
        _failedChanges = _changes;
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // The visitor runs with the stored type. A float gets its own conversion because plain
        // assignment would widen it to double, and 0.1f would appear as 0.10000000149011612. The
        // capture renames key since C++17 lambdas cannot capture a structured binding directly.
        std::visit(
            [&document, &name = key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    document[name] = detail::FloatToJson(v);
                } else {
                    document[name] = v;
                }
            },
            value);
    }
    std::string error;
    if (!WriteFileAtomically(_file, DumpJson(document, 2) + "\n", error)) {
        Log::Error("CONTENT: could not save preferences: " + error);
        _failedChanges = _changes;
        return false;
    }
    // Advanced after a successful write only, so a failure leaves the store dirty and the values
    // in memory ready for another try.
    _savedChanges = _changes;
    PersistUserData();
    return true;
}

// The facade --------------------------------------------------------------------------------

namespace {
// The operation name is handed to Require to identify the caller. Each facade function must check
// the result for nullptr.
PreferencesStore* Store(const char* operation) {
    ContentModule* content = ContentModule::Require(operation);
    return content != nullptr ? &content->preferences() : nullptr;
}
}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    PreferencesStore* store = Store("Preferences::GetInt");
    return store != nullptr ? store->GetInt(key, fallback) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    PreferencesStore* store = Store("Preferences::GetFloat");
    return store != nullptr ? store->GetFloat(key, fallback) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    PreferencesStore* store = Store("Preferences::GetString");
    return store != nullptr ? store->GetString(key, fallback) : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    if (PreferencesStore* store = Store("Preferences::SetInt")) store->SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (PreferencesStore* store = Store("Preferences::SetFloat")) store->SetFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (PreferencesStore* store = Store("Preferences::SetString")) store->SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    PreferencesStore* store = Store("Preferences::HasKey");
    return store != nullptr && store->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (PreferencesStore* store = Store("Preferences::DeleteKey")) store->DeleteKey(key);
}

void Preferences::Save() {
    if (PreferencesStore* store = Store("Preferences::Save")) store->Save();
}

}  // namespace sky
