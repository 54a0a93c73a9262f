#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace sky {

/// Ints, floats and strings by key, kept in one JSON file in the user's data folder. Changes
/// are written by SaveIfChanged (the content module calls it at most once per frame and at
/// quit), atomically. A file that cannot be parsed is moved aside under a timestamped name and
/// the store starts empty; it is never overwritten. Main thread only.
class PreferencesStore {
  public:
    /// Reads `file` if it exists.
    explicit PreferencesStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return _file; }

    /// The stored value, or `fallback` when the key is missing or holds another type (a
    /// warning then). GetFloat also reads a stored int.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    /// NaN and infinities cannot be stored (a warning; the old value stays).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    /// Writes the file if anything changed since the last write; a write that failed is
    /// retried after the next change. Returns false when a write was needed and failed.
    bool SaveIfChanged();
    /// Writes now if anything changed, retrying a failed write. Returns false on failure.
    bool Save();
    /// Something changed that is not on disk yet.
    bool dirty() const { return _changes != _savedChanges; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string_view key, Value value);
    const Value* FindValue(std::string_view key) const;
    void WarnType(std::string_view key, const char* wanted) const;
    bool Write();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    unsigned _changes = 0;
    unsigned _savedChanges = 0;
    unsigned _failedChanges = 0;
    bool _writable = true;  // false when the file on disk could not be read or kept aside
};

/// The running engine's preferences (through its ContentModule). Without one, reads give the
/// fallback and writes are dropped, with an error.
class Preferences {
  public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Writes pending changes now (they are also written at the end of the frame and at quit).
    static void Save();
};

}  // namespace sky
