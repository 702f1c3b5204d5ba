/*
 * Sends each line to standard error, an optional file and the live captures, all held in one
 * shared state built on first use. The formatting helpers end in a single write call that adds a
 * level prefix and visits the three destinations in turn. A capture registers itself when
 * constructed and leaves when destroyed, so it sees just the lines written in between.
 */
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

struct LogSinks {
    std::ofstream File;
    // Not owned: a LogCapture puts its own pointer in when constructed and takes it out when
    // destroyed.
    std::vector<LogCapture*> Captures;
    LogLevel ConsoleLevel = LogLevel::Info;
    bool ConsoleEnabled = true;
};

LogSinks& Sinks() {
    static LogSinks sinks;
    return sinks;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& sinks = Sinks();
    if (sinks.ConsoleEnabled && level >= sinks.ConsoleLevel) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sinks.File.is_open()) {
        sinks.File << Prefix(level) << text << '\n';
        sinks.File.flush();
    }
    for (auto* capture : sinks.Captures) capture->_entries.push_back({level, std::string(text)});
}

void Log::SetFile(const std::string& file) {
    auto& sinks = Sinks();
    // An open stream refuses a second open, so the old file has to be closed first.
    if (sinks.File.is_open()) sinks.File.close();
    if (file.empty()) return;
    const std::filesystem::path path(file);
    std::error_code ec;
    // An error here is not acted on: a bare file name has no folder to create, and a folder that
    // is really missing shows up as a failed open below.
    std::filesystem::create_directories(path.parent_path(), ec);
    sinks.File.open(path, std::ios::app);
    if (!sinks.File.is_open()) Write(LogLevel::Warning, fmt::format("Log file {0} could not be opened", path.string()));
}

void Log::SetConsoleLevel(LogLevel level) { Sinks().ConsoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { Sinks().ConsoleEnabled = enabled; }

LogCapture::LogCapture() { Sinks().Captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Sinks().Captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.Level == level && e.Text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Level == level; }));
}

}  // namespace Engine
