/*
 * Recases, splits and searches byte strings with the C character functions, and runs regular
 * expressions given as a RegexPattern. ToCamelCase and ToPascalCase share one path: Words cuts the
 * input at spaces, TitleCased recases a piece, and the pieces are joined without a separator.
 * ToTitleCase and SplitPascalCase scan character by character instead. Nothing here keeps state
 * between calls.
 */
#include "Toolkit/Extensions/Values/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <stdexcept>
#include <vector>

namespace Toolkit {
inline namespace StringExtensions {

namespace {

// The cast to unsigned char is required: toupper is undefined for negative values other than EOF,
// and where char is signed the bytes above 127 are negative.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::vector<std::string> Words(std::string_view input) {
    std::vector<std::string> words;
    // A plain scan: clang 14 cannot compile the standard library's split view.
    std::size_t start = 0;
    // end is the next space or the input's size, so start passes the size after the last word and
    // the loop ends. A run of spaces makes empty pieces, which are skipped. Tabs and line breaks
    // do not split.
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find(' ', start), input.size());
        if (end > start) words.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), Lower);
    return text;
}

// The word lower-cased with its first letter upper-cased.
std::string TitleCased(std::string word) {
    word = Lowered(std::move(word));
    if (!word.empty()) word[0] = Upper(word[0]);
    return word;
}

char SingleCharacter(std::string_view value) {
    if (value.size() > 1) throw std::invalid_argument("The string holds more than one element");
    // front() needs a non-empty view, so callers must test for empty first, as IsUpper and IsLower
    // do.
    return value.front();
}

}  // namespace

bool IsNullOrWhitespace(std::string_view value) {
    // all_of is true for an empty range, so the empty string counts as whitespace too.
    return std::ranges::all_of(value, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

std::string ToCamelCase(std::string_view input) {
    // Input of whitespace alone comes back unchanged here, while ToPascalCase turns a string of
    // spaces into an empty one.
    if (IsNullOrWhitespace(input)) return std::string(input);
    const std::vector<std::string> words = Words(input);
    std::string result;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        if (i > 0) {
            // Only a word made entirely of lowercase letters is title-cased. Any other word keeps
            // the letters after its first, so "big XML" gives bigXML.
            const bool allLower = std::ranges::all_of(word, [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
            if (allLower)
                word = TitleCased(std::move(word));
            else
                word[0] = Upper(word[0]);
        }
        result += word;
    }
    // The first word is changed only here, and only in its first letter.
    if (!result.empty()) result[0] = Lower(result[0]);
    return result;
}

std::string ToPascalCase(std::string_view input) {
    if (input.empty()) return std::string(input);
    std::string result;
    for (std::string& word : Words(input)) result += TitleCased(std::move(word));
    return result;
}

std::string ToTitleCase(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '_' && i + 1 < input.size()) {
            // ++i consumes the character after the underscore as well, so it is not tested itself:
            // "a__b" gives a_b.
            result += Upper(input[++i]);
        } else {
            result += input[i];
        }
    }
    return result;
}

std::string SplitPascalCase(std::string_view input) {
    if (input.empty()) return std::string(input);
    std::string result;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (i == 0) {
            result += Upper(c);
            continue;
        }
        // A space goes in only where a capital follows a character that is not one, which keeps a
        // run of capitals together: "level2Up" gives Level2 Up.
        if (IsUpper(c) && !IsUpper(input[i - 1])) result += ' ';
        result += c;
    }
    return result;
}

std::string ToCapitalize(std::string_view str) {
    std::string result(str);
    if (result.size() < 2) {
        std::ranges::transform(result, result.begin(), Upper);
    } else {
        result[0] = Upper(result[0]);
    }
    return result;
}

bool Contains(std::string_view source, std::string_view toCheck, StringComparison comparisonType) {
    // The culture variants behave exactly like the ordinal ones. An empty toCheck is found in
    // every source.
    switch (comparisonType) {
        case StringComparison::Ordinal:
        case StringComparison::CurrentCulture:
        case StringComparison::InvariantCulture: return source.find(toCheck) != std::string_view::npos;
        case StringComparison::OrdinalIgnoreCase:
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCultureIgnoreCase:
            return Lowered(std::string(source)).find(Lowered(std::string(toCheck))) != std::string::npos;
    }
    return false;
}

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(std::string_view value) { return !value.empty() && IsUpper(SingleCharacter(value)); }
bool IsLower(std::string_view c) { return !c.empty() && IsLower(SingleCharacter(c)); }

std::string ReplaceByRegex(std::string_view str, RegexPattern pattern, std::string_view replacement) {
    // The expression is compiled anew on each call, a cost to keep in mind inside loops.
    const std::regex expression{std::string(pattern.Text())};
    return std::regex_replace(std::string(str), expression, std::string(replacement));
}

std::string Regex(std::string_view str, RegexPattern pattern) {
    const std::regex expression{std::string(pattern.Text())};
    // The match holds iterators into the searched string, so the copy needs a name and must
    // outlive match.
    const std::string text(str);
    std::smatch match;
    return std::regex_search(text, match, expression) ? match.str(0) : std::string();
}

}  // namespace StringExtensions
}  // namespace Toolkit
