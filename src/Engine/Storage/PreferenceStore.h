#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace Engine {

// Key-value store of int, float and string values kept in one JSON file, one typed entry a line:
//   {
//     "CountCoin": {"int": 120},
//     "PlayerName": {"string": "You"},
//     "Volume": {"float": 0.75}
//   }
// Reading a key that holds another type gives the default and logs once per key. Every save writes
// a temp file of its own ("<name>.tmp-<pid>-<writer>") in the same folder, syncs it, renames it over
// the store file and syncs the folder, so a kill, a power cut or a second writer leaves the old or
// the new complete store.
// Changes reach the disk without anyone asking: Update(), called once a frame, hands what changed
// to a writer thread at most once per save interval (the frame only copies the entries' text; the
// writer does the disk work). Flush() saves at once and returns when the store is on disk.
// A file that cannot be read or parsed is moved aside ("<name>.corrupt-<unix time>") and the
// store starts empty. An entry it cannot read (an untagged value, an unknown tag, a value nested
// too deep to touch) is logged once and reads as absent, but is written back byte for byte by
// every save until the game sets or deletes that key: a newer build's entries survive an older one.
class PreferenceStore {
public:
    using SteadyClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultSaveInterval{1000};

    // In memory only: no file, Flush() does nothing and succeeds.
    PreferenceStore() = default;
    // Loads the file (missing file = empty store). An empty path is the same as the default constructor.
    explicit PreferenceStore(std::filesystem::path file);
    // Finishes a save the writer has started or been handed; changes not yet handed over are not
    // written (call Flush() first).
    ~PreferenceStore();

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

    // Saves what changed and waits until it, and any save still in progress, is on disk. Does no
    // I/O when nothing changed. False when the file could not be written; the changes are kept and
    // the next save tries again.
    bool Flush();

    // Once a frame: when something changed and the last hand-over is at least the save interval
    // ago, hands a snapshot to the writer thread and returns without waiting for the disk.
    void Update(SteadyClock::time_point now = SteadyClock::now());
    void SetSaveInterval(std::chrono::milliseconds interval) { _saveInterval = interval; }
    // Waits until what was handed to the writer is on disk; newer changes stay in memory.
    void WaitUntilSaved();

    const std::filesystem::path& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    using Line = std::shared_ptr<const std::string>;
    struct Entry {
        Value Data;
        Line Text;  // this entry as the file has it, made at the first save after a change
    };
    // What the writer thread shares with the main thread; guarded by Mutex.
    struct Writer {
        std::mutex Mutex;
        std::condition_variable Wake;  // a snapshot was handed over, or the writer must stop
        std::condition_variable Done;  // a save finished
        std::optional<std::vector<Line>> Pending;
        std::uint64_t PendingGeneration = 0;
        std::uint64_t SavedGeneration = 0;  // the last save finished, well or not
        bool LastSaveOk = true;
        std::string LastError;
        bool Stopping = false;
        std::thread Thread;
    };

    using Entries = std::map<std::string, Entry, std::less<>>;
    using Unreadable = std::map<std::string, Line, std::less<>>;

    void Load();
    static bool ReadText(const std::filesystem::path& file, std::string& text);
    bool Parse(const std::string& text, const std::filesystem::path& source, std::string& reason);
    static bool ParseInto(const std::string& text, const std::filesystem::path& source, std::string& reason, Entries& values,
                          Unreadable& unreadable);
    std::vector<std::filesystem::path> TempFiles() const;
    template <class T>
    const T* Find(std::string_view key, std::string_view type) const;
    void DropUnreadable(std::string_view key);
    void SetAside(std::string_view reason);
    std::filesystem::path TempPath() const;
    void Set(std::string_view key, Value value);
    std::vector<Line> Snapshot();
    void HandOver();
    void TakeResult();
    void RunWriter();
    static std::string Join(const std::vector<Line>& lines);
    bool WriteFile(const std::string& text, std::string& error) const;

    std::filesystem::path _path;
    Entries _values;
    Unreadable _unreadable;  // entries as the file had them, written back as they were
    mutable std::vector<std::string> _wrongTypeLogged;
    bool _dirty = false;
    bool _failing = false;  // the last save failed: its error was logged once
    std::chrono::milliseconds _saveInterval = DefaultSaveInterval;
    std::optional<SteadyClock::time_point> _lastHandOver;
    std::uint64_t _handedGeneration = 0;  // main thread only
    std::uint64_t _takenGeneration = 0;   // the last result the main thread has looked at
    std::unique_ptr<Writer> _writer;      // started at the first save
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
