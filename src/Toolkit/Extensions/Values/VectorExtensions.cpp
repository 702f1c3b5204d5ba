/*
 * Holds the vector functions that the header only declares: angles, path lengths, projections,
 * random draws and tests for NaN and infinity. The templates AngleBetween and PathLength each
 * serve the 2- and 3-component overloads.
 */
#include "Toolkit/Extensions/Values/VectorExtensions.h"

#include "Engine/Core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Toolkit {
inline namespace VectorExtensions {

namespace {

constexpr float RadiansToDegrees = 57.29578f;

template <class V>
float AngleBetween(const V& from, const V& to) {
    const float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would give NaN.
    return std::acos(std::clamp(glm::dot(from, to) / d, -1.0f, 1.0f)) * RadiansToDegrees;
}

template <class V>
float PathLength(std::span<const V> path) {
    float length = 0.0f;
    // Starting at 1 gives an empty or one-point path the length 0.
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

}  // namespace

glm::vec2 Abs(glm::vec2 v) { return glm::abs(v); }
float Angle(glm::vec2 from, glm::vec2 to) { return AngleBetween(from, to); }
float GetLength(std::span<const glm::vec2> path) { return PathLength(path); }
bool HasNaN(glm::vec2 v) { return std::isnan(v.x) || std::isnan(v.y); }

// Signed overflow is undefined while unsigned arithmetic wraps, and the low 32 bits are the same
// either way: (-2, 3) still gives -6.
int ToIntNoSqrMagnitude(glm::ivec2 v) { return static_cast<int>(static_cast<std::uint32_t>(v.x) * static_cast<std::uint32_t>(v.y)); }

int RandomRange(glm::ivec2 v) { return Engine::Random::Range(v.x, v.y); }
float RandomRange(glm::vec2 v) { return Engine::Random::Range(v.x, v.y); }

glm::vec3 Abs(glm::vec3 v) { return glm::abs(v); }
float Angle(glm::vec3 from, glm::vec3 to) { return AngleBetween(from, to); }

glm::vec3 Project(glm::vec3 vector, glm::vec3 normal) {
    const float squared = glm::dot(normal, normal);
    // denorm_min is the smallest positive float, so only a squared length of 0 is below it. normal
    // need not be a unit vector, as dividing by its squared length cancels its scale.
    if (squared < std::numeric_limits<float>::denorm_min()) return glm::vec3(0.0f);
    return normal * glm::dot(vector, normal) / squared;
}

glm::vec3 ProjectOnPlane(glm::vec3 vector, glm::vec3 normal) {
    const float squared = glm::dot(normal, normal);
    if (squared < std::numeric_limits<float>::denorm_min()) return vector;
    return vector - normal * glm::dot(vector, normal) / squared;
}

float GetLength(std::span<const glm::vec3> path) { return PathLength(path); }
bool HasNaN(glm::vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
bool HasInfinity(glm::vec3 v) { return std::isinf(v.x) || std::isinf(v.y) || std::isinf(v.z); }
bool HasNaNOrInfinity(glm::vec3 v) { return HasNaN(v) || HasInfinity(v); }

glm::vec4 Abs(glm::vec4 v) { return glm::abs(v); }
bool HasNaN(glm::vec4 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isnan(v.w); }

}  // namespace VectorExtensions
}  // namespace Toolkit
