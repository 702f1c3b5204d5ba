/*
 * Builds tweens that move, turn and shake scene nodes and that write into text components. The arc
 * moves make one tween per axis and join them in a sequence bound to the node by OnNode, so a
 * single handle governs the axes. The text tweens keep their progress in shared state, because
 * their callbacks run after the function that made them has returned, and they look the component
 * up through a reference at each step. The look and shake shortcuts work out their arguments at
 * the call and leave the rest to the tween library.
 */
#include "Toolkit/Extensions/TweenExtensions.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Text.h"
#include "Toolkit/Extensions/Values/QuaternionExtension.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Toolkit {
inline namespace TweenExtensions {

namespace {

enum class Space { World, Local };

glm::vec3 Read(const Engine::SceneNode& node, Space space) { return space == Space::World ? node.Position() : node.LocalPosition(); }

void Write(Engine::SceneNode& node, Space space, const glm::vec3& value) {
    if (space == Space::World)
        node.SetPosition(value);
    else
        node.SetLocalPosition(value);
}

// One axis of the position; the other two are read back at every step, so axis tweens compose.
Engine::Tween AxisTween(Engine::SceneNode& node, Space space, int axis, float endValue, float duration, Engine::Ease ease) {
    // Both lambdas keep this bare pointer and do not test it, so the tween relies on the link
    // OnNode puts on the enclosing sequence to stop it when the node goes away.
    Engine::SceneNode* n = &node;
    return Engine::Tweens::To([n, space, axis] { return Read(*n, space)[axis]; },
                              [n, space, axis](const float& value) {
                                  glm::vec3 position = Read(*n, space);
                                  position[axis] = value;
                                  Write(*n, space, position);
                              },
                              endValue, duration)
        .SetEase(ease);
}

Engine::Sequence OnNode(Engine::Sequence sequence, Engine::SceneNode& node) {
    sequence.SetTarget(&node).SetLink(node);
    return sequence;
}

Engine::Sequence Arc(Engine::SceneNode& node, Space space, const glm::vec3& position, float duration) {
    Engine::Sequence arc = Engine::Tweens::NewSequence();
    // The three tweens run side by side and only their easings bend the path. Halfway through the
    // time out-quad has covered 0.75 of its distance and in-quart 0.0625, so a move from (0, 0, 0)
    // to (8, 16, 0) passes through (6, 1, 0).
    arc.Append(AxisTween(node, space, 0, position.x, duration, Engine::Ease::OutQuad))
        .Join(AxisTween(node, space, 2, position.z, duration, Engine::Ease::OutQuad))
        .Join(AxisTween(node, space, 1, position.y, duration, Engine::Ease::InQuart));
    return OnNode(arc, node);
}

// A text cut into pieces: rich-text tags (no width) and characters (a UTF-8 sequence each).
struct Piece {
    std::string Text;
    bool Tag = false;
};

// Joining the pieces in order gives the input back unchanged. With rich text on, "<b>Hi</b>"
// becomes a tag, "H", "i" and a tag, so two pieces have width; with it off, each of the nine
// characters is a piece.
std::vector<Piece> Pieces(const std::string& text, bool richText) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            // Whatever stands between "<" and the next ">" counts as a tag, without a look at its
            // name. A "<" that is never closed falls through and is kept as an ordinary character.
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                pieces.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // UTF-8 continuation bytes have the top bits 10, so they are taken along with their lead
        // byte; cutting between them would show a broken character during the reveal.
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        pieces.push_back({text.substr(i, length), false});
        i += length;
    }
    return pieces;
}

// An empty result means the hidden part is not filled at all, so Custom with no characters behaves
// like None.
std::string ScrambleSet(ScrambleMode mode, const std::string& custom) {
    switch (mode) {
        case ScrambleMode::None: return {};
        case ScrambleMode::All: return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
        case ScrambleMode::Numerals: return "0123456789";
        case ScrambleMode::Custom: return custom;
    }
    return {};
}

// The culture's own grouping and separator apply when one is given; otherwise commas are placed by
// hand.
std::string Grouped(int value, const std::optional<std::locale>& culture) {
    if (culture) return fmt::format(*culture, "{:L}", value);
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart in 32
    // bits.
    const std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left. For 1234567 that is before
        // index 1 (six left) and index 4 (three left), giving 1,234,567; the i > 0 test prevents a
        // leading comma for 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

glm::quat FlatLook(const Engine::SceneNode& node, const glm::vec3& target) {
    const glm::vec3 from = node.Position();
    const glm::vec3 flat(target.x - from.x, 0.0f, target.z - from.z);
    // The length is squared, so this catches flat distances below 0.00001, where there is no
    // usable direction to look along.
    if (glm::dot(flat, flat) < 1e-10f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return LookRotation(flat);
}

}  // namespace

Engine::Sequence TweenMoveArc(Engine::SceneNode& transform, const glm::vec3& position, float duration) {
    return Arc(transform, Space::World, position, duration);
}

Engine::Sequence TweenLocalMoveArc(Engine::SceneNode& transform, const glm::vec3& position, float duration) {
    return Arc(transform, Space::Local, position, duration);
}

Engine::Sequence TweenMoveArcBySpeed2D(Engine::SceneNode& transform, const glm::vec3& position, float speed) {
    // Times are derived from the position at the call, not at the first step. Moving 6 units in x
    // and 3 in y at speed 3 takes 2 s and 1 s, so y arrives first.
    const glm::vec3 from = transform.Position();
    // A speed of 0 or less gives no finite time; the tween library turns that into 0 s and logs it.
    const float xTime = std::abs(position.x - from.x) / speed;
    const float yTime = std::abs(position.y - from.y) / speed;
    Engine::Sequence arc = Engine::Tweens::NewSequence();
    arc.Append(AxisTween(transform, Space::World, 0, position.x, xTime, Engine::Ease::OutQuad))
        .Join(AxisTween(transform, Space::World, 1, position.y, yTime, Engine::Ease::InQuart));
    return OnNode(arc, transform);
}

Engine::Sequence TweenText(Engine::Text& target, std::optional<std::string> endValue, float duration, bool richTextEnabled,
                           ScrambleMode scrambleMode, const std::string& scrambleChars) {
    // Must be read before the text is emptied on the next line, since the kill callback restores
    // this copy.
    const std::string original = target.GetText();
    target.SetText(std::string());
    if (!endValue) {
        Engine::Log::Warning("You can't pass a NULL string to TweenText: an empty string will be used instead to avoid errors");
        endValue = std::string();
    }
    struct Reveal {
        std::vector<Piece> Pieces;
        int Visible = 0;
        std::string Scramble;
        std::uint32_t State = 1;
        float Progress = 0.0f;
        bool Completed = false;
    };
    // Shared by the getter, the setter and both callbacks, which keep it alive for as long as one
    // of them exists.
    auto reveal = std::make_shared<Reveal>();
    reveal->Pieces = Pieces(*endValue, richTextEnabled);
    for (const Piece& piece : reveal->Pieces) reveal->Visible += piece.Tag ? 0 : 1;
    reveal->Scramble = ScrambleSet(scrambleMode, scrambleChars);
    reveal->State = Engine::Tweens::Manager().NextSeed() | 1u;

    const Engine::Ref<Engine::Text> text(target);
    Engine::Tween body = Engine::Tweens::To([reveal] { return reveal->Progress; },
                                            [reveal, text](const float& progress) {
                                                // Stored before the check on the component, so the
                                                // getter keeps reporting the current progress even
                                                // when the text is gone.
                                                reveal->Progress = progress;
                                                Engine::Text* alive = text.Get();
                                                if (!alive) return;
                                                // Rounded to the nearest count, halves upward: with
                                                // 5 visible characters, progress 0.5 gives 2.5 and
                                                // shows 3. At progress 1 the count equals Visible
                                                // and the whole text is written.
                                                const int shown = static_cast<int>(std::lround(progress * reveal->Visible));
                                                std::string written;
                                                int visible = 0;
                                                for (const Piece& piece : reveal->Pieces) {
                                                    // Only a character can end the loop, so tags ahead
                                                    // of the next hidden character are still written,
                                                    // and so are closing tags once everything is shown.
                                                    if (!piece.Tag && visible >= shown) break;
                                                    written += piece.Text;
                                                    visible += piece.Tag ? 0 : 1;
                                                }
                                                if (!reveal->Scramble.empty()) {
                                                    // One filler for each hidden character keeps the
                                                    // visible count constant during the reveal.
                                                    for (int i = shown; i < reveal->Visible; ++i) {
                                                        // A linear congruential step; unsigned overflow
                                                        // wraps by definition. The state carries over
                                                        // between updates, so the filler keeps changing. The
                                                        // low bits of such a generator repeat quickly, hence
                                                        // the shift before the remainder.
                                                        reveal->State = reveal->State * 1664525u + 1013904223u;
                                                        written += reveal->Scramble[(reveal->State >> 8) % reveal->Scramble.size()];
                                                    }
                                                }
                                                alive->SetText(std::move(written));
                                            },
                                            1.0f, duration)
                             .SetEase(Engine::Ease::Linear);
    // Lets a kill that follows completion leave the finished text in place.
    body.OnComplete([reveal] { reveal->Completed = true; });
    // A text cut off half revealed (or half scrambled) would stay that way; put back what was there.
    body.OnKill([reveal, text, original] {
        if (reveal->Completed) return;
        if (Engine::Text* alive = text.Get()) alive->SetText(original);
    });
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Append(body);
    sequence.SetTarget(&target).SetLink(target);
    return sequence;
}

Engine::Tween TweenCounter(Engine::Text& target, int fromValue, int endValue, float duration, std::string prefix, std::string endfix,
                           bool addThousandsSeparator, std::optional<std::locale> culture) {
    // The tween reads its start value from here, so counting begins at fromValue whatever the text
    // currently shows.
    auto counted = std::make_shared<int>(fromValue);
    const Engine::Ref<Engine::Text> text(target);
    return Engine::Tweens::To([counted] { return *counted; },
                              [counted, text, prefix = std::move(prefix), endfix = std::move(endfix), addThousandsSeparator,
                               culture = std::move(culture)](const int& value) {
                                  *counted = value;
                                  Engine::Text* alive = text.Get();
                                  if (!alive) return;
                                  // The culture matters only when separators are on; otherwise the
                                  // digits are written plainly.
                                  const std::string number = addThousandsSeparator ? Grouped(value, culture) : std::to_string(value);
                                  alive->SetText(prefix + number + endfix);
                              },
                              endValue, duration)
        .SetTarget(&target)
        .SetLink(target);
}

// The rotation is worked out once, from where the node stands at the call; a target or node that
// moves later does not change it.
Engine::Tween TweenLookY(Engine::SceneNode& transform, const glm::vec3& target, float duration) {
    return Engine::Tweens::Rotate(transform, FlatLook(transform, target), duration);
}

Engine::Tween TweenLookY(Engine::SceneNode& transform, const Engine::SceneNode& target, float duration) {
    return TweenLookY(transform, target.Position(), duration);
}

Engine::Tween ShakeStandard(Engine::SceneNode& transform) {
    return Engine::Tweens::ShakeScale(transform, 2.0f, glm::vec3(0.015f), 10, 90.0f, true).SetEase(Engine::Ease::Linear);
}

Engine::Tween Shake(Engine::SceneNode& transform, float strength, float duration, Engine::Ease ease) {
    // ShakeScale takes the duration before the strength, the reverse of this function's order.
    return Engine::Tweens::ShakeScale(transform, duration, glm::vec3(strength), 10, 90.0f, true).SetEase(ease);
}

}  // namespace TweenExtensions
}  // namespace Toolkit
