/*
 * Reads the command line into an AppOptions, and supplies the help text and the default data
 * folder. Parsing runs from left to right and gives up at the first bad argument, so a caller gets
 * either a full set of options or a message. An option given twice keeps its last value, except
 * --set-pref, which adds a pair each time.
 */
#include "Engine/App/AppOptions.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Engine {

// Starts at 1 because argv[0] is the program. The error string is written only when nullopt is
// returned.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument and moves i past it, so the loop doesn't read it as an
        // option. It is taken whatever it looks like: in "--frames -5" the -5 reaches the range
        // check below.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = fmt::format("{0} needs a value", name);
                return nullptr;
            }
            return argv[++i];
        };
        // Parsing goes on after this, so a bad option later on the line still gives an error
        // instead of the help.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--frames") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            char* end = nullptr;
            const long long n = std::strtoll(v, &end, 10);
            // strtoll stops at the first character it can't use, so "12x" leaves end on the x and
            // is refused. Negative counts are refused as well, which keeps -1 free to mean no
            // limit.
            if (*end != '\0' || n < 0) {
                error = fmt::format("--frames takes a whole number of frames, not '{0}'", v);
                return std::nullopt;
            }
            options.Frames = n;
        } else if (arg == "--seconds") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v, &end);
            // strtod also reads "inf" and "nan", and turns 1e999 into infinity; isfinite refuses
            // all of these.
            if (*end != '\0' || !std::isfinite(s) || s < 0) {
                error = fmt::format("--seconds takes a number of seconds, not '{0}'", v);
                return std::nullopt;
            }
            options.Seconds = s;
        } else if (arg == "--screenshot") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.Screenshot = v;
        } else if (arg == "--seed") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            char* end = nullptr;
            const long long n = std::strtoll(v, &end, 10);
            // An empty value would otherwise read as 0, which is a valid seed. A number too large
            // for long long comes back as its maximum and so fails the upper bound too.
            if (*v == '\0' || *end != '\0' || n < 0 || n > 0xFFFFFFFFLL) {
                error = fmt::format("--seed takes a whole number from 0 to 4294967295, not '{0}'", v);
                return std::nullopt;
            }
            options.Seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--replay") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.Replay = v;
        } else if (arg == "--data-dir") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.DataDir = v;
        } else if (arg == "--set-pref") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            const std::string_view pair = v;
            const auto equals = pair.find('=');
            // The first equals sign splits the pair: "a=b=c" stores "b=c" under "a", and "a="
            // stores an empty string. Only the key must not be empty.
            if (equals == std::string_view::npos || equals == 0) {
                error = fmt::format("--set-pref takes KEY=VALUE, not '{0}'", v);
                return std::nullopt;
            }
            options.SetPrefs.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        } else {
            error = fmt::format("Unknown option '{0}'", arg);
            return std::nullopt;
        }
    }
    return options;
}

// The text is a format string, so a literal brace in it would have to be doubled.
std::string AppUsage(const std::string& program) {
    return fmt::format(
        "Usage: {0} [options]\n"
        "  --headless          run without a display or audio device; the clock moves\n"
        "                      with the frames played, from the moment the run starts\n"
        "  --frames N          quit after N frames\n"
        "  --seconds S         quit after S seconds of game time\n"
        "  --screenshot FILE   save the last frame as a PNG\n"
        "  --data-dir DIR      where progress, logs and analytics are kept\n"
        "  --set-pref KEY=VAL  (developer) store a preference at the first frame; a whole\n"
        "                      number is stored as an integer, anything else as a string\n"
        "  --seed N            seed the random source, for a run that can be repeated\n"
        "  --replay FILE       play timed touches from FILE, one a line:\n"
        "                        frame 120 down 540 1560   (or: time 2.5 up 540 1560 [finger])\n"
        "                      points in screen pixels of the 1080x1920 screen\n"
        "  --help              show this help\n",
        program);
}

// A variable that is set but empty counts as unset; otherwise the folder would become a relative
// path. The last fallback is relative, and so depends on the working directory.
std::filesystem::path DefaultDataDir(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::filesystem::path(appName + "-data");
}

}  // namespace Engine
