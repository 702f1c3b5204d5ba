/*
 * Checks the toolkit's vector, quaternion, curve, camera-fitting, scene, UI and animation helpers.
 * Pure functions are covered by one table: a lambda turns its result into text with the Show
 * overloads, and a single parameterised test compares that text with the expected string. Helpers
 * that need live objects run on a fixture which owns a fresh runtime and scene for each test.
 * Those tests build nodes, call the helper and, where behaviour unfolds over time, step the
 * runtime before checking again.
 */
#include "Toolkit/Components/CameraConstantWidth.h"
#include "Toolkit/Extensions/Components/AnimatorExtensions.h"
#include "Toolkit/Extensions/Components/CanvasExtensions.h"
#include "Toolkit/Extensions/Components/RectTransformExtensions.h"
#include "Toolkit/Extensions/Components/TransformExtensions.h"
#include "Toolkit/Extensions/Values/QuaternionExtension.h"
#include "Toolkit/Extensions/Values/VectorExtensions.h"

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Mechanics/FieldResizing/CameraResizer.h"

#include <gtest/gtest.h>

#include "Toolkit/ToolkitCase.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <list>
#include <vector>

using namespace Toolkit;

namespace {

// The addition folds only an exact negative zero. A tiny negative such as -0.0001 still prints as
// -0.000, so an expected string has to allow for the sign of rounding noise.
std::string Show(float v) { return fmt::format("{:.3f}", v + 0.0f); }  // + 0 folds -0 into 0
std::string Show(glm::vec2 v) { return Show(v.x) + " " + Show(v.y); }
std::string Show(glm::vec3 v) { return Show(v.x) + " " + Show(v.y) + " " + Show(v.z); }
std::string Show(glm::vec4 v) { return Show(v.x) + " " + Show(v.y) + " " + Show(v.z) + " " + Show(v.w); }
// A quaternion with its length, which must be 1.
std::string Show(glm::quat q) { return fmt::format("{} {} {} {} |{}|", Show(q.x), Show(q.y), Show(q.z), Show(q.w), Show(glm::length(q))); }

// Where the rotation sends world forward.
std::string Facing(glm::quat q) { return Show(q * glm::vec3(0, 0, 1)); }

// Summarises an arc of height 1 from x 0 to x 2 as its point count plus first, middle and last
// points. The middle is index size / 2: with 100 points that is index 50 of 0 to 99, so x is 2 *
// 50 / 99 = 1.010, while 101 points hit the exact middle at 1.000. The empty case returns early
// because front and back are undefined on an empty vector.
std::string Bezier(float range) {
    const glm::vec3 start(0, 0, 0), end(2, 0, 0);
    const std::vector<glm::vec3> points = GetQuadraticBezierPoints(start, end, 1.0f, range);
    if (points.empty()) return "0";
    return fmt::format("{} first {} mid {} last {}", points.size(), Show(points.front()), Show(points[points.size() / 2]),
                       Show(points.back()));
}

// NaN is unequal even to itself, so comparing printed text or the Bool of a check is what makes
// these cases testable with EXPECT_EQ.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
// Reference resolution with aspect 1080 / 1920 = 0.5625. At weight 0 the width is kept, so aspect
// 0.75 turns size 5 into 5 * 0.5625 / 0.75 = 3.75. Weight 1 keeps the height, and weights outside
// 0 to 1 give the same results as the nearer end. A field of view scales through its half-angle
// tangent: 60 degrees at aspect 1.125 becomes 2 * atan(tan 30 * 0.5) = 32.204.
const glm::vec2 Portrait(1080, 1920);

class VectorHelpers : public ::testing::TestWithParam<ToolkitCase> {};

// The lambda runs here and not while the table is built, so a case that touches shared state, such
// as the scripted random values, does so only during its own test.
TEST_P(VectorHelpers, GiveTheExpectedResult) { EXPECT_EQ(GetParam().Actual(), GetParam().Expected); }

const ToolkitCase VectorCases[] = {
    {"V2_With",
     [] {
         return Show(WithX({1, 2}, 5)) + " " + Show(WithY({1, 2}, 5)) + " " + Show(SetY(glm::vec2(1, 2), 7));
     },
     "5.000 2.000 1.000 5.000 1.000 7.000"},
    {"V2_Inversed", [] { return Show(WithInversedX(glm::vec2(1, 2))) + " " + Show(WithInversedY(glm::vec2(1, 2))); },
     "-1.000 2.000 1.000 -2.000"},
    {"V2_Inverted",
     [] {
         // Inverted swaps the two components, whereas the WithInversed helpers flip the sign of
         // one.
         return Show(Inverted({1, 2}));
     },
     "2.000 1.000"},
    {"V2_Abs", [] { return Show(Abs(glm::vec2(-1, 2))); }, "1.000 2.000"},
    {"V2_To3",
     [] {
         // Without a second argument z becomes 0. ToPlaneY lays the vector on the ground plane
         // instead, moving y into z: (1, 2) becomes (1, 0, 2).
         return Show(To3({1, 2})) + " " + Show(To3({1, 2}, 3)) + " " + Show(ToPlaneY(glm::vec2(1, 2)));
     },
     "1.000 2.000 0.000 1.000 2.000 3.000 1.000 0.000 2.000"},
    {"V2_Angle_Zero", [] { return Show(Angle(glm::vec2(0, 0), glm::vec2(1, 0))); }, "0.000"},
    {"V2_Angle_Right", [] { return Show(Angle(glm::vec2(1, 0), glm::vec2(0, 1))); }, "90.000"},
    {"V2_Angle_Opposite", [] { return Show(Angle(glm::vec2(1, 0), glm::vec2(-1, 0))); }, "180.000"},
    {"V2_Length",
     [] {
         // The path is open: 5 for the first segment plus 4 for the second makes 9, and the way
         // back to the start is not added.
         const glm::vec2 p[] = {{0, 0}, {3, 4}, {3, 0}};
         return Show(GetLength(p));
     },
     "9.000"},
    {"V2_Length_OnePoint",
     [] {
         const glm::vec2 p[] = {{5, 5}};
         return Show(GetLength(p));
     },
     "0.000"},
    {"V2_NaN", [] { return Bool(HasNaN(glm::vec2(1, NaN))) + Bool(HasNaN(glm::vec2(1, Inf))); }, "truefalse"},
    {"V2i_Product",
     [] {
         return std::to_string(ToIntNoSqrMagnitude({3, 4}));
     },
     "12"},
    {"V2i_ProductWraps",
     [] {
         // 65536 * 65536 is 2^32, whose low 32 bits are all zero, so the expected product is 0.
         return std::to_string(ToIntNoSqrMagnitude({65536, 65536}));
     },
     "0"},
    {"V2i_Range", [] { return std::to_string(Min(glm::ivec2(2, 9))) + std::to_string(Max(glm::ivec2(2, 9))); }, "29"},
    {"V2i_RandomRange_ExcludesY",
     [] {
         // Both draws get the top of the unit range. The whole-number range must still stay below
         // its upper bound and give 4, while the float range may reach 5. The two values are
         // equal, so it does not matter which operand of the + is evaluated first.
         Engine::Random::ScriptUnits({1.0, 1.0});
         const std::string text = std::to_string(RandomRange(glm::ivec2(2, 5))) + " " + Show(RandomRange(glm::vec2(2, 5)));
         // The script is shared state, so it is dropped before leaving; otherwise later random
         // draws could depend on this case.
         Engine::Random::ClearScript();
         return text;
     },
     "4 5.000"},
    {"V3_SetAdd", [] { return Show(AddZ(AddY(AddX(SetZ(SetY(SetX(glm::vec3(0), 1), 2), 3), 1), 1), 1)); }, "2.000 3.000 4.000"},
    {"V3_Inversed", [] { return Show(WithInversedX(WithInversedY(WithInversedZ(glm::vec3(1, 2, 3))))); }, "-1.000 -2.000 -3.000"},
    {"V3_Planes",
     [] {
         const glm::vec3 v(1, 2, 3);
         // For a three-component vector ToPlane zeroes the named axis and leaves the others in
         // place, unlike the two-component ToPlaneY, which moves a value.
         return Show(ToPlaneX(v)) + " " + Show(ToPlaneY(v)) + " " + Show(ToPlaneZ(v)) + " " + Show(To2(v));
     },
     "0.000 2.000 3.000 1.000 0.000 3.000 1.000 2.000 0.000 1.000 2.000"},
    {"V3_Angle", [] { return Show(Angle(glm::vec3(1, 0, 0), glm::vec3(0, 0, 2))); }, "90.000"},
    {"V3_Project",
     [] {
         // The normal need not be unit length: the dot product 6 divided by the squared length 4
         // is 1.5, and 1.5 * (0, 2, 0) gives (0, 3, 0).
         return Show(Project({2, 3, 4}, {0, 2, 0}));
     },
     "0.000 3.000 0.000"},
    {"V3_Project_ZeroNormal",
     [] {
         // A zero normal has squared length 0, so a plain division would yield NaN; the projection
         // is defined as zero instead.
         return Show(Project({2, 3, 4}, {0, 0, 0}));
     },
     "0.000 0.000 0.000"},
    {"V3_ProjectOnPlane",
     [] {
         return Show(ProjectOnPlane({2, 3, 4}, {0, 2, 0}));
     },
     "2.000 0.000 4.000"},
    {"V3_ProjectOnPlane_ZeroNormal",
     [] {
         // With a zero normal there is nothing to remove, so the vector comes back unchanged. This
         // matches Project, since the two results add up to the input.
         return Show(ProjectOnPlane({2, 3, 4}, {0, 0, 0}));
     },
     "2.000 3.000 4.000"},
    {"V3_Length",
     [] {
         const glm::vec3 p[] = {{0, 0, 0}, {0, 0, 2}, {0, 3, 2}};
         return Show(GetLength(p));
     },
     "5.000"},
    {"V3_Center",
     [] {
         // A std::list has no indexing, so this case also holds the helper to plain iteration over
         // its container.
         return Show(GetCenter(std::list<glm::vec3>{{0, 0, 0}, {2, 4, 6}}));
     },
     "1.000 2.000 3.000"},
    {"V3_Center_Empty", [] { return Show(GetCenter(std::vector<glm::vec3>{})); }, "0.000 0.000 0.000"},
    {"V3_Kinds",
     [] { return Bool(HasNaN(glm::vec3(NaN, 0, 0))) + Bool(HasInfinity(glm::vec3(0, -Inf, 0))) + Bool(HasNaNOrInfinity(glm::vec3(1))); },
     "truetruefalse"},
    {"V4_AbsNaN", [] { return Show(Abs(glm::vec4(-1, 2, -3, -4))) + " " + Bool(HasNaN(glm::vec4(0, 0, 0, NaN))); },
     "1.000 2.000 3.000 4.000 true"},
    // Look rotations: always unit length, defined for zero and parallel directions.
    {"LookY_Sideways",
     [] {
         // Facing x from z is a quarter turn about y, so y is sin 45 and w is cos 45, both 0.707.
         return Show(LookOnlyY({1, 0, 0})) + " " + Facing(LookOnlyY({1, 0, 0}));
     },
     "0.000 0.707 0.000 0.707 |1.000| 1.000 0.000 0.000"},
    {"LookY_Zero_Identity",
     [] {
         return Show(LookOnlyY({0, 0, 0}));
     },
     "0.000 0.000 0.000 1.000 |1.000|"},
    {"LookY_ParallelToHint",
     [] {
         return Show(LookOnlyY({0, 0, 1})) + " " + Facing(LookOnlyY({0, 0, 1}));
     },
     "0.000 0.000 0.000 1.000 |1.000| 0.000 0.000 1.000"},
    {"LookY_Backwards_Unit",
     [] {
         // A half turn can be written as q or as -q, which are the same rotation, so the length is
         // checked rather than the components.
         return Show(glm::length(LookOnlyY({0, 0, -1})));
     },
     "1.000"},
    {"LookY_NaN_Identity",
     [] {
         return Show(LookOnlyY({NaN, 0, 0}));
     },
     "0.000 0.000 0.000 1.000 |1.000|"},
    {"LookZ_Up_Unit",
     [] {
         return Show(glm::length(LookOnlyZ({0, 1, 0})));
     },
     "1.000"},
    {"LookZ_Diagonal_Unit",
     [] {
         return Show(glm::length(LookOnlyZ({1, 1, 0.5f})));
     },
     "1.000"},
    // Arcs: the requested count, from the start point, ending exactly on the end point.
    {"Bezier_Range1", [] { return Bezier(1.0f); }, "100 first 0.000 0.000 0.000 mid 1.010 0.500 0.000 last 2.000 0.000 0.000"},
    {"Bezier_Range1_01", [] { return Bezier(1.01f); }, "101 first 0.000 0.000 0.000 mid 1.000 0.500 0.000 last 2.000 0.000 0.000"},
    {"Bezier_Range0", [] { return Bezier(0.0f); }, "0"},
    {"Bezier_OnePoint_IsTheEnd", [] { return Bezier(0.01f); }, "1 first 2.000 0.000 0.000 mid 2.000 0.000 0.000 last 2.000 0.000 0.000"},
    {"Bezier_Negative", [] { return Throws([] { Bezier(-0.5f); }); }, "throws GetQuadraticBezierPoints: range must not be negative"},
    {"Bezier_NaN", [] { return Throws([] { Bezier(NaN); }); }, "throws GetQuadraticBezierPoints: range must not be negative"},
    // Constant width: sizes for an aspect, never dividing by a zero one.
    {"Ortho_ReferenceAspect", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.5625f, 0)); }, "5.000"},
    {"Ortho_Wider", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.75f, 0)); }, "3.750"},
    {"Ortho_KeepHeight", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.75f, 1)); }, "5.000"},
    {"Ortho_WeightAboveOne", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.75f, 3)); }, "5.000"},
    {"Ortho_WeightBelowZero", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.75f, -2)); }, "3.750"},
    {"Ortho_ZeroAspect", [] { return Show(CameraConstantWidth::FitOrthographicSize(5, Portrait, 0.0f, 0)); }, "5.000"},
    {"Ortho_ZeroReferenceHeight",
     [] {
         // A zero reference height would leave the reference aspect undefined, so the size passes
         // through unchanged.
         return Show(CameraConstantWidth::FitOrthographicSize(5, {1080, 0}, 0.75f, 0));
     },
     "5.000"},
    {"Fov_ReferenceAspect", [] { return Show(CameraConstantWidth::FitFieldOfView(60, Portrait, 0.5625f, 0)); }, "60.000"},
    {"Fov_KeepHeight", [] { return Show(CameraConstantWidth::FitFieldOfView(60, Portrait, 0.75f, 1)); }, "60.000"},
    {"Fov_Wider_Narrows", [] { return Show(CameraConstantWidth::FitFieldOfView(60, Portrait, 1.125f, 0)); }, "32.204"},
    {"Fov_ZeroAspect", [] { return Show(CameraConstantWidth::FitFieldOfView(60, Portrait, 0.0f, 0)); }, "60.000"},
    {"Fov_Vertical", [] { return Show(CameraConstantWidth::CalcVerticalFov(90, 1)); }, "90.000"},
};

// Without an instantiation the parameterised test above would have no cases to run.
INSTANTIATE_TEST_SUITE_P(Table, VectorHelpers, ::testing::ValuesIn(VectorCases), CaseName);

// googletest builds a new fixture object for each test, so nodes, components and simulated time do
// not carry over from one test to the next.
class SceneHelpersTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    // Bound from runtime, so it must stay declared after it: members are initialised in
    // declaration order.
    Engine::Scene& scene = runtime.ActiveScene();

    Engine::SceneNode& At(const char* name, glm::vec3 position) {
        Engine::SceneNode& node = scene.CreateNode(name);
        node.SetPosition(position);
        return node;
    }
};

TEST_F(SceneHelpersTest, TryGetClosestSkipsItselfAndPrefersTheFirstOfEqualDistances) {
    Engine::SceneNode& origin = At("Origin", {0, 0, 0});
    Engine::SceneNode& left = At("Left", {-2, 0, 0});
    Engine::SceneNode& right = At("Right", {2, 0, 0});
    Engine::SceneNode& far = At("Far", {9, 0, 0});
    Engine::Ref<Engine::SceneNode> closest;

    // Right and Left are both 2 away. Right is listed first and wins, so a later candidate has to
    // be strictly closer to replace it. The origin is in the list at distance 0 and must be
    // skipped, or it would always win.
    EXPECT_TRUE(TryGetClosest(origin, std::vector<Engine::SceneNode*>{&far, &right, &left, &origin}, closest));
    EXPECT_EQ(closest, &right);

    // A failed search must also clear the output; it still held Right from the call before.
    EXPECT_FALSE(TryGetClosest(origin, std::vector<Engine::SceneNode*>{&origin}, closest));
    EXPECT_FALSE(closest);
    EXPECT_FALSE(TryGetClosest(origin, std::vector<Engine::SceneNode*>{}, closest));

    Engine::Destroy(right);  // a destroyed candidate counts as none
    // Passing Ref elements here and raw pointers above covers both kinds of candidate list.
    EXPECT_TRUE(TryGetClosest(origin, std::vector<Engine::Ref<Engine::SceneNode>>{Engine::Ref(right), Engine::Ref(far)}, closest));
    EXPECT_EQ(closest, &far);
}

TEST_F(SceneHelpersTest, TransformHelpersWriteOneComponentEach) {
    Engine::SceneNode& parent = At("Parent", {10, 0, 0});
    Engine::SceneNode& node = parent.CreateChild("Node");
    // The setters without Local in their name work in world space. With the parent at x 10, world
    // x 12 is local x 2, as the two checks below show.
    SetX(node, 12);
    SetY(node, 3);
    AddY(node, 1);
    AddPositionVector(node, {0, 0, 5});
    EXPECT_EQ(node.Position(), glm::vec3(12, 4, 5));
    EXPECT_EQ(node.LocalPosition(), glm::vec3(2, 4, 5));
    SetLocalX(node, 1);
    SetLocalZ(node, 0);
    SetLocalScaleY(node, 3);
    EXPECT_EQ(node.LocalPosition(), glm::vec3(1, 4, 0));
    EXPECT_EQ(node.LocalScale(), glm::vec3(1, 3, 1));
    // The parent's scale and rotation are untouched, so the distance is just the length of the
    // local position (1, 4, 0).
    EXPECT_FLOAT_EQ(DistanceToTarget(node, parent), std::sqrt(1.0f + 16.0f));
    EXPECT_EQ(GetAllChild(parent), (std::vector<Engine::SceneNode*>{&node}));

    // The tilted axis gives the rotation both an x and a y part. Zeroing x and z alone would leave
    // a length of about 0.983, so the length check proves that the result is normalised again.
    node.SetRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0))));
    const glm::quat flat = RotationY(node);
    EXPECT_NEAR(glm::length(flat), 1.0f, 1e-5f);
    EXPECT_EQ(flat.x, 0.0f);
    EXPECT_EQ(flat.z, 0.0f);

    ResetLocal(node);
    EXPECT_EQ(node.LocalPosition(), glm::vec3(0));
    EXPECT_EQ(node.LocalScale(), glm::vec3(1));
}

TEST_F(SceneHelpersTest, RotationToMoveDirectionTurnsByAtMostTheSpeed) {
    Engine::SceneNode& node = At("Walker", {0, 0, 0});
    // The speed is in radians while Angle reports degrees. The target is 90 degrees away, so the
    // first call stops at its limit of 30.
    RotationToMoveDirection(node, {1, 0, 0}, glm::radians(30.0f));
    EXPECT_NEAR(Angle(node.Rotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 30.0f, 1e-3f);
    // Only 60 degrees remain and 90 are allowed, so the turn must stop on the target instead of
    // overshooting.
    RotationToMoveDirection(node, {1, 0, 0}, glm::radians(90.0f));
    EXPECT_NEAR(Angle(node.Rotation() * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 0.0f, 1e-2f);
    const glm::quat before = node.Rotation();
    // A zero direction has no heading, so the rotation must stay exactly as it was; hence the
    // exact comparison.
    RotationToMoveDirection(node, {0, 0, 0}, 1.0f);
    EXPECT_EQ(node.Rotation(), before);
}

TEST_F(SceneHelpersTest, RectHelpersInsetEachSide) {
    Engine::SceneNode& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<Engine::Canvas>();
    Engine::RectTransform& rect = Engine::CreateUINode(canvasNode, "Panel");
    // With the anchors stretched to the parent's corners, the offsets are distances from the
    // parent's edges. Insets on the max side come out negative because they point inwards.
    rect.SetAnchors({0, 0}, {1, 1});
    SetRect(rect, 10, 20, 30, 40);
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));
    // Each setter returns the rect, so the calls nest and run from the innermost outwards. Each
    // must change its own side and keep the other three.
    SetLeft(SetTop(SetRight(SetBottom(rect, 1), 2), 3), 4);
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(4, 3));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-2, -1));
    // This sets the anchors itself, and the zero size delta means exactly the parent's size; the
    // vector only shifts the panel.
    SetFullSizeOfParent(rect, {5, 6});
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(0, 0));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(5, 6));
}

TEST_F(SceneHelpersTest, CanvasPositionsAreMeasuredFromTheCentre) {
    Engine::SceneNode& canvasNode = scene.CreateNode("Canvas");
    Engine::Canvas& canvas = canvasNode.AddComponent<Engine::Canvas>();
    canvasNode.AddComponent<Engine::CanvasScaler>();
    // No frame is stepped in this test, so the layout is updated by hand before the size is read.
    canvas.UpdateLayout();
    const glm::vec2 size = canvas.Size();
    EXPECT_EQ(ViewportToCanvasPosition(canvas, {0.5f, 0.5f, 0}), glm::vec3(0));
    // Viewport (1, 0) is the bottom right corner, and canvas y grows upwards, hence plus half the
    // width and minus half the height.
    EXPECT_EQ(ViewportToCanvasPosition(canvas, {1, 0, 0}), glm::vec3(size.x / 2, -size.y / 2, 0));
    const glm::vec2 screen = canvas.ScreenSize();
    EXPECT_EQ(ScreenToCanvasPosition(canvas, {screen.x, screen.y, 0}), glm::vec3(size.x / 2, size.y / 2, 0));

    Engine::SceneNode& cameraNode = At("Camera", {0, 0, -10});
    const Engine::Camera& camera = cameraNode.AddComponent<Engine::Camera>();
    // The world origin lies straight ahead of the camera, so it must land on the canvas centre,
    // within a small tolerance for the projection arithmetic.
    EXPECT_NEAR(glm::length(WorldToCanvasPosition(canvas, {0, 0, 0}, camera)), 0.0f, 1e-3f);
}

TEST_F(SceneHelpersTest, ConstantWidthSizesTheCameraAndStandsDownBeforeTheBoardFit) {
    Engine::SceneNode& cameraNode = scene.CreateNode("Camera");
    Engine::Camera& camera = cameraNode.AddComponent<Engine::Camera>();
    camera.SetViewportSize({1080, 1440});  // aspect 0.75
    CameraConstantWidth& constantWidth = cameraNode.AddComponent<CameraConstantWidth>();
    constantWidth.InitialSize = 4.0f;
    scene.Activate();
    runtime.Step(1.0 / 60.0);
    // The same factor as in the Ortho_Wider case: 4 * 0.5625 / 0.75 = 3.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 3.0f);
    EXPECT_TRUE(constantWidth.IsOrthographic());

    auto& resizer = cameraNode.AddComponent<Mechanics::CameraResizer>();
    // The capture has to exist before the resize, so that a warning logged from that point on is
    // recorded.
    Engine::LogCapture log;
    resizer.Resize({18, 5});
    runtime.StepFrames(3);
    // Both components write the same camera size. Several frames are stepped so that a constant
    // width still at work would have had the chance to overwrite the board fit.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), resizer.DefaultOrthographicSize * 2.0f);
    EXPECT_FALSE(constantWidth.Enabled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "constant width stands down"));
}

TEST_F(SceneHelpersTest, WaitCurrentAnimationLastsTheStateAndFailsWhenTheAnimatorGoes) {
    Engine::AnimatorController controller;
    controller.States = {Engine::AnimatorState("Idle", "", 1.0f, true), Engine::AnimatorState("Attack", "", 0.5f, false)};
    Engine::SceneNode& unit = scene.CreateNode("Unit");
    Engine::Animator& animator = unit.AddComponent<Engine::Animator>(controller);
    scene.Activate();

    // The state changes within the call itself: Attack is current before any frame has been
    // stepped, while the task stays open until the animation has played.
    Engine::Task<> attack = SetAsyncTrigger(Engine::Ref(animator), "Attack");
    EXPECT_EQ(animator.GetCurrentStateInfo().Name, "Attack");
    EXPECT_FALSE(attack.IsCompleted());
    // Attack lasts 0.5 seconds. The task must still be open at 0.45 and done at 0.55, which
    // brackets the end without depending on an exact frame.
    runtime.StepSeconds(0.45);
    EXPECT_FALSE(attack.IsCompleted());
    runtime.StepSeconds(0.1);
    EXPECT_TRUE(attack.IsCompleted());

    Engine::Task<> wait = WaitCurrentAnimation(Engine::Ref(animator));
    Engine::Destroy(unit);
    runtime.StepFrames(2);
    // ASSERT stops the test here if the task is still open, so Result is never asked of an
    // unfinished one. A wait whose animator is gone must end with an error rather than hang.
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_THROW(wait.Result(), Engine::DestroyedObjectError);
}

}  // namespace
