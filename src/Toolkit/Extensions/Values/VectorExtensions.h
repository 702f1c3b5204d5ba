#pragma once
#include <glm/glm.hpp>

#include <ranges>
#include <span>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::VectorExtensions::X (the 2-, 3- and 4-component float
// vectors and the integer pair). Angles are in degrees.
inline namespace VectorExtensions {

// 2 components
constexpr glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
constexpr glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }
constexpr glm::vec2 SetY(glm::vec2 v, float newY) { return {v.x, newY}; }
constexpr glm::vec2 WithInversedX(glm::vec2 v) { return {-v.x, v.y}; }
constexpr glm::vec2 WithInversedY(glm::vec2 v) { return {v.x, -v.y}; }
constexpr glm::vec2 Inverted(glm::vec2 v) { return {v.y, v.x}; }
glm::vec2 Abs(glm::vec2 v);
constexpr glm::vec3 To3(glm::vec2 v, float z = 0.0f) { return {v.x, v.y, z}; }
// The 2D point laid on the horizontal plane: (x, 0, y).
constexpr glm::vec3 ToPlaneY(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
// Unsigned; 0 when either vector is (nearly) zero.
float Angle(glm::vec2 from, glm::vec2 to);
float GetLength(std::span<const glm::vec2> path);
bool HasNaN(glm::vec2 v);
// x * y, wrapping like 32-bit arithmetic.
int ToIntNoSqrMagnitude(glm::ivec2 v);
constexpr int Min(glm::ivec2 v) { return v.x; }
constexpr int Max(glm::ivec2 v) { return v.y; }
// An integer draw over [x, y) and a float draw over [x, y].
int RandomRange(glm::ivec2 v);
float RandomRange(glm::vec2 v);

// 3 components
constexpr glm::vec3 SetX(glm::vec3 v, float value) { return {value, v.y, v.z}; }
constexpr glm::vec3 SetY(glm::vec3 v, float value) { return {v.x, value, v.z}; }
constexpr glm::vec3 SetZ(glm::vec3 v, float value) { return {v.x, v.y, value}; }
constexpr glm::vec3 AddX(glm::vec3 v, float value) { return {v.x + value, v.y, v.z}; }
constexpr glm::vec3 AddY(glm::vec3 v, float value) { return {v.x, v.y + value, v.z}; }
constexpr glm::vec3 AddZ(glm::vec3 v, float value) { return {v.x, v.y, v.z + value}; }
constexpr glm::vec3 WithInversedX(glm::vec3 v) { return {-v.x, v.y, v.z}; }
constexpr glm::vec3 WithInversedY(glm::vec3 v) { return {v.x, -v.y, v.z}; }
constexpr glm::vec3 WithInversedZ(glm::vec3 v) { return {v.x, v.y, -v.z}; }
constexpr glm::vec2 To2(glm::vec3 v) { return {v.x, v.y}; }
constexpr glm::vec3 ToPlaneX(glm::vec3 v) { return {0.0f, v.y, v.z}; }
constexpr glm::vec3 ToPlaneY(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
constexpr glm::vec3 ToPlaneZ(glm::vec3 v) { return {v.x, v.y, 0.0f}; }
glm::vec3 Abs(glm::vec3 v);
float Angle(glm::vec3 from, glm::vec3 to);
// The part of vector along normal; zero for a zero normal.
glm::vec3 Project(glm::vec3 vector, glm::vec3 normal);
// vector less its part along normal; vector itself for a zero normal.
glm::vec3 ProjectOnPlane(glm::vec3 vector, glm::vec3 normal);
float GetLength(std::span<const glm::vec3> path);
bool HasNaN(glm::vec3 v);
bool HasInfinity(glm::vec3 v);
bool HasNaNOrInfinity(glm::vec3 v);

// The mean of the points; zero for none.
template <std::ranges::input_range R>
glm::vec3 GetCenter(const R& points) {
    glm::vec3 sum{0.0f};
    int count = 0;
    for (const glm::vec3& point : points) {
        sum += point;
        ++count;
    }
    return count == 0 ? glm::vec3(0.0f) : sum / static_cast<float>(count);
}

// 4 components
glm::vec4 Abs(glm::vec4 v);
bool HasNaN(glm::vec4 v);

}  // namespace VectorExtensions
}  // namespace Toolkit
