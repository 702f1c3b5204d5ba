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
        // A flush killed between removing the old file and renaming the new one leaves the
        // complete new file under the temp name; a torn temp file is a first save that never finished.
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
    fs::remove(temp, ec);  // left by a flush killed before its rename; the store file is the one that counts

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

std::string PreferenceStore::Serialize() {
    // Entries keep their text between flushes, so a frame that changed one counter does not
    // escape every saved document again.
    std::size_t size = 4;
    for (auto& [key, entry] : _values) {
        if (entry.Text.empty()) {
            entry.Text = JsonText(key);
            entry.Text += ": {\"";
            if (const int* i = std::get_if<int>(&entry.Data)) {
                entry.Text += IntTag;
                entry.Text += "\": ";
                entry.Text += std::to_string(*i);
            } else if (const float* f = std::get_if<float>(&entry.Data)) {
                entry.Text += FloatTag;
                entry.Text += "\": ";
                entry.Text += JsonText(ReadableDouble(*f));
            } else {
                entry.Text += StringTag;
                entry.Text += "\": ";
                entry.Text += JsonText(std::get<std::string>(entry.Data));
            }
            entry.Text += '}';
        }
        size += entry.Text.size() + 4;
    }

    // One entry per line, keys sorted, so the file reads and diffs well.
    std::string text;
    text.reserve(size);
    text += '{';
    bool first = true;
    for (const auto& [key, entry] : _values) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += entry.Text;
    }
    text += first ? "}\n" : "\n}\n";
    return text;
}

bool PreferenceStore::WriteFile(const std::string& text, std::string& error) const {
    std::error_code ec;
    fs::path temp = TempPath();
    if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ec);  // a failure shows at the open

    // No fsync: it would cost more than a frame's share (see bench/bench_store.cpp), and a killed
    // or crashed process cannot tear the store without it. After a power loss the loader sets a
    // torn file aside.
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = "cannot create " + temp.string() + ": " + ErrnoText();
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!written) error = "cannot write " + temp.string() + ": " + ErrnoText();
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = "cannot write " + temp.string() + ": " + ErrnoText();
    }
    if (!written) {
        fs::remove(temp, ec);
        return false;
    }

    // Remove, then rename into the free name, instead of renaming over the old file: ext4 starts
    // writing the data out on every rename over an existing file, several times the frame budget.
    // A kill between the two steps leaves the complete new file as the temp file, which Load() takes.
    if (::unlink(_path.c_str()) != 0 && errno != ENOENT) {
        error = "cannot replace it: " + ErrnoText();
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, _path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " into place: " + ec.message();
        return false;  // the temp file stays: it is what Load() recovers
    }
    return true;
}

bool PreferenceStore::Flush() {
    if (!_dirty || _path.empty()) return true;
    std::string error;
    if (!WriteFile(Serialize(), error)) {
        // Called every frame: one line per run of failures, not one per frame.
        if (!_failing) Log::Error("Preference store {0} could not be saved ({1})", _path.string(), error);
        _failing = true;
        return false;
    }
    if (_failing) Log::Info("Preference store {0} saved again", _path.string());
    _failing = false;
    _dirty = false;
    return true;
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
