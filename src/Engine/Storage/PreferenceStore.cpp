#include "Engine/Storage/PreferenceStore.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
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

namespace {

// A temp file's writer, from its name ("<name>.tmp-<pid>-<writer>"): a save of another process
// that still runs is left alone; the name of older builds ("<name>.tmp") is always a leftover.
bool IsLeftover(const fs::path& temp, std::string_view ownName) {
    const std::string name = temp.filename().string();
    const std::string_view rest = std::string_view(name).substr(ownName.size() + 4);  // past ".tmp"
    if (rest.empty() || rest[0] != '-') return true;
    int pid = 0;
    const auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0 || pid == ::getpid()) return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::vector<std::filesystem::path> PreferenceStore::TempFiles() const {
    std::vector<fs::path> temps;
    const std::string prefix = _path.filename().string() + ".tmp";
    std::error_code ec;
    const fs::path folder = _path.has_parent_path() ? _path.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && IsLeftover(it->path(), _path.filename().string())) temps.push_back(it->path());
    }
    return temps;
}

void PreferenceStore::Load() {
    std::error_code ec;
    auto status = fs::status(_path, ec);
    if (status.type() == fs::file_type::not_found) {
        // Builds that removed the old file before renaming the new one into place could be killed
        // in between, leaving the complete new file under the temp name; a torn temp file is a
        // first save that never finished. The newest complete one wins.
        std::vector<fs::path> temps = TempFiles();
        std::sort(temps.begin(), temps.end(), [](const fs::path& a, const fs::path& b) {
            std::error_code e;
            return fs::last_write_time(a, e) > fs::last_write_time(b, e);
        });
        bool recovered = false;
        for (const fs::path& temp : temps) {
            std::string text, reason;
            if (!recovered && ReadText(temp, text) && Parse(text, temp, reason)) {
                fs::rename(temp, _path, ec);
                Log::Info("Preference store {0} recovered from {1}", _path.string(), temp.string());
                recovered = true;
            } else {
                fs::remove(temp, ec);
                if (!recovered) Log::Warning("Preference store {0}: discarded the unfinished save {1}", _path.string(), temp.string());
            }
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
    // Left by saves killed before their rename; the store file is the one that counts.
    for (const fs::path& temp : TempFiles()) fs::remove(temp, ec);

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

namespace {

// One "key": value pair of the file's top-level object, as the bytes stand in the file.
struct Member {
    std::string_view Key;    // the quoted key
    std::string_view Value;  // the value's text
    std::string_view Whole;  // from the key's opening quote to the value's end
};

std::size_t SkipBlank(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// Past the value starting at i: the first ',' or the closing '}' outside strings and brackets.
std::size_t EndOfValue(std::string_view text, std::size_t i) {
    int depth = 0;
    JsonTextScan scan;
    for (; i < text.size(); ++i) {
        switch (scan.Step(text[i])) {
            case JsonTextScan::Kind::Open: ++depth; break;
            case JsonTextScan::Kind::Close:
                if (depth == 0) return i;
                --depth;
                break;
            case JsonTextScan::Kind::Comma:
                if (depth == 0) return i;
                break;
            default: break;
        }
    }
    return i;
}

// The members of a document already known to be valid JSON; false when it is not an object.
// A scan without a stack, so no value is walked before its depth is known.
bool TopLevelMembers(std::string_view text, std::vector<Member>& members) {
    std::size_t i = SkipBlank(text, 0);
    if (i >= text.size() || text[i] != '{') return false;
    i = SkipBlank(text, i + 1);
    while (i < text.size() && text[i] == '"') {
        const std::size_t keyStart = i;
        const std::size_t keyEnd = EndOfValue(text, i);  // a key is followed by ':' only, so this finds the value's end too
        // Split "key": value at the first ':' after the key's closing quote.
        JsonTextScan keyScan;
        keyScan.Step(text[keyStart]);
        std::size_t colon = keyStart + 1;
        while (colon < keyEnd && keyScan.Step(text[colon]) != JsonTextScan::Kind::Quote) ++colon;
        const std::size_t afterKey = colon + 1;
        colon = SkipBlank(text, afterKey);
        const std::size_t valueStart = SkipBlank(text, colon + 1);
        std::size_t valueEnd = keyEnd;
        while (valueEnd > valueStart &&
               (text[valueEnd - 1] == ' ' || text[valueEnd - 1] == '\t' || text[valueEnd - 1] == '\n' || text[valueEnd - 1] == '\r'))
            --valueEnd;
        members.push_back({text.substr(keyStart, afterKey - keyStart), text.substr(valueStart, valueEnd - valueStart),
                           text.substr(keyStart, valueEnd - keyStart)});
        i = keyEnd < text.size() && text[keyEnd] == ',' ? SkipBlank(text, keyEnd + 1) : keyEnd;
    }
    return true;
}

}  // namespace

bool PreferenceStore::Parse(const std::string& text, const fs::path& source, std::string& reason) {
    Entries values;
    Unreadable unreadable;
    if (!ParseInto(text, source, reason, values, unreadable)) return false;
    _values = std::move(values);
    _unreadable = std::move(unreadable);
    return true;
}

bool PreferenceStore::ParseInto(const std::string& text, const fs::path& source, std::string& reason, Entries& values,
                                Unreadable& unreadable) {
    // Checked without building anything, so that a deep document costs no stack.
    if (!json::accept(text)) {
        reason = "is not valid JSON";
        return false;
    }
    std::vector<Member> members;
    if (!TopLevelMembers(text, members)) {
        reason = "is not a JSON object";
        return false;
    }

    for (const Member& member : members) {
        const std::string key = json::parse(member.Key).get<std::string>();
        // A later entry of the same key wins, as it would in any JSON reader.
        values.erase(key);
        unreadable.erase(key);
        auto keep = [&](std::string_view why) {
            Log::Warning("Preference store {0}: entry \"{1}\" could not be read ({2}); it is kept as it was: {3}", source.string(), key,
                         why, BoundedJson::TextExcerpt(member.Value));
            unreadable.emplace(key, std::make_shared<const std::string>(member.Whole));
        };
        if (BoundedJson::Depth(member.Value) > BoundedJson::MaxDepth) {
            keep(fmt::format("nests deeper than {0} levels", BoundedJson::MaxDepth));
            continue;
        }
        const json entry = json::parse(member.Value, nullptr, false);
        if (!entry.is_object() || entry.size() != 1) {
            keep("expected one of {\"int\": n}, {\"float\": x}, {\"string\": \"s\"}");
            continue;
        }
        auto only = entry.begin();
        const std::string& tag = only.key();
        const json& value = only.value();
        if (tag == IntTag) {
            int v = 0;
            if (ReadInt(value, v))
                values.emplace(key, Entry{v, {}});
            else
                keep("not a 32-bit integer");
        } else if (tag == FloatTag) {
            float v = 0;
            if (ReadFloat(value, v))
                values.emplace(key, Entry{v, {}});
            else
                keep("not a finite float");
        } else if (tag == StringTag) {
            if (value.is_string())
                values.emplace(key, Entry{value.get<std::string>(), {}});
            else
                keep("not a string");
        } else {
            keep("unknown type \"" + tag + "\"");
        }
    }
    return true;
}

std::filesystem::path PreferenceStore::TempPath() const {
    // Unique to this store object of this process: two writers never share a temp file.
    fs::path temp = _path;
    temp += fmt::format(".tmp-{0}-{1:x}", ::getpid(), reinterpret_cast<std::uintptr_t>(this));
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
        Log::Error("Preference store {0} {1}; it could not be moved aside ({2}); starting empty", _path.string(), reason, ec.message());
    } else {
        Log::Error("Preference store {0} {1}; moved it aside to {2} and starting empty", _path.string(), reason, aside.string());
    }
}

namespace {

std::string_view TypeName(const std::variant<int, float, std::string>& value) {
    if (std::holds_alternative<int>(value)) return "an int";
    if (std::holds_alternative<float>(value)) return "a float";
    return "a string";
}

}  // namespace

template <class T>
const T* PreferenceStore::Find(std::string_view key, std::string_view type) const {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second.Data)) return v;
    // Some readers look every frame: once per key is enough to find the mistake.
    if (std::find(_wrongTypeLogged.begin(), _wrongTypeLogged.end(), key) == _wrongTypeLogged.end()) {
        _wrongTypeLogged.emplace_back(key);
        Log::Warning("Preference store {0}: \"{1}\" holds {2}, read as {3}; using the default", _path.string(), key,
                     TypeName(it->second.Data), type);
    }
    return nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key, "an int");
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key, "a float");
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key, "a string");
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::DropUnreadable(std::string_view key) {
    auto it = _unreadable.find(key);
    if (it == _unreadable.end()) return;
    Log::Warning("Preference store {0}: the unreadable entry \"{1}\" gives way to a new value", _path.string(), it->first);
    _unreadable.erase(it);
    _dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
    DropUnreadable(key);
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
    DropUnreadable(key);
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (_values.empty() && _unreadable.empty()) return;
    _values.clear();
    _unreadable.clear();
    _dirty = true;
}

std::vector<PreferenceStore::Line> PreferenceStore::Snapshot() {
    // Entries keep their text between saves, so a frame that changed one counter does not escape
    // every saved document again; the snapshot shares the texts with the writer.
    std::vector<Line> lines;
    lines.reserve(_values.size() + _unreadable.size());
    auto kept = _unreadable.begin();  // merged in key order
    for (auto& [key, entry] : _values) {
        for (; kept != _unreadable.end() && kept->first < key; ++kept) lines.push_back(kept->second);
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
    for (; kept != _unreadable.end(); ++kept) lines.push_back(kept->second);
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
