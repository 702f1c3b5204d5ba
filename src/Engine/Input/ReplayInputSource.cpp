/*
 * Turns replay text into a list of timed steps and plays that list back as raw input events. Load
 * reads a file and hands its text to Parse, which checks one line at a time and gives up at the
 * first bad one. Poll is meant to run once per frame, because its own call counter is the frame
 * number that frame steps wait for. It walks the list with a single index, so a step that is not
 * yet due holds back the ones behind it.
 */
#include "Engine/Input/ReplayInputSource.h"

#include "Engine/Core/Log.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// strtod stops at the first character it cannot use, so the end check refuses trailing text as in
// 12px. It also accepts inf and nan, which the finite check refuses.
bool ParseNumber(const std::string& token, double& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// The line after its first `count` words, without the blanks around it.
std::string TextAfterWords(const std::string& line, int count) {
    // Stream extraction skips these blanks too, so the words counted here match the tokens that
    // Parse splits. For "time 7.0 text  Ann Lee " and a count of 3, at first stops right after
    // "text", and the trimming then leaves "Ann Lee".
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t at = 0;
    for (int word = 0; word < count; ++word) {
        while (at < line.size() && blank(line[at])) ++at;
        while (at < line.size() && !blank(line[at])) ++at;
    }
    std::size_t end = line.size();
    while (at < end && blank(line[at])) ++at;
    while (end > at && blank(line[end - 1])) --end;
    return line.substr(at, end - at);
}

}  // namespace

// A failure drops the steps read so far and leaves the reason in error. Text without any step is
// no failure: it gives an empty list.
std::optional<std::vector<ReplayTouch>> ReplayInputSource::Parse(std::string_view text, std::string& error) {
    std::vector<ReplayTouch> touches;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // text.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("line {0}: {1}", number, why);
            return std::nullopt;
        };
        // The text, cancel and key forms are told apart before the token count is checked, since
        // only the point form must have 5 or 6 tokens. A bare text line of 3 tokens passes that
        // check and gets its own message below.
        const bool text = tokens.size() >= 3 && tokens[2] == "text";
        const bool cancel = (tokens.size() == 3 || tokens.size() == 4) && tokens[2] == "cancel";
        const bool key = tokens.size() == 4 && tokens[2] == "key";
        if (!text && !cancel && !key && tokens.size() != 5 && tokens.size() != 6)
            return fail(
                "expected '<frame N|time S> <down|move|up> X Y [finger]', '<frame N|time S> cancel [finger]', "
                "'<frame N|time S> key <back|escape>' or '<frame N|time S> text TEXT'");
        ReplayTouch touch;
        touch.Line = number;
        if (tokens[0] == "frame") {
            touch.At = ReplayTouch::Moment::Frame;
        } else if (tokens[0] == "time") {
            touch.At = ReplayTouch::Moment::Time;
        } else {
            return fail(fmt::format("'{0}' is neither 'frame' nor 'time'", tokens[0]));
        }
        if (!ParseNumber(tokens[1], touch.When) || touch.When < 0) return fail(fmt::format("'{0}' is not a moment", tokens[1]));
        // Frames are counted in whole steps, so "frame 2.5" is refused while "time 2.5" is fine.
        if (touch.At == ReplayTouch::Moment::Frame && touch.When != std::floor(touch.When))
            return fail(fmt::format("frame '{0}' is not a whole number", tokens[1]));
        if (text) {
            // Cut from the line rather than joined from the tokens, which would lose runs of
            // spaces inside the text. Any comment is already gone from the line.
            touch.Text = TextAfterWords(line, 3);
            if (touch.Text.empty()) return fail("a text line needs the text to type");
            touches.push_back(std::move(touch));
            continue;
        }
        if (key) {
            if (tokens[3] == "back")
                touch.Key = SDLK_AC_BACK;
            else if (tokens[3] == "escape")
                touch.Key = SDLK_ESCAPE;
            else
                return fail(fmt::format("'{0}' is not a key a replay can press (back, escape)", tokens[3]));
            // Only the press is stored as a step; Poll adds the release by itself.
            touch.Kind = RawInputKind::KeyDown;
            touches.push_back(touch);
            continue;
        }
        // Negative ids are refused, which also keeps replayed fingers apart from
        // Input::MouseFingerId (-1). A line without a finger token keeps id 0.
        const auto parseFinger = [&](const std::string& token) {
            double finger = 0;
            if (!ParseNumber(token, finger) || finger != std::floor(finger) || finger < 0) return false;
            touch.FingerId = static_cast<std::int64_t>(finger);
            return true;
        };
        if (cancel) {
            touch.Kind = RawInputKind::TouchCancel;
            if (tokens.size() == 4 && !parseFinger(tokens[3])) return fail(fmt::format("finger '{0}' is not a whole number", tokens[3]));
            touches.push_back(touch);
            continue;
        }
        if (tokens[2] == "down") {
            touch.Kind = RawInputKind::TouchDown;
        } else if (tokens[2] == "move") {
            touch.Kind = RawInputKind::TouchMove;
        } else if (tokens[2] == "up") {
            touch.Kind = RawInputKind::TouchUp;
        } else {
            return fail(fmt::format("'{0}' is not down, move, up or cancel", tokens[2]));
        }
        double x = 0, y = 0;
        if (!ParseNumber(tokens[3], x) || !ParseNumber(tokens[4], y)) return fail("the point needs two numbers, X and Y");
        touch.Position = {static_cast<float>(x), static_cast<float>(y)};
        if (tokens.size() == 6 && !parseFinger(tokens[5])) return fail(fmt::format("finger '{0}' is not a whole number", tokens[5]));
        touches.push_back(touch);
    }
    return touches;
}

std::optional<std::vector<ReplayTouch>> ReplayInputSource::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = fmt::format("{0} could not be read", path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto touches = Parse(text.str(), error);
    if (!touches) error = fmt::format("{0}, {1}", path.string(), error);
    return touches;
}

// inner may be null. It is kept as a bare pointer and used in each Poll, so it must outlive this
// source.
ReplayInputSource::ReplayInputSource(std::vector<ReplayTouch> touches, std::function<double()> now, IInputSource* inner,
                                     std::function<glm::vec2(glm::vec2)> screenToWindow)
    : _touches(std::move(touches)), _now(std::move(now)), _inner(inner), _screenToWindow(std::move(screenToWindow)) {}

// The comparisons are "at or after", not "equal", because a step may have waited behind an earlier
// line: "frame 5" after "time 2.0" plays as soon as the time step has, even at frame 120. Without
// a clock a time step never comes due, and neither does anything after it.
bool ReplayInputSource::IsDue(const ReplayTouch& touch) const {
    if (touch.At == ReplayTouch::Moment::Frame) return static_cast<double>(_frame) >= touch.When;
    // The small tolerance lets a clock summed from frame times, which may land a hair under 2.5,
    // still reach "time 2.5".
    return _now && _now() + 1e-9 >= touch.When;
}

void ReplayInputSource::Poll(std::vector<RawInputEvent>& events) {
    if (_inner) _inner->Poll(events);
    // Releases go out before this frame's new steps, so a key pressed in two frames running gives
    // up, then down. They do not depend on steps being left, so a key on the last line is released
    // too.
    for (const KeyCode key : _keysToRelease) events.push_back(RawInputEvent::Keyboard(RawInputKind::KeyUp, key));
    _keysToRelease.clear();
    // Remembered before the loop so that the message below is logged once, in the call that plays
    // the last step. An empty replay is finished from the start and logs nothing.
    const bool wasFinished = Finished();
    while (!Finished() && IsDue(_touches[_next])) {
        const ReplayTouch& touch = _touches[_next++];
        if (touch.IsText()) {
            if (_onText) _onText(touch.Text);
            continue;
        }
        if (touch.Kind == RawInputKind::KeyDown) {
            events.push_back(RawInputEvent::Keyboard(RawInputKind::KeyDown, touch.Key));
            _keysToRelease.push_back(touch.Key);
            continue;
        }
        const glm::vec2 at = _screenToWindow ? _screenToWindow(touch.Position) : touch.Position;
        events.push_back(RawInputEvent::Touch(touch.Kind, touch.FingerId, at));
    }
    if (!wasFinished && Finished()) Log::Info("[Replay] All {0} touches played at frame {1}", _touches.size(), _frame);
    // Raised last, so the first call plays the steps of frame 0.
    ++_frame;
}

}  // namespace Engine
