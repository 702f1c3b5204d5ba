#pragma once
#include "Engine/Input/IInputSource.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One timed step of a replay: at a frame (counted from the first frame, 0) or at a time (seconds of
// unscaled time since start), a finger goes down, moves or goes up at a point in screen pixels, or
// is cancelled (as the platform does when the window loses focus), a key is pressed (down, and up
// the next frame), or text is typed (as the platform's text input, for the focused text field).
struct ReplayTouch {
    enum class Moment { Frame, Time };
    Moment At = Moment::Frame;
    double When = 0;
    RawInputKind Kind = RawInputKind::TouchDown;
    glm::vec2 Position{0.0f};
    std::int64_t FingerId = 0;
    KeyCode Key = 0;   // a key line's key; then Kind is KeyDown and Position means nothing
    std::string Text;  // a typed line's text (never empty); then Kind and Position mean nothing
    int Line = 0;      // in the replay file, for the log

    bool IsText() const { return !Text.empty(); }
};

// A scripted run of the real application. The replay text has one step per line:
//   frame 120 down 540 1560
//   time 2.5 up 540 1560 [finger]
//   time 3.0 cancel [finger]
//   time 4.0 key back            (back, the phone's back key, or escape)
//   time 7.0 text Ann Lee
// A text line types the rest of the line, spaces inside kept (so it cannot hold a "#"). "#" starts
// a comment; blank lines are skipped. Steps play in file order, each once its moment has come (a
// later line never plays before an earlier one). Another source's events (the window's) pass
// through first.
class ReplayInputSource final : public IInputSource {
public:
    // Nullopt, with "line N: ..." in error, for a bad line.
    static std::optional<std::vector<ReplayTouch>> Parse(std::string_view text, std::string& error);
    static std::optional<std::vector<ReplayTouch>> Load(const std::filesystem::path& path, std::string& error);

    // now: the unscaled seconds since start. screenToWindow: screen pixels to the window pixels that
    // input events carry (identity when empty).
    ReplayInputSource(std::vector<ReplayTouch> touches, std::function<double()> now, IInputSource* inner = nullptr,
                      std::function<glm::vec2(glm::vec2)> screenToWindow = {});

    void Poll(std::vector<RawInputEvent>& events) override;
    // Where typed text goes (as the window's text input does); without one, text lines are dropped.
    void SetTextInputCallback(std::function<void(const std::string&)> callback) { _onText = std::move(callback); }

    bool Finished() const { return _next >= _touches.size(); }
    long long FramesPolled() const { return _frame; }

private:
    bool IsDue(const ReplayTouch& touch) const;

    std::vector<ReplayTouch> _touches;
    std::function<double()> _now;
    IInputSource* _inner;
    std::function<glm::vec2(glm::vec2)> _screenToWindow;
    std::function<void(const std::string&)> _onText;
    std::vector<KeyCode> _keysToRelease;  // pressed last frame
    std::size_t _next = 0;
    long long _frame = 0;
};

}  // namespace Engine
