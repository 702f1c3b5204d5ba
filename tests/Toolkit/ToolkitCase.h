#pragma once
#include <exception>
#include <functional>
#include <ostream>
#include <string>

// A row of a helper table: a name, what the helper gives (as text) and what it should give.
struct ToolkitCase {
    const char* Name;
    std::function<std::string()> Actual;
    std::string Expected;

    friend void PrintTo(const ToolkitCase& c, std::ostream* os) { *os << c.Name; }
};

inline std::string CaseName(const ::testing::TestParamInfo<ToolkitCase>& info) { return info.param.Name; }

// "throws <message>", or "no throw".
inline std::string Throws(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return std::string("throws ") + error.what();
    }
    return "no throw";
}

inline std::string Bool(bool value) { return value ? "true" : "false"; }
