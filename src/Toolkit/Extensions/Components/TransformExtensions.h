#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"
#include "Toolkit/Extensions/Collections/CollectionsExtensions.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <ranges>
#include <vector>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::TransformExtensions::X. A node is its own transform.
inline namespace TransformExtensions {

glm::vec3 Position(const Engine::Component& component);
void SetX(Engine::SceneNode& transform, float newX);  // world position
void SetY(Engine::SceneNode& transform, float offset);
void AddY(Engine::SceneNode& transform, float offset);
void AddPositionVector(Engine::SceneNode& transform, const glm::vec3& vector);
void SetLocalX(Engine::SceneNode& transform, float value);
void SetLocalY(Engine::SceneNode& transform, float value);
void SetLocalZ(Engine::SceneNode& transform, float value);
void SetLocalScaleY(Engine::SceneNode& transform, float newY);
// The world rotation kept to its turn about y, as a unit quaternion.
glm::quat RotationY(const Engine::SceneNode& transform);
float DistanceToTarget(const Engine::SceneNode& transform, const Engine::SceneNode& target);
float DistanceToTarget(const Engine::SceneNode& transform, const Engine::Component& target);
float DistanceToTarget(const Engine::SceneNode& transform, const glm::vec3& target);
// Turns the forward towards moveVector by at most speed radians, then looks along the result.
// A zero moveVector leaves the rotation as it is.
void RotationToMoveDirection(Engine::SceneNode& transform, const glm::vec3& moveVector, float speed);
std::vector<Engine::SceneNode*> GetAllChild(const Engine::SceneNode& parent);
void ResetLocal(Engine::SceneNode& transform);

// The nearest other live node of `from` (by world position; the first listed wins a tie).
// False with closest empty when there is none.
template <std::ranges::input_range R>
requires std::convertible_to<std::ranges::range_reference_t<const R&>, Engine::Ref<Engine::SceneNode>>
bool TryGetClosest(const Engine::SceneNode& transform, const R& from, Engine::Ref<Engine::SceneNode>& closest) {
    closest.Reset();
    if (IsEmpty(from)) return false;
    std::vector<Engine::Ref<Engine::SceneNode>> candidates;
    for (const auto& item : from) {
        const Engine::Ref<Engine::SceneNode> node(item);
        if (node && node.Get() != &transform) candidates.push_back(node);
    }
    const glm::vec3 origin = transform.Position();
    float best = 0.0f;
    for (const Engine::Ref<Engine::SceneNode>& candidate : Except(candidates, Engine::Ref<Engine::SceneNode>())) {
        const glm::vec3 offset = candidate->Position() - origin;
        const float squared = glm::dot(offset, offset);
        if (!closest || squared < best) {
            closest = candidate;
            best = squared;
        }
    }
    return static_cast<bool>(closest);
}

// ceil(range * 100) points of the arc from startPoint to endPoint through the midpoint raised by
// curveHeight, evenly spaced, the first at startPoint and the last exactly at endPoint (a single
// point is endPoint). A negative or not-a-number range throws std::invalid_argument.
std::vector<glm::vec3> GetQuadraticBezierPoints(const glm::vec3& startPoint, const glm::vec3& endPoint, float curveHeight, float range);

}  // namespace TransformExtensions
}  // namespace Toolkit
