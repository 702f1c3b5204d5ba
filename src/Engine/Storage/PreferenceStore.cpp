#include "Engine/Storage/PreferenceStore.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view IntTag = "int";
constexpr std::string_view FloatTag = "float";
constexpr std::string_view StringTag = "string";

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// Bad UTF-8 in a key or value must not make a flush throw: it is written as U+FFFD instead.
std::string JsonText(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The shortest decimal that reads back as the same float keeps the file readable ("0.1", not
// "0.10000000149011612"); when going through double would change the float, the exact value is kept.
double ReadableDouble(float value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    if (written.ec == std::errc() && std::from_chars(buffer, written.ptr, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

bool ReadInt(const json& value, int& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    auto v = value.get<double>();
    float f = static_cast<float>(v);
    if (!std::isfinite(f)) return false;  // beyond float range
    out = f;
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _path(std::move(file)) {
    if (!_path.empty()) Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    fs::path temp = TempPath();
    auto status = fs::status(_path, ec);
    if (status.type() == fs::file_type::not_found) {
        // Builds that removed the old file before renaming the new one into place could be killed
        // in between, leaving the complete new file under the temp name; a torn temp file is a
        // first save that never finished.
        if (!fs::exists(temp, ec)) return;  // first run
        std::string text, reason;
        if (ReadText(temp, text) && Parse(text, temp, reason)) {
            fs::rename(temp, _path, ec);
            Log::Info("Preference store {0} recovered from {1}", _path.string(), temp.string());
        } else {
            fs::remove(temp, ec);
            Log::Warning("Preference store {0}: discarded the unfinished save {1}", _path.string(), temp.string());
        }
        return;
    }
    if (ec) {
        Log::Error("Preference store {0} could not be read ({1}); starting empty", _path.string(), ec.message());
        return;
    }
    if (!fs::is_regular_file(status)) {
        Log::Error("Preference store {0} is not a file; starting empty", _path.string());
        return;
    }
    fs::remove(temp, ec);  // left by a save killed before its rename; the store file is the one that counts

    std::string text, reason;
    if (!ReadText(_path, text)) {
        SetAside("could not be read");
    } else if (!Parse(text, _path, reason)) {
        SetAside(reason);
    }
}

bool PreferenceStore::ReadText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool PreferenceStore::Parse(const std::string& text, const fs::path& source, std::string& reason) {
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        reason = "is not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        reason = "is not a JSON object";
        return false;
    }

    for (const auto& [key, entry] : document.items()) {
        auto skip = [&, &key = key](std::string_view why) {  // clang 14 cannot capture a binding
            Log::Warning("Preference store {0}: skipped entry \"{1}\" ({2})", source.string(), key, why);
        };
        if (!entry.is_object() || entry.size() != 1) {
            skip("expected one of {\"int\": n}, {\"float\": x}, {\"string\": \"s\"}");
            continue;
        }
        auto only = entry.begin();
        const std::string& tag = only.key();
        const json& value = only.value();
        if (tag == IntTag) {
            int v = 0;
            if (ReadInt(value, v)) _values.emplace(key, Entry{v, {}});
            else skip("not a 32-bit integer");
        } else if (tag == FloatTag) {
            float v = 0;
            if (ReadFloat(value, v)) _values.emplace(key, Entry{v, {}});
            else skip("not a finite float");
        } else if (tag == StringTag) {
            if (value.is_string()) _values.emplace(key, Entry{value.get<std::string>(), {}});
            else skip("not a string");
        } else {
            skip("unknown type \"" + tag + "\"");
        }
    }
    return true;
}

std::filesystem::path PreferenceStore::TempPath() const {
    fs::path temp = _path;
    temp += ".tmp";
    return temp;
}

void PreferenceStore::SetAside(std::string_view reason) {
    auto stamp = std::to_string(Clocks::UtcNow().UnixSeconds());
    fs::path aside = _path;
    aside += ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) && n < 100; ++n) {
        aside = _path;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(_path, aside, ec);
    if (ec) {
        Log::Error("Preference store {0} {1}; it could not be moved aside ({2}); starting empty", _path.string(), reason,
                   ec.message());
    } else {
        Log::Error("Preference store {0} {1}; moved it aside to {2} and starting empty", _path.string(), reason,
                   aside.string());
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second.Data);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second.Data);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second.Data);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), Entry{std::move(value), {}});
    } else if (it->second.Data == value) {
        return;  // same value again: nothing to write
    } else {
        it->second = Entry{std::move(value), {}};
    }
    _dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

std::vector<PreferenceStore::Line> PreferenceStore::Snapshot() {
    // Entries keep their text between saves, so a frame that changed one counter does not escape
    // every saved document again; the snapshot shares the texts with the writer.
    std::vector<Line> lines;
    lines.reserve(_values.size());
    for (auto& [key, entry] : _values) {
        if (!entry.Text) {
            std::string text = JsonText(key);
            text += ": {\"";
            if (const int* i = std::get_if<int>(&entry.Data)) {
                text += IntTag;
                text += "\": ";
                text += std::to_string(*i);
            } else if (const float* f = std::get_if<float>(&entry.Data)) {
                text += FloatTag;
                text += "\": ";
                text += JsonText(ReadableDouble(*f));
            } else {
                text += StringTag;
                text += "\": ";
                text += JsonText(std::get<std::string>(entry.Data));
            }
            text += '}';
            entry.Text = std::make_shared<const std::string>(std::move(text));
        }
        lines.push_back(entry.Text);
    }
    return lines;
}

std::string PreferenceStore::Join(const std::vector<Line>& lines) {
    std::size_t size = 4;
    for (const auto& line : lines) size += line->size() + 4;
    // One entry per line, keys sorted, so the file reads and diffs well.
    std::string text;
    text.reserve(size);
    text += '{';
    bool first = true;
    for (const auto& line : lines) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += *line;
    }
    text += first ? "}\n" : "\n}\n";
    return text;
}

bool PreferenceStore::WriteFile(const std::string& text, std::string& error) const {
    std::error_code ec;
    const fs::path temp = TempPath();
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ec);  // a failure shows at the open

    const int file = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText();
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(file, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ok = false;
            error = "cannot write " + temp.string() + ": " + ErrnoText();
        }
    }
    // The data must be on the disk before the name points at it, or a power cut can leave an
    // empty or torn store under the real name.
    if (ok && ::fsync(file) != 0) {
        ok = false;
        error = "cannot sync " + temp.string() + ": " + ErrnoText();
    }
    if (::close(file) != 0 && ok) {
        ok = false;
        error = "cannot write " + temp.string() + ": " + ErrnoText();
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }

    // Over the old file, never after removing it: at every moment a complete store has the name.
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        error = "cannot rename " + temp.string() + " into place: " + ErrnoText();
        fs::remove(temp, ec);
        return false;
    }

    // The rename itself lives in the folder; until the folder is synced a power cut can undo it.
    const fs::path folder = _path.has_parent_path() ? _path.parent_path() : fs::path(".");
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        error = "cannot open " + folder.string() + " to sync it: " + ErrnoText();
        return false;
    }
    // EINVAL: a file system that cannot sync a folder; there is nothing more to do.
    const bool synced = ::fsync(directory) == 0 || errno == EINVAL;
    if (!synced) error = "cannot sync " + folder.string() + ": " + ErrnoText();
    ::close(directory);
    return synced;
}

void PreferenceStore::HandOver() {
    auto lines = Snapshot();
    if (!_writer) {
        _writer = std::make_unique<Writer>();
        _writer->Thread = std::thread([this] { RunWriter(); });
    }
    {
        std::lock_guard lock(_writer->Mutex);
        _writer->Pending = std::move(lines);  // replaces a snapshot the writer has not taken yet
        _writer->PendingGeneration = ++_handedGeneration;
    }
    _writer->Wake.notify_one();
    _dirty = false;
}

void PreferenceStore::RunWriter() {
    Writer& writer = *_writer;
    std::unique_lock lock(writer.Mutex);
    for (;;) {
        writer.Wake.wait(lock, [&] { return writer.Pending.has_value() || writer.Stopping; });
        if (!writer.Pending) return;  // stopping, and everything handed over is written
        std::vector<Line> lines = std::move(*writer.Pending);
        writer.Pending.reset();
        const std::uint64_t generation = writer.PendingGeneration;
        lock.unlock();

        std::string error;
        const bool ok = WriteFile(Join(lines), error);
        lines.clear();

        lock.lock();
        writer.SavedGeneration = generation;
        writer.LastSaveOk = ok;
        writer.LastError = std::move(error);
        writer.Done.notify_all();
    }
}

void PreferenceStore::TakeResult() {
    std::uint64_t saved = 0;
    bool ok = true;
    std::string error;
    {
        std::lock_guard lock(_writer->Mutex);
        saved = _writer->SavedGeneration;
        if (saved == _takenGeneration) return;
        ok = _writer->LastSaveOk;
        if (!ok) error = _writer->LastError;
    }
    _takenGeneration = saved;
    if (ok) {
        if (_failing) Log::Info("Preference store {0} saved again", _path.string());
        _failing = false;
        return;
    }
    // A newer snapshot on its way holds these changes too; otherwise they wait for the next save.
    if (saved == _handedGeneration) _dirty = true;
    // Saves repeat every interval: one line per run of failures, not one per attempt.
    if (!_failing) Log::Error("Preference store {0} could not be saved ({1})", _path.string(), error);
    _failing = true;
}

void PreferenceStore::Update(SteadyClock::time_point now) {
    if (_path.empty()) return;
    if (_writer && _takenGeneration != _handedGeneration) TakeResult();
    if (!_dirty) return;
    if (_lastHandOver && now - *_lastHandOver < _saveInterval) return;
    _lastHandOver = now;
    HandOver();
}

void PreferenceStore::WaitUntilSaved() {
    if (!_writer || _takenGeneration == _handedGeneration) return;
    {
        std::unique_lock lock(_writer->Mutex);
        _writer->Done.wait(lock, [&] { return _writer->SavedGeneration == _handedGeneration; });
    }
    TakeResult();
}

bool PreferenceStore::Flush() {
    if (_path.empty()) return true;
    if (_dirty) HandOver();
    WaitUntilSaved();
    return !_dirty;  // changed again only when the save failed
}

PreferenceStore::~PreferenceStore() {
    if (!_writer) return;
    {
        std::lock_guard lock(_writer->Mutex);
        _writer->Stopping = true;
    }
    _writer->Wake.notify_one();
    _writer->Thread.join();
}

PreferenceStore*& Prefs::Current() {
    static PreferenceStore* current = nullptr;
    return current;
}

PreferenceStore& Prefs::Store() {
    static PreferenceStore inMemory;
    auto* current = Current();
    return current ? *current : inMemory;
}

void Prefs::Use(PreferenceStore* store) { Current() = store; }

ScopedPrefs::ScopedPrefs(PreferenceStore& store) : _previous(Prefs::Current()) { Prefs::Use(&store); }
ScopedPrefs::~ScopedPrefs() { Prefs::Use(_previous); }

}  // namespace Engine
