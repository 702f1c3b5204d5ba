#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Reads JSON text one character at a time and says what each is, telling the brackets and commas
// that structure the text from those inside strings. Keeps no stack, so any depth costs nothing.
class JsonTextScan {
public:
    enum class Kind { Open, Close, Comma, Quote, InString, Other };  // Quote opens or closes a string

    Kind Step(char c) {
        if (_inString) {
            if (_escaped)
                _escaped = false;
            else if (c == '\\')
                _escaped = true;
            else if (c == '"') {
                _inString = false;
                return Kind::Quote;
            }
            return Kind::InString;
        }
        switch (c) {
            case '"': _inString = true; return Kind::Quote;
            case '[':
            case '{': return Kind::Open;
            case ']':
            case '}': return Kind::Close;
            case ',': return Kind::Comma;
            default: return Kind::Other;
        }
    }

private:
    bool _inString = false;
    bool _escaped = false;
};

// The one way the game parses JSON text, from assets or from the store. Printing, copying and
// comparing a JSON value recurse once per level, so a deeply nested value (a few tens of
// kilobytes of "[[[[") would overflow the stack wherever it is later touched. Text nested deeper
// than MaxDepth is refused before it is parsed, by a scan that keeps no stack; our own files
// nest less than ten levels.
class BoundedJson {
public:
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t ExcerptLength = 60;

    // The deepest nesting of arrays and objects in the text, counted without parsing; the scan
    // stops once it passes stopAfter. Brackets inside strings do not count.
    static int Depth(std::string_view text, int stopAfter = MaxDepth);

    // The parsed value, or nullopt with the reason ("is not valid JSON: ...", "nests deeper
    // than 64 levels"). Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& reason);

    // At most about `length` characters of the value as JSON, "..." where it was cut. Looks at
    // no more of the value than it prints, so a huge or deep value costs nothing.
    static std::string Excerpt(const nlohmann::json& value, std::size_t length = ExcerptLength);
    // The same for text that may not be JSON at all: its start, with control bytes shown as spaces.
    static std::string TextExcerpt(std::string_view text, std::size_t length = ExcerptLength);
};

}  // namespace Engine
