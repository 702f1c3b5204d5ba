/*
 * Parses JSON text behind a nesting limit and makes short excerpts of values or raw text for log
 * lines. Parsing first runs a flat scan over the characters and hands the text to the library only
 * if the depth is acceptable. Both excerpt functions gather slightly more than the requested
 * length, so that the shared cutting step can tell whether anything was left out.
 */
#include "Engine/Data/BoundedJson.h"

#include <fmt/format.h>

namespace Engine {
namespace {

using nlohmann::json;

// The replace handler matters: bytes that are not valid UTF-8, such as a character halved by a
// substr, would otherwise make dump throw.
std::string Quoted(std::string_view text) { return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace); }

// Writes at most up to `limit` characters; containers below a few levels show as "[...]".
void Write(const json& value, std::string& out, std::size_t limit, int depth) {
    constexpr int Shown = 3;
    if (out.size() >= limit) return;
    switch (value.type()) {
        case json::value_t::object: {
            if (depth >= Shown && !value.empty()) {
                out += "{...}";
                return;
            }
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
                if (!first) out += ", ";
                first = false;
                // Shortened before quoting, so a huge key is not escaped in full for a few visible
                // characters.
                out += Quoted(it.key().substr(0, limit));
                out += ": ";
                Write(it.value(), out, limit, depth + 1);
            }
            out += '}';
            return;
        }
        case json::value_t::array: {
            if (depth >= Shown && !value.empty()) {
                out += "[...]";
                return;
            }
            out += '[';
            bool first = true;
            for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
                if (!first) out += ", ";
                first = false;
                Write(*it, out, limit, depth + 1);
            }
            out += ']';
            return;
        }
        case json::value_t::string: out += Quoted(value.get_ref<const std::string&>().substr(0, limit)); return;
        default:
            out += value.dump();  // a scalar
            return;
    }
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() <= length) return text;
    // Leaves room for the three dots: at length 60, a text of 61 bytes keeps at most 57. Below 3
    // the dots alone exceed the length.
    const std::size_t keep = length > 3 ? length - 3 : 0;
    std::size_t end = keep;
    // Never split a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

}  // namespace

int BoundedJson::Depth(std::string_view text, int stopAfter) {
    int depth = 0, deepest = 0;
    JsonTextScan scan;
    for (const char c : text) {
        switch (scan.Step(c)) {
            case JsonTextScan::Kind::Open:
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAfter) return deepest;
                }
                break;
            case JsonTextScan::Kind::Close:
                // A stray closing bracket is ignored, so the count never goes negative and hides
                // later nesting.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::string& reason) {
    // The scan gives up at the first level past the limit, so very deep text is not read to its
    // end.
    if (Depth(text, MaxDepth) > MaxDepth) {
        reason = fmt::format("nests deeper than {0} levels", MaxDepth);
        return std::nullopt;
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        reason = fmt::format("is not valid JSON: {0}", e.what());
        return std::nullopt;
    }
}

std::string BoundedJson::Excerpt(const nlohmann::json& value, std::size_t length) {
    std::string out;
    // One past the length, so that a longer value yields an excerpt Cut recognises as too long.
    Write(value, out, length + 1, 0);
    return Cut(std::move(out), length);
}

std::string BoundedJson::TextExcerpt(std::string_view text, std::size_t length) {
    std::string out(text.substr(0, length + 1));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return Cut(std::move(out), length);
}

}  // namespace Engine
