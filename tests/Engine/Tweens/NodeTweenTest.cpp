/*
 * Checks the tweens that act on scene nodes: moving, scaling, rotating, shaking and punching. Each
 * test starts tweens on a node, steps fixed frames and reads the node's transform midway and at
 * the end. Two parameterized suites run one shared body over many shortcuts: one for offsets that
 * must return to their start, one for nodes destroyed while their tween runs. The last tests cover
 * a sequence that loses a child's node and killing by node.
 */
#include "Engine/Scene/SceneNode.h"
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <string>

using namespace Engine;

namespace {

// An exact binary fraction: four frames make precisely 0.5 s, so tweens of that length end on a
// frame and can be compared exactly.
constexpr double Frame = 0.125;

class NodeTweenTest : public TweenFixture {
protected:
    // Made from the fixture's scene, which exists by then because base classes are constructed
    // first.
    SceneNode& node = scene.CreateNode("Node");
    void Steps(int n) { Frames(n, Frame); }
};

// inverse(a) * b is the turn that leads from a to b, so 0 means the same rotation. The result is
// in degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

// The parent sits at x = 10, so world and local values differ. The child goes from world x 10 to
// 12 and is at 11 halfway; its final local x is 12 - 10 = 2.
TEST_F(NodeTweenTest, MoveTweensTheWorldPositionAndLocalMoveTheLocalOne) {
    SceneNode& parent = scene.CreateNode("Parent");
    parent.SetLocalPosition({10, 0, 0});
    SceneNode& child = parent.CreateChild("Child");
    Tweens::Move(child, {12, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMove(node, {0, 0, 8}, 0.5f).SetEase(Ease::Linear);
    Steps(2);
    EXPECT_NEAR(child.Position().x, 11, 1e-4);
    EXPECT_NEAR(node.LocalPosition().z, 4, 1e-4);
    Steps(2);
    EXPECT_EQ(child.Position(), glm::vec3(12, 4, 0));
    EXPECT_EQ(child.LocalPosition(), glm::vec3(2, 4, 0));
    EXPECT_EQ(node.LocalPosition(), glm::vec3(0, 0, 8));
}

// OutBack runs past its target on the way, yet the scale must end on exactly 2. The linear
// rotation is at 45 of its 90 degrees after two of four frames.
TEST_F(NodeTweenTest, ScaleAndRotate) {
    SceneNode& other = scene.CreateNode("Other");
    Tweens::Scale(node, 2.0f, 0.5f).SetEase(Ease::OutBack);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Tweens::Rotate(other, turned, 0.5f).SetEase(Ease::Linear);
    Steps(2);
    EXPECT_NEAR(AngleBetween(glm::quat(1, 0, 0, 0), other.Rotation()), 45.0f, 1e-2);
    Steps(2);
    EXPECT_EQ(node.LocalScale(), glm::vec3(2));
    EXPECT_LT(AngleBetween(turned, other.Rotation()), 1e-2);
}

// -170 degrees is the same heading as 190, so the halfway point from 170 is 180. Blending the
// Euler numbers themselves would pass through 0 instead.
TEST_F(NodeTweenTest, LocalRotateByEulerAnglesTakesTheShortWay) {
    node.SetLocalRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0)));
    Tweens::LocalRotate(node, glm::vec3(0, -170, 0), 0.5f).SetEase(Ease::Linear);
    Steps(2);
    // Through 180 (20 degrees of turn), not back through 0 (340).
    EXPECT_NEAR(AngleBetween(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), node.LocalRotation()), 0.0f, 1e-2);
}

// Each loop lasts two frames: the first turns by -20 degrees, the second turns back. The exact
// comparison at the end means the start rotation has to be restored as it was, since undoing the
// turn by multiplication could leave a rounding error.
TEST_F(NodeTweenTest, LocalAxisAddKickPlayedAsAYoyoReturnsExactlyToTheStart) {
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    node.SetLocalRotation(start);
    Tweens::LocalRotate(node, glm::vec3(0, 0, -20), 0.25f, RotateMode::LocalAxisAdd).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Steps(2);
    // Multiplying on the right applies the turn around the node's own axes; on the left it would
    // be around the parent's.
    const glm::quat expected = start * glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 0, 1));
    EXPECT_LT(AngleBetween(expected, node.LocalRotation()), 1e-2);
    Steps(2);
    EXPECT_EQ(node.LocalRotation(), start);
}

// One shake or punch: how to start it, which property it moves, and how far it may go.
struct OffsetCase {
    const char* Name;
    std::function<Tween(SceneNode&)> Start;
    glm::vec3 (*Read)(const SceneNode&);
    float Bound;  // largest offset on any axis
};
// Printed by name, so test listings show no raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.Name; }

class NodeOffsetTest : public NodeTweenTest, public ::testing::WithParamInterface<OffsetCase> {};

// Every case lasts 1 s. The loop samples seven frames of 1/8 s while the tween runs, and the
// eighth frame ends it.
TEST_P(NodeOffsetTest, MovesAroundTheStartWithinItsStrengthAndEndsExactlyOnIt) {
    const OffsetCase& c = GetParam();
    node.SetLocalPosition({1, 2, 3});
    node.SetLocalScale({1, 1, 1});
    // Read before the tween starts, as both the offsets and the final exact comparison are
    // measured from here.
    const glm::vec3 origin = c.Read(node);
    Tween t = c.Start(node).SetEase(Ease::Linear);
    float largest = 0;
    for (int i = 0; i < 7; ++i) {
        Frames(1, 1.0 / 8.0);
        const glm::vec3 offset = c.Read(node) - origin;
        for (int axis = 0; axis < 3; ++axis) largest = std::max(largest, std::abs(offset[axis]));
    }
    // Guards against a tween that does nothing: with a bound of 0.5, some axis must have moved by
    // more than 0.1.
    EXPECT_GT(largest, c.Bound * 0.2f);
    EXPECT_LE(largest, c.Bound + 1e-4f);
    Frames(1, 1.0 / 8.0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(c.Read(node), origin);
}

// These wrap member functions to fit the plain function pointer in OffsetCase.
glm::vec3 ReadPosition(const SceneNode& n) { return n.LocalPosition(); }
glm::vec3 ReadScale(const SceneNode& n) { return n.LocalScale(); }

// The bound is the largest strength on any axis, so strengths of 0.5, 0 and 0.25 give 0.5.
INSTANTIATE_TEST_SUITE_P(
    Offsets, NodeOffsetTest,
    ::testing::Values(
        OffsetCase{"ShakePosition", [](SceneNode& n) { return Tweens::ShakePosition(n, 1.0f, 0.5f); }, ReadPosition, 0.5f},
        OffsetCase{"ShakePositionPerAxisNoFade",
                   [](SceneNode& n) { return Tweens::ShakePosition(n, 1.0f, glm::vec3(0.5f, 0, 0.25f), 15, 90, false, false); },
                   ReadPosition, 0.5f},
        OffsetCase{"ShakeScale", [](SceneNode& n) { return Tweens::ShakeScale(n, 1.0f, 0.015f); }, ReadScale, 0.015f},
        OffsetCase{"PunchPosition", [](SceneNode& n) { return Tweens::PunchPosition(n, glm::vec3(0, 1, 0), 1.0f); }, ReadPosition, 1.0f},
        OffsetCase{"PunchScale", [](SceneNode& n) { return Tweens::PunchScale(n, glm::vec3(0.2f), 1.0f, 4, 0.5f); }, ReadScale, 0.2f}),
    [](const auto& info) { return std::string(info.param.Name); });

// Five frames are 0.625 s of a 1 s shake, so y is checked while the shake is still running. Its
// strength is zero, so it must stay exactly 2, without even a rounding error.
TEST_F(NodeTweenTest, ShakeOnSomeAxesLeavesTheOthersAlone) {
    node.SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(node, 1.0f, glm::vec3(0.3f, 0, 0.3f));
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        EXPECT_EQ(node.LocalPosition().y, 2.0f);
    }
}

struct DestroyCase {
    const char* Name;
    std::function<Tween(SceneNode&)> Start;
};
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.Name; }

class DestroyedNodeTest : public NodeTweenTest, public ::testing::WithParamInterface<DestroyCase> {};

// AddressSanitizer judges: the node's memory is freed at the end of the frame it was destroyed in.
TEST_P(DestroyedNodeTest, StopsQuietlyWithoutTouchingTheNode) {
    // Destroys the node once before the tween has had a frame and once at 0.25 s, halfway through.
    for (int destroyAfter : {0, 2}) {
        SceneNode& target = scene.CreateNode("Target");
        int killed = 0, completed = 0;
        // The callbacks refer to counters that live for one pass of the loop, so the tween has to
        // be dead before the pass ends.
        Tween t = GetParam().Start(target).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
        Steps(destroyAfter);
        Destroy(target);
        // Eight frames are 1 s, twice the length of the tweens, so one that had survived would
        // complete and be counted.
        Steps(8);
        EXPECT_FALSE(t.IsActive()) << destroyAfter;
        EXPECT_EQ(killed, 1) << destroyAfter;
        EXPECT_EQ(completed, 0) << destroyAfter;
        // The handle outlives its tween; calls through it must neither revive the tween nor fire
        // OnComplete.
        t.Complete();
        t.Restart();
        EXPECT_EQ(completed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, DestroyedNodeTest,
    ::testing::Values(DestroyCase{"Move", [](SceneNode& n) { return Tweens::Move(n, glm::vec3(5), 0.5f); }},
                      DestroyCase{"LocalMove", [](SceneNode& n) { return Tweens::LocalMove(n, glm::vec3(5), 0.5f); }},
                      DestroyCase{"Scale", [](SceneNode& n) { return Tweens::Scale(n, 3.0f, 0.5f); }},
                      DestroyCase{"Rotate", [](SceneNode& n) { return Tweens::Rotate(n, glm::vec3(0, 90, 0), 0.5f); }},
                      DestroyCase{"LocalAxisAdd",
                                  [](SceneNode& n) { return Tweens::LocalRotate(n, glm::vec3(0, 0, 30), 0.5f, RotateMode::LocalAxisAdd); }},
                      DestroyCase{"Shake", [](SceneNode& n) { return Tweens::ShakePosition(n, 0.5f, 1.0f); }},
                      DestroyCase{"Punch", [](SceneNode& n) { return Tweens::PunchScale(n, glm::vec3(1), 0.5f); }},
                      DestroyCase{"LinkedTo",
                                  [](SceneNode& n) {
                                      // The getter and setter hide the node from the tween.
                                      // SetLink is what ties the two together; without it the
                                      // setter would go on writing through this pointer after the
                                      // node is freed.
                                      SceneNode* raw = &n;
                                      auto get = [raw] { return raw->LocalScale().x; };
                                      auto set = [raw](float v) { raw->SetLocalScale(glm::vec3(v)); };
                                      return Tweens::To(get, set, 2.0f, 0.5f).SetLink(n);
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The child dies halfway, but the callback after it must still run once and the sequence must
// still finish. Six frames are 0.75 s, past the planned 0.5 s.
TEST_F(NodeTweenTest, ASequenceGoesOnPastAChildWhoseNodeWasDestroyed) {
    SceneNode& target = scene.CreateNode("Target");
    int ended = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(target, glm::vec3(1), 0.5f)).AppendCallback([&] { ++ended; });
    Steps(2);
    Destroy(target);
    Steps(4);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s.IsActive());
}

// Neither tween was given a target by hand, so the shortcuts must register the node themselves.
// Both last 1 s and are still running after one frame.
TEST_F(NodeTweenTest, KillTargetByNode) {
    Tween move = Tweens::LocalMove(node, glm::vec3(1), 1);
    Tween shake = Tweens::ShakeScale(node, 1);
    Steps(1);
    EXPECT_EQ(Manager().KillTarget(node), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
