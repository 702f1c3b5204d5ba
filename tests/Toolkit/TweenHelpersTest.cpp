/*
 * Drives the tween, debug-log, button and design-time helpers through an Engine::Runtime and
 * checks the scene they leave behind. Most tween checks are table rows: a closure builds nodes in
 * its own runtime through InScene, starts a tween, steps the clock and returns what it saw as
 * text, which the parameterised test compares with the expected string. The button and the
 * design-time tools use fixtures that hold a runtime and its scene. Time moves only when a test
 * steps it, so the order of starting, stepping and reading decides what is seen.
 */
#include "Toolkit/Components/DesignTime/BoxColliderGizmos.h"
#include "Toolkit/Components/DesignTime/ComponentGrouper.h"
#include "Toolkit/Components/DesignTime/DesignTimeMarkers.h"
#include "Toolkit/Components/DesignTime/HierarchyOrganizer.h"
#include "Toolkit/Components/DesignTime/PivotCenterHelperFigma.h"
#include "Toolkit/Components/MultiTargets/MultiImageButton.h"
#include "Toolkit/Extensions/Components/TransformExtensions.h"
#include "Toolkit/Extensions/DebugExtensions.h"
#include "Toolkit/Extensions/TweenExtensions.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include "Toolkit/ToolkitCase.h"

#include <fmt/format.h>

#include <functional>
#include <string>

using namespace Toolkit;

namespace {

// One frame at 60 frames a second. Half of it also serves to move a sample off an exact boundary.
constexpr double Dt = 1.0 / 60.0;

// Adding 0.0f turns a negative zero into a plain one: -0.0001 rounds to -0, which would otherwise
// print as "-0.000" and fail the text comparison.
std::string Show(float v) { return fmt::format("{:.3f}", std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string Show(glm::vec3 v) { return Show(v.x) + " " + Show(v.y) + " " + Show(v.z); }

// A fresh runtime and scene for one row.
template <class F>
std::string InScene(F&& body) {
    // The runtime ends with this call, so the body has to return finished text and must not let
    // references to nodes or components escape.
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.ActiveScene();
    // The scene is already active when the body runs, so rows create their nodes in a running
    // scene.
    scene.Activate();
    return body(runtime, scene);
}

// The text is set before the caller starts a tween, so a row can tell the old content from what
// the tween writes. The returned reference lives no longer than the scene.
Engine::Text& MakeText(Engine::Scene& scene, std::string text) {
    Engine::SceneNode& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::Text& label = Engine::CreateUINode(canvas, "Label").Node().AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    return label;
}

// Half-way up an arc straight above: x and z, and whether y follows the in-quart ease.
std::string ArcHalfWay() {
    return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
        Engine::SceneNode& node = scene.CreateNode("Ball");
        const Engine::Sequence arc = TweenMoveArc(node, {0, 8, 0}, 1.0f);
        runtime.StepSeconds(0.5);
        const glm::vec3 at = node.Position();
        // The expected height comes from the sequence's own elapsed time, not from 0.5, so a small
        // difference in stepping does not matter. The arc lasts 1 s, so elapsed time equals
        // progress: at 0.5 the ease gives 0.5^4 = 0.0625, a height of 0.5 out of 8.
        const float eased = 8.0f * Engine::Evaluate(Engine::Ease::InQuart, arc.Elapsed());
        // The test for y above 0 rules out a match in which neither the node nor the clock has
        // moved.
        return Show(at.x) + " " + Show(at.z) + " " + Bool(at.y > 0.0f && std::abs(at.y - eased) < 1e-4f);
    });
}

// The scale after a while of Shake with the ease, or of the engine's shake with another ease.
std::string ShakeAt(Engine::Ease ease, bool throughShortcut) {
    return InScene([&](Engine::Runtime& runtime, Engine::Scene& scene) {
        Engine::SceneNode& node = scene.CreateNode("Crate");
        // The two calls take their numbers in a different order: the shortcut has strength 0.5
        // before duration 1, the engine call has duration first. Both branches must describe the
        // same shake, or the row that expects equal scales says nothing about the ease.
        if (throughShortcut)
            Shake(node, 0.5f, 1.0f, ease);
        else
            Engine::Tweens::ShakeScale(node, 1.0f, glm::vec3(0.5f), 10, 90.0f, true).SetEase(ease);
        // At 0.3 s of 1 s the shake is still under way, so the ease shows in the scale; after the
        // end both eases would give the resting scale.
        runtime.StepSeconds(0.3);
        return Show(node.LocalScale());
    });
}

// Returns the text of the last entry written while the capture is alive, or an empty string if
// nothing was logged. Earlier entries of the same call are ignored.
std::string Logged(const std::function<void()>& write) {
    Engine::LogCapture log;
    write();
    return log.Entries().empty() ? "" : log.Entries().back().Text;
}

class TweenHelpers : public ::testing::TestWithParam<ToolkitCase> {};

// The row's closure runs here, inside the test, so building the table at program start creates no
// runtime.
TEST_P(TweenHelpers, GiveTheExpectedResult) { EXPECT_EQ(GetParam().Actual(), GetParam().Expected); }

// Row names become part of the test names, so they must be unique and keep to letters, digits and
// underscores. A new row needs no other registration.
const ToolkitCase TweenCases[] = {
    {"Arc_StraightUp_MovesOnlyY", [] { return ArcHalfWay(); }, "0.000 0.000 true"},
    {"Arc_EndsOnTheTarget",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Ball");
             const Engine::Sequence arc = TweenMoveArc(node, {3, 2, 1}, 0.5f);
             // Stepping 0.1 s past the 0.5 s duration makes the node rest on the target, and the
             // handle must still answer after the end.
             runtime.StepSeconds(0.6);
             return Show(node.Position()) + " " + Bool(arc.IsComplete());
         });
     },
     "3.000 2.000 1.000 true"},
    {"Arc_KillStopsAllThreeAxes",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Ball");
             Engine::Sequence arc = TweenMoveArc(node, {4, 4, 4}, 1.0f);
             runtime.StepSeconds(0.25);
             arc.Kill();
             // Taken after the kill, so the later comparison covers just the time in which nothing
             // should move. One more second would be enough for a surviving axis to finish.
             const glm::vec3 stopped = node.Position();
             runtime.StepSeconds(1.0);
             // Positive x and z prove that the arc had started before it was killed, and a zero
             // count proves that no single-axis tween stayed behind in the manager.
             return Bool(node.Position() == stopped) + " " + Bool(stopped.x > 0 && stopped.z > 0) + " " +
                    std::to_string(Engine::Tweens::Manager().ActiveCount());
         });
     },
     "true true 0"},
    {"LocalArc_KillByTargetStopsIt",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Ball");
             TweenLocalMoveArc(node, {4, 4, 4}, 1.0f);
             runtime.StepSeconds(0.25);
             // The row drops the returned sequence and stops the arc through the node's address,
             // which works only if the tween is registered with the node as its target.
             Engine::Tweens::Manager().KillTarget(&node);
             const glm::vec3 stopped = node.LocalPosition();
             runtime.StepSeconds(1.0);
             return Bool(node.LocalPosition() == stopped);
         });
     },
     "true"},
    {"ArcBySpeed_EachAxisAtTheSpeed_ZStays",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Ball");
             // Each duration is distance over speed: 2 / 4 and 4 / 4. The 9 for z is ignored, so z
             // ends at 0.
             const Engine::Sequence arc = TweenMoveArcBySpeed2D(node, {2, 4, 9}, 4.0f);  // x takes 0.5 s, y 1 s
             // 0.55 s falls between the two ends: x already rests at 2 while y, at 4 * 0.55^4, is
             // only about 0.37.
             runtime.StepSeconds(0.55);
             const glm::vec3 half = node.Position();
             const bool yOnItsOwnTime = std::abs(half.y - 4.0f * Engine::Evaluate(Engine::Ease::InQuart, arc.Elapsed())) < 1e-4f;
             // The total of 1.15 s passes the end of the longer axis, so the whole sequence must
             // report completion.
             runtime.StepSeconds(0.6);
             return Show(half.x) + " " + Bool(yOnItsOwnTime && half.y < 4.0f) + " | " + Show(node.Position()) + " " +
                    Bool(arc.IsComplete());
         });
     },
     "2.000 true | 2.000 4.000 0.000 true"},
    {"Shake_UsesItsEase", [] { return Bool(ShakeAt(Engine::Ease::OutBack, true) == ShakeAt(Engine::Ease::OutBack, false)); }, "true"},
    {"Shake_EaseMatters", [] { return Bool(ShakeAt(Engine::Ease::OutBack, true) == ShakeAt(Engine::Ease::InBack, false)); }, "false"},
    {"ShakeStandard_EndsOnTheScale",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Crate");
             const Engine::Tween shake = ShakeStandard(node);
             // The shake must still be off its resting scale at 1 s and back on it by 2.1 s.
             // Without the first sample, a shake that never ran would pass.
             runtime.StepSeconds(1.0);
             const bool moved = node.LocalScale() != glm::vec3(1);
             runtime.StepSeconds(1.1);
             return Bool(moved) + " " + Show(node.LocalScale()) + " " + Bool(shake.IsComplete());
         });
     },
     "true 1.000 1.000 1.000 true"},
    {"Counter_Plain",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "before");
             TweenCounter(text, 0, 1500, 1.0f, "x");
             // Read before time moves: creating the counter does not write the label yet, unlike
             // TweenText, which empties it at once.
             const std::string untouched = text.GetText();
             runtime.StepSeconds(1.1);
             return untouched + " " + text.GetText();
         });
     },
     "before x1500"},
    {"Counter_Separators_NoCulture",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "");
             // With separators on and no culture given, thousands are split by commas; the prefix
             // and suffix stay outside the number.
             TweenCounter(text, 0, 1234567, 1.0f, "x", " pts", true);
             runtime.StepSeconds(1.1);
             return text.GetText();
         });
     },
     "x1,234,567 pts"},
    {"Text_Reveals",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "old");
             TweenText(text, std::string("<b>abcd</b>"), 1.0f);
             const std::string emptied = text.GetText();
             // Four visible characters in 1 s make two at the half. The extra half frame keeps
             // rounding of the clock from leaving it at one. The tag does not count as characters,
             // yet it is written whole before "ab".
             runtime.StepSeconds(0.5 + Dt / 2);
             const std::string half = text.GetText();
             runtime.StepSeconds(0.6);
             return "[" + emptied + "] " + half + " " + text.GetText();
         });
     },
     "[] <b>ab <b>abcd</b>"},
    {"Text_Scrambles_TheRest",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "");
             TweenText(text, std::string("abcd"), 1.0f, false, ScrambleMode::Numerals);
             runtime.StepSeconds(0.5 + Dt / 2);
             const std::string half = text.GetText();
             // The scrambled tail is random, so its kind is checked instead of its value: full
             // length, the first two letters final, the other two digits. The casts matter because
             // isdigit is undefined for a negative char.
             return std::to_string(half.size()) + " " + half.substr(0, 2) + " " +
                    Bool(std::isdigit(static_cast<unsigned char>(half[2])) && std::isdigit(static_cast<unsigned char>(half[3])));
         });
     },
     "4 ab true"},
    {"Text_KilledRestoresTheText",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "Tap to play");
             Engine::Sequence tween = TweenText(text, std::string("Round 2"), 1.0f, true, ScrambleMode::All);
             runtime.StepSeconds(0.4);
             const std::string partial = text.GetText();
             // A plain kill puts back the text from before the tween, not the half-revealed one.
             tween.Kill();
             return Bool(partial != "Tap to play") + " " + text.GetText();
         });
     },
     "true Tap to play"},
    {"Text_KilledWithCompletionEnds",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "Tap");
             Engine::Sequence tween = TweenText(text, std::string("Round 2"), 1.0f);
             runtime.StepSeconds(0.4);
             // Passing true ends the tween on its final text instead of restoring "Tap", and that
             // text must hold through two more frames.
             tween.Kill(true);
             runtime.StepFrames(2);
             return text.GetText();
         });
     },
     "Round 2"},
    {"Text_Null_Warns",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::Text& text = MakeText(scene, "old");
             // The capture has to exist before TweenText is called, or a warning logged during
             // that call would be missed.
             Engine::LogCapture log;
             TweenText(text, std::nullopt, 0.2f);
             runtime.StepSeconds(0.3);
             return Bool(log.Contains(Engine::LogLevel::Warning,
                                      "You can't pass a NULL string to TweenText: an empty string will be used instead to avoid errors")) +
                    " [" + text.GetText() + "]";
         });
     },
     "true []"},
    {"LookY_SameColumn_Identity",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Tower");
             // Starting turned by one radian makes the result meaningful: an unturned node would
             // face +z even if the tween did nothing.
             node.SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
             Engine::SceneNode& above = scene.CreateNode("Above");
             // A target straight above leaves no horizontal direction to face, and the turn then
             // ends on the identity rotation.
             above.SetPosition({0, 5, 0});
             TweenLookY(node, above, 0.2f);
             runtime.StepSeconds(0.3);
             return Show(node.Rotation() * glm::vec3(0, 0, 1));
         });
     },
     "0.000 0.000 1.000"},
    {"LookY_TurnsAboutYOnly",
     [] {
         return InScene([](Engine::Runtime& runtime, Engine::Scene& scene) {
             Engine::SceneNode& node = scene.CreateNode("Tower");
             // Dropping the height of 7 leaves the direction (3, 0, 0), so forward becomes +x. A
             // look that kept the height would tilt it to about (0.394, 0.919, 0).
             TweenLookY(node, glm::vec3(3, 7, 0), 0.2f);
             runtime.StepSeconds(0.3);
             return Show(node.Rotation() * glm::vec3(0, 0, 1));
         });
     },
     "1.000 0.000 0.000"},
    {"Debug_Value", [] { return Logged([] { DebugThisValue(5); }); }, "5"},
    {"Debug_KeyValue", [] { return Logged([] { DebugThisValue(std::string("v"), "k"); }); }, "Key: k, Value: v"},
    {"Debug_Telvir", [] { return Logged([] { DebugTelvir(5); }); }, "TELVIR: 5"},
    {"Debug_TelvirKey", [] { return Logged([] { DebugTelvir(5, 3); }); }, "TELVIR: Key: 3, Value: 5"},
};

// CaseName labels a test by its row, such as Counter_Plain, instead of by its index.
INSTANTIATE_TEST_SUITE_P(Table, TweenHelpers, ::testing::ValuesIn(TweenCases), CaseName);

// The runtime is declared first because the scene reference is initialised from it. The scene is
// left inactive, so a test can finish its setup and then activate it.
class MultiImageButtonTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.ActiveScene();
};

TEST_F(MultiImageButtonTest, TintsOnlyTheActiveGraphicsReadAtEachStateChange) {
    Engine::SceneNode& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::RectTransform& buttonRect = Engine::CreateUINode(canvas, "Button");
    Engine::Image& hidden = Engine::CreateUINode(buttonRect.Node(), "Hidden").Node().AddComponent<Engine::Image>();
    Engine::Image& shown = Engine::CreateUINode(buttonRect.Node(), "Shown").Node().AddComponent<Engine::Image>();
    hidden.Node().SetActive(false);
    auto& targets = buttonRect.Node().AddComponent<MultiImageTargetGraphics>();
    // Both images are listed, the inactive one too, so it is the button that must leave it out.
    targets.TargetGraphics = {Engine::Ref<Engine::Graphic>(hidden), Engine::Ref<Engine::Graphic>(shown)};
    auto& button = buttonRect.Node().AddComponent<MultiImageButton>();
    // With no fade, a colour arrives within a single step and can be compared exactly.
    button.Colors.FadeDuration = 0.0f;
    button.Colors.Disabled = Engine::Rgba::Red;
    button.Colors.Normal = Engine::Rgba::Blue;
    scene.Activate();
    runtime.Step(Dt);

    button.SetInteractable(false);
    runtime.Step(Dt);
    EXPECT_EQ(shown.Tint(), Engine::Rgba::Red);
    EXPECT_EQ(hidden.Tint(), Engine::Rgba::White);

    // Waking the image before the next state change is what brings it into the tint; the earlier
    // change to red passed it by.
    hidden.Node().SetActive(true);
    button.SetInteractable(true);
    runtime.Step(Dt);
    EXPECT_EQ(shown.Tint(), Engine::Rgba::Blue);
    EXPECT_EQ(hidden.Tint(), Engine::Rgba::Blue);

    // Fades run on unscaled time: a paused game still shows the state.
    button.Colors.FadeDuration = 0.1f;
    Engine::Time::SetTimeScale(0.0f);
    button.SetInteractable(false);
    // One frame is about 0.017 s of a 0.1 s fade, so the tint must still be short of red; the 0.2
    // s that follow complete it.
    runtime.Step(Dt);
    EXPECT_NE(shown.Tint(), Engine::Rgba::Red);
    runtime.StepSeconds(0.2);
    EXPECT_EQ(shown.Tint(), Engine::Rgba::Red);
    EXPECT_EQ(hidden.Tint(), Engine::Rgba::Red);
}

TEST_F(MultiImageButtonTest, WithoutTargetsNothingIsTintedAndNothingFails) {
    Engine::SceneNode& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::RectTransform& rect = Engine::CreateUINode(canvas, "Button");
    Engine::Image& image = rect.Node().AddComponent<Engine::Image>();
    auto& button = rect.Node().AddComponent<MultiImageButton>();
    // The button has its own target graphic but no MultiImageTargetGraphics beside it, so
    // GetGraphics finds nothing.
    button.TargetGraphic = Engine::Ref<Engine::Graphic>(image);
    button.Colors.Disabled = Engine::Rgba::Red;
    scene.Activate();
    button.SetInteractable(false);
    // Three frames give a tint that started by mistake time to show.
    runtime.StepFrames(3);
    EXPECT_FALSE(button.GetGraphics());
    EXPECT_EQ(image.Tint(), Engine::Rgba::White);  // not even its own target graphic
}

// Keeps a runtime and scene per test, with the runtime first for the same reason as above. These
// tests never activate the scene: the tools work on the node tree as it stands.
class DesignTimeToolsTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.ActiveScene();
};

TEST_F(DesignTimeToolsTest, HierarchyOrganizerGathersRootsUnderOther) {
    scene.CreateNode("AudioSystem");
    // A position away from the origin shows whether moving the node under a new parent keeps its
    // place in the world.
    scene.CreateNode("EventSystem").SetPosition({1, 2, 3});
    Engine::SceneNode& other = HierarchyOrganizer::CreateOtherRoot(scene);
    EXPECT_EQ(other.Name(), "other");
    HierarchyOrganizer::SetDefaultSystemInOther(scene, other);
    ASSERT_EQ(scene.Roots().size(), 1u);
    ASSERT_EQ(other.ChildCount(), 2u);
    EXPECT_EQ(other.Child(1).Position(), glm::vec3(1, 2, 3));

    HierarchyOrganizer organizer;
    organizer.ContainInNames = {"Event"};
    // The children are collected into a separate vector first, because turning them into roots
    // changes the child list of their parent.
    const std::vector<Engine::SceneNode*> children = GetAllChild(other);
    HierarchyOrganizer::SetMainChildWithRootContext(children);
    // Two former children plus "other" itself make three roots.
    EXPECT_EQ(scene.Roots().size(), 3u);
    // Matching is by part of the name: "Event" is found in "EventSystem" but in neither of the
    // other two names.
    const auto matching = organizer.SetExpandedByContainInNames(scene);
    ASSERT_EQ(matching.size(), 1u);
    EXPECT_EQ(matching[0]->Name(), "EventSystem");
    SetExpandedInHierarchy(*matching[0], true);
    EngineConsole::Clear();
}

TEST_F(DesignTimeToolsTest, PivotHelperCentresPivotsWithoutMovingRectangles) {
    Engine::SceneNode& canvasNode = scene.CreateNode("Canvas");
    Engine::Canvas& canvas = canvasNode.AddComponent<Engine::Canvas>();
    Engine::RectTransform& rect = Engine::CreateUINode(canvasNode, "Panel");
    // A corner pivot forces real work: going to the centre shifts the pivot by half the size, 100
    // by 50, and the position must make up for that or the panel jumps.
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({30, 40});
    // This child is inactive and sits below a panel whose own pivot changes, so it checks both
    // that hidden nodes are reached and that a parent's correction does not displace its children.
    Engine::RectTransform& hidden = Engine::CreateUINode(rect.Node(), "Hidden");
    hidden.SetPivot({1, 1});
    hidden.Node().SetActive(false);
    // Screen rectangles are read after a layout pass, here and again after Execute, so both
    // readings reflect current values.
    canvas.UpdateLayout();
    const Engine::RectF before = rect.ScreenRect();
    const Engine::RectF hiddenBefore = hidden.ScreenRect();

    PivotCenterHelperFigma::Execute(scene);
    canvas.UpdateLayout();
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(hidden.Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_NEAR(rect.ScreenRect().X, before.X, 1e-3f);
    EXPECT_NEAR(rect.ScreenRect().Y, before.Y, 1e-3f);
    EXPECT_NEAR(hidden.ScreenRect().X, hiddenBefore.X, 1e-3f);
    EXPECT_NEAR(hidden.ScreenRect().Y, hiddenBefore.Y, 1e-3f);
}

TEST_F(DesignTimeToolsTest, GrouperFindsTheFirstGroupAndGizmoOutlinesTheBox) {
    Engine::SceneNode& node = scene.CreateNode("Crate");
    node.SetPosition({10, 0, 0});
    auto& box = node.AddComponent<Engine::BoxCollider>(glm::vec3(0, 1, 0), glm::vec3(2, 2, 2));
    auto& marker = node.AddComponent<GizmoPoint>();
    auto& grouper = node.AddComponent<ComponentGrouper>();
    // The same collider stands in two groups and the first one wins. The result is compared by
    // address, as it points into Groups and would not outlast a change to that vector.
    grouper.Groups = {ComponentGroup{"Physics", {Engine::Ref<Engine::Component>(box)}},
                      ComponentGroup{"Also", {Engine::Ref<Engine::Component>(box)}}};
    EXPECT_EQ(grouper.FindGroup(&box), &grouper.Groups[0]);
    EXPECT_EQ(grouper.FindGroup(&marker), nullptr);
    EXPECT_EQ(ComponentGroup{}.Name, "Default");

    auto& gizmos = node.AddComponent<BoxColliderGizmos>();
    // The corners are read after a refresh. Node x of 10 plus the box centre (0, 1, 0) gives (10,
    // 1, 0), and half the size is 1 on every axis, so corner 0 is the lowest, (9, 0, -1), and
    // corner 7 the highest, (11, 2, 1).
    gizmos.Refresh();
    const auto corners = gizmos.OutlineCorners();
    EXPECT_EQ(corners[0], glm::vec3(9, 0, -1));
    EXPECT_EQ(corners[7], glm::vec3(11, 2, 1));
}

}  // namespace
