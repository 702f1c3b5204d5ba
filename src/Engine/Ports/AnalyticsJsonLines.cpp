/*
 * Appends JSON values to a file, opening it on the first Append and keeping it open. The first
 * failure goes through Fail, which latches _failed, so later calls return before touching the
 * disk.
 */
#include "Engine/Ports/AnalyticsJsonLines.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <string>
#include <system_error>

namespace Engine {

AnalyticsJsonLines::AnalyticsJsonLines(std::filesystem::path path) : _path(std::move(path)) {}

bool AnalyticsJsonLines::Append(const nlohmann::json& value) {
    if (_failed) return false;
    if (!_stream.is_open()) {
        std::error_code ec;
        // A folder error does not stop the attempt; it is kept to explain a failed open.
        if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
        _stream.open(_path, std::ios::app);
        if (!_stream.is_open()) {
            Fail(ec ? ec.message() : "it cannot be opened");
            return false;
        }
    }
    // Bad text in an event must not throw out of the game: invalid UTF-8 is replaced.
    _stream << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing hands each line to the system at once, so a write error shows in the check below.
    _stream.flush();
    if (!_stream) {
        Fail("a write failed");
        return false;
    }
    return true;
}

void AnalyticsJsonLines::Fail(std::string_view why) {
    _failed = true;
    if (_stream.is_open()) _stream.close();
    Log::Error("[Analytics] Cannot write {0} ({1}); analytics events are dropped", _path.string(), why);
}

std::string AnalyticsTimestamp() { return Clocks::UtcNow().ToIsoString(); }

}  // namespace Engine
