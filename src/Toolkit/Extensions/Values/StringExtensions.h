#pragma once
#include <fmt/args.h>
#include <fmt/format.h>

#include <cstddef>
#include <ranges>
#include <string>
#include <string_view>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::StringExtensions::X. Case rules are the game's one
// culture: ASCII letters change case, every other byte is copied as it is. An absent string is
// the empty one.
inline namespace StringExtensions {

bool IsNullOrWhitespace(std::string_view value);
bool IsNullOrEmpty(std::string_view str);
// A null C string is absent (a string_view cannot be made from one).
inline bool IsNullOrWhitespace(const char* value) { return !value || IsNullOrWhitespace(std::string_view(value)); }
inline bool IsNullOrEmpty(const char* str) { return !str || *str == '\0'; }

// Words split at spaces: "Hello big World" gives helloBigWorld, "XML file" gives xMLFile.
std::string ToCamelCase(std::string_view input);
// Words split at spaces, each lower-cased with its first letter upper-cased: "hello WORLD" gives
// HelloWorld.
std::string ToPascalCase(std::string_view input);
// snake_case_name gives snakeCaseName; a trailing underscore stays.
std::string ToTitleCase(std::string_view input);
// helloWorldABC gives Hello World ABC.
std::string SplitPascalCase(std::string_view input);
// The first character upper-cased (a one-character string entirely).
std::string ToCapitalize(std::string_view str);

enum class StringComparison {
    Ordinal,
    OrdinalIgnoreCase,
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
};
bool Contains(std::string_view source, std::string_view toCheck, StringComparison comparisonType);

// "{0}"-style placeholders filled from the parameters; a bad format throws fmt::format_error.
template <class... A>
std::string AsFormat(std::string_view format, const A&... parameters) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(parameters), ...);
    return fmt::vformat(format, store);
}

bool IsUpper(char c);
bool IsLower(char c);
// The test on the string's only character; empty gives false, two or more characters throw.
bool IsUpper(std::string_view value);
bool IsLower(std::string_view c);

// A regular expression written in the code. Only a string literal makes one, so text from outside
// (a file, a player's input) can never become a pattern.
class RegexPattern {
public:
    template <std::size_t N>
    consteval RegexPattern(const char (&pattern)[N]) : _text(pattern, N - 1) {}  // NOLINT: implicit from a literal

    std::string_view Text() const { return _text; }

private:
    std::string_view _text;
};

// Every match replaced ("$1" names a group); an invalid pattern throws std::regex_error.
std::string ReplaceByRegex(std::string_view str, RegexPattern pattern, std::string_view replacement);
// The first match, or the empty string.
std::string Regex(std::string_view str, RegexPattern pattern);

// All strings joined without separator; a null C string counts as empty.
template <std::ranges::input_range R>
std::string Concat(const R& strings) {
    std::string result;
    for (const auto& piece : strings) {
        if constexpr (std::is_convertible_v<decltype(piece), const char*>) {
            if (piece) result += piece;
        } else {
            result += std::string_view(piece);
        }
    }
    return result;
}

}  // namespace StringExtensions
}  // namespace Toolkit
