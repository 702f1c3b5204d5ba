#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// An append-only file of JSON lines for the local analytics kits. When it cannot be written it
// logs one error line and drops every later line; it never throws.
class AnalyticsJsonLines {
public:
    explicit AnalyticsJsonLines(std::filesystem::path path);

    // Writes the value as one line and flushes; false when the line was dropped.
    bool Append(const nlohmann::json& value);
    const std::filesystem::path& Path() const { return _path; }
    bool Failed() const { return _failed; }

private:
    void Fail(std::string_view why);

    std::filesystem::path _path;
    std::ofstream _stream;
    bool _failed = false;
};

// The moment stamped on every analytics line: universal time from the engine clock, ISO form.
std::string AnalyticsTimestamp();

}  // namespace Engine
