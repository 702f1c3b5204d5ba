/*
 * Moves, turns and measures scene nodes, and samples curve points for paths. The setters read a
 * whole vector, change part of it and write it back through the node. Names without Local work on
 * Position() and Rotation(), the others on the values relative to the parent.
 */
#include "Toolkit/Extensions/Components/TransformExtensions.h"

#include "Toolkit/Extensions/Values/QuaternionExtension.h"
#include "Toolkit/Extensions/Values/VectorExtensions.h"

#include <cmath>
#include <stdexcept>

namespace Toolkit {
inline namespace TransformExtensions {

glm::vec3 Position(const Engine::Component& component) { return component.Node().Position(); }

// The Toolkit:: prefix is needed: an unqualified SetX would find the node overloads of this
// namespace first and never reach the vector helper.
void SetX(Engine::SceneNode& transform, float newX) { transform.SetPosition(Toolkit::SetX(transform.Position(), newX)); }
void SetY(Engine::SceneNode& transform, float offset) { transform.SetPosition(Toolkit::SetY(transform.Position(), offset)); }
void AddY(Engine::SceneNode& transform, float offset) { transform.SetPosition(Toolkit::AddY(transform.Position(), offset)); }
void AddPositionVector(Engine::SceneNode& transform, const glm::vec3& vector) { transform.SetPosition(transform.Position() + vector); }

void SetLocalX(Engine::SceneNode& transform, float value) { transform.SetLocalPosition(Toolkit::SetX(transform.LocalPosition(), value)); }
void SetLocalY(Engine::SceneNode& transform, float value) { transform.SetLocalPosition(Toolkit::SetY(transform.LocalPosition(), value)); }
void SetLocalZ(Engine::SceneNode& transform, float value) { transform.SetLocalPosition(Toolkit::SetZ(transform.LocalPosition(), value)); }
void SetLocalScaleY(Engine::SceneNode& transform, float newY) { transform.SetLocalScale(Toolkit::SetY(transform.LocalScale(), newY)); }

glm::quat RotationY(const Engine::SceneNode& transform) { return QuaternionDetail::KeepAxis(transform.Rotation(), 1); }

float DistanceToTarget(const Engine::SceneNode& transform, const Engine::SceneNode& target) {
    return glm::distance(transform.Position(), target.Position());
}
float DistanceToTarget(const Engine::SceneNode& transform, const Engine::Component& target) {
    return DistanceToTarget(transform, target.Node());
}
float DistanceToTarget(const Engine::SceneNode& transform, const glm::vec3& target) { return glm::distance(transform.Position(), target); }

void RotationToMoveDirection(Engine::SceneNode& transform, const glm::vec3& moveVector, float speed) {
    const float targetLength = glm::length(moveVector);
    // Written as a negation so that a NaN length also returns, before the division below.
    if (!(targetLength > 1e-6f)) return;
    const glm::vec3 forward = transform.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 from = glm::normalize(forward);
    const glm::vec3 to = moveVector / targetLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    glm::vec3 turned = to;
    if (angle > speed && angle > 1e-6f) {
        // Turn within the plane of both directions (any plane across them when they are opposite).
        glm::vec3 axis = glm::cross(from, to);
        if (glm::length(axis) < 1e-6f) axis = std::abs(from.y) < 0.9999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        // A negative speed counts as 0, so the node does not turn away from the target.
        turned = glm::angleAxis(std::max(speed, 0.0f), glm::normalize(axis)) * from;
    }
    transform.SetRotation(LookRotation(turned));
}

// Direct children only, as pointers the caller does not own. The list is a snapshot, unaffected by
// later changes to the hierarchy.
std::vector<Engine::SceneNode*> GetAllChild(const Engine::SceneNode& parent) {
    std::vector<Engine::SceneNode*> children;
    for (const auto& child : parent.Children()) children.push_back(child.get());
    return children;
}

void ResetLocal(Engine::SceneNode& transform) {
    transform.SetLocalPosition(glm::vec3(0.0f));
    // The quaternion constructor takes w first, so this is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

std::vector<glm::vec3> GetQuadraticBezierPoints(const glm::vec3& startPoint, const glm::vec3& endPoint, float curveHeight, float range) {
    if (!(range >= 0.0f)) throw std::invalid_argument("GetQuadraticBezierPoints: range must not be negative");
    // Range sets the number of points, not the part of the curve covered: 0.25 gives 25 points
    // from start to end, and 0 gives an empty list.
    const auto count = static_cast<std::size_t>(std::ceil(static_cast<double>(range) * 100.0));
    std::vector<glm::vec3> points;
    points.reserve(count);
    // The curve does not reach the control point: at t = 0.5 it is curveHeight / 2 above the
    // midpoint of the straight line.
    const glm::vec3 control = startPoint + (endPoint - startPoint) * 0.5f + glm::vec3(0.0f, curveHeight, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Indices, not a summed float step, so the last point is exactly t = 1.
        if (i + 1 == count) {
            points.push_back(endPoint);
            break;
        }
        // A single point has already left the loop as endPoint, so count - 1 is at least 1 here.
        // With 25 points, i = 12 gives t = 0.5.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float u = 1.0f - t;
        points.push_back(u * u * startPoint + 2.0f * t * u * control + t * t * endPoint);
    }
    return points;
}

}  // namespace TransformExtensions
}  // namespace Toolkit
