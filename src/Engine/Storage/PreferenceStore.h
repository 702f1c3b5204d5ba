#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Key-value store of int, float and string values kept in one JSON file, one typed entry a line:
//   {
//     "CountCoin": {"int": 120},
//     "PlayerName": {"string": "You"},
//     "Volume": {"float": 0.75}
//   }
// Reading a key that holds another type gives the default. Changes stay in memory until Flush(),
// which writes "<name>.tmp" in the same folder and renames it into place; a kill at any moment
// leaves the old or the new complete store (the loader takes a finished temp file when the store
// file is gone). Flush() with nothing changed does no I/O.
// A file that cannot be read or parsed is moved aside ("<name>.corrupt-<unix time>") and the
// store starts empty; a single bad entry is skipped with a warning.
class PreferenceStore {
public:
    // In memory only: no file, Flush() does nothing and succeeds.
    PreferenceStore() = default;
    // Loads the file (missing file = empty store). An empty path is the same as the default constructor.
    explicit PreferenceStore(std::filesystem::path file);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store when something changed since the last successful flush. False when the
    // file could not be written; the changes are kept and the next Flush() tries again.
    bool Flush();

    const std::filesystem::path& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value Data;
        std::string Text;  // this entry as the file has it, made at the first flush after a change
    };

    void Load();
    static bool ReadText(const std::filesystem::path& file, std::string& text);
    bool Parse(const std::string& text, const std::filesystem::path& source, std::string& reason);
    void SetAside(std::string_view reason);
    std::filesystem::path TempPath() const;
    void Set(std::string_view key, Value value);
    std::string Serialize();
    bool WriteFile(const std::string& text, std::string& error) const;

    std::filesystem::path _path;
    std::map<std::string, Entry, std::less<>> _values;
    bool _dirty = false;
    bool _failing = false;  // the last flush failed: its error was logged once
};

// The process-wide store the game's static save service reads. The runtime points it at the
// store of the user's data folder; with none set it is an in-memory store without a file.
class Prefs {
public:
    static PreferenceStore& Store();
    // Not owned; nullptr goes back to the in-memory store.
    static void Use(PreferenceStore* store);

private:
    friend class ScopedPrefs;
    static PreferenceStore*& Current();
};

// Points Prefs at a store for one scope (tests), then restores what was used before.
class ScopedPrefs {
public:
    explicit ScopedPrefs(PreferenceStore& store);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

private:
    PreferenceStore* _previous;
};

}  // namespace Engine
