#pragma once
#include "Engine/Tweens/Ease.h"
#include "Engine/Tweens/Sequence.h"
#include "Engine/Tweens/Tween.h"

#include <glm/glm.hpp>

#include <locale>
#include <optional>
#include <string>

namespace Engine {
class SceneNode;
class Text;
}  // namespace Engine

namespace Toolkit {

// How TweenText fills the part of the text not yet revealed.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

// Reachable as Toolkit::X and as Toolkit::TweenExtensions::X. Every shortcut targets its node or
// text component and stops quietly when that goes away.
inline namespace TweenExtensions {

// x and z ease out-quad, y eases in-quart, over one duration. The handle is one sequence of the
// three, so awaiting or killing it covers every axis.
Engine::Sequence TweenMoveArc(Engine::SceneNode& transform, const glm::vec3& position, float duration);
Engine::Sequence TweenLocalMoveArc(Engine::SceneNode& transform, const glm::vec3& position, float duration);
// x and y only, each at speed units per second (so each axis takes its own time); z stays.
Engine::Sequence TweenMoveArcBySpeed2D(Engine::SceneNode& transform, const glm::vec3& position, float speed);

// Empties the text at once, then reveals endValue over the duration (rich-text tags count as no
// width when richTextEnabled); the rest shows scramble characters. A null endValue warns and
// reveals nothing. Killed before it completes, the tween puts back the text it found.
Engine::Sequence TweenText(Engine::Text& target, std::optional<std::string> endValue, float duration, bool richTextEnabled = true,
                           ScrambleMode scrambleMode = ScrambleMode::None, const std::string& scrambleChars = {});

// Counts from fromValue to endValue, writing prefix, number and endfix on every update (not before
// the first). With separators the number is grouped by the culture, or by "," when none is given.
Engine::Tween TweenCounter(Engine::Text& target, int fromValue, int endValue, float duration, std::string prefix = {},
                           std::string endfix = {}, bool addThousandsSeparator = false, std::optional<std::locale> culture = std::nullopt);

// Turns about the vertical axis only, to face the target's flat direction; a target straight
// above or below (no flat direction) turns the node to identity.
Engine::Tween TweenLookY(Engine::SceneNode& transform, const glm::vec3& target, float duration);
Engine::Tween TweenLookY(Engine::SceneNode& transform, const Engine::SceneNode& target, float duration);

// Scale shakes: 10 vibrations, randomness 90, fading out.
Engine::Tween ShakeStandard(Engine::SceneNode& transform);  // 2 s, strength 0.015, linear
Engine::Tween Shake(Engine::SceneNode& transform, float strength, float duration, Engine::Ease ease);

}  // namespace TweenExtensions
}  // namespace Toolkit
