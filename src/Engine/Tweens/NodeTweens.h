#pragma once
#include "Engine/Tweens/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class SceneNode;

enum class RotateMode {
    Fast,          // the shortest way to the end rotation
    LocalAxisAdd,  // turns by the given angles about the node's own axes, from where it is
};

// Shortcuts over scene nodes. Each targets the node (TweenManager::KillTarget(&node)) and is
// linked to its life: once the node is destroyed the tween stops without touching it.
namespace Tweens {

Tween Move(SceneNode& node, const glm::vec3& endValue, float duration);  // world position
Tween LocalMove(SceneNode& node, const glm::vec3& endValue, float duration);
Tween Scale(SceneNode& node, const glm::vec3& endValue, float duration);  // local scale
Tween Scale(SceneNode& node, float endValue, float duration);
Tween Rotate(SceneNode& node, const glm::quat& endValue, float duration);  // world rotation
Tween Rotate(SceneNode& node, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(SceneNode& node, const glm::quat& endValue, float duration);
Tween LocalRotate(SceneNode& node, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Shakes around the value at the start and ends exactly on it. strength: the largest offset
// per axis; vibrato: moves per second; randomness: degrees a move may turn away from going
// straight back (0..180); fadeOut: the offsets shrink to nothing by the end.
Tween ShakePosition(SceneNode& node, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);  // local position
Tween ShakePosition(SceneNode& node, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool snapping = false,
                    bool fadeOut = true);
Tween ShakeScale(SceneNode& node, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeScale(SceneNode& node, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool fadeOut = true);

// Kicks towards punch and springs back, vibrato times, ending on the start value. elasticity
// 0..1: how far it swings past the start on the way back.
Tween PunchPosition(SceneNode& node, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);  // local position
Tween PunchScale(SceneNode& node, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace Tweens
}  // namespace Engine
