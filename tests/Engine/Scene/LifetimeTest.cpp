/*
 * Pins down when component hooks run, when destroyed objects stop being reachable and when they
 * leave the scene, along with child order and transform maths. Recorder components write their
 * hooks into a Journal owned by the fixture, and the tests read it or the update counter. Frames
 * advance only through Step or StepFrames, so each check falls at a known point between frames.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Journal {
    std::vector<std::string> Lines;
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string tag) : _j(j), _tag(std::move(tag)) {}
    int Updates = 0;

protected:
    void Awake() override { _j.Lines.push_back(_tag + " Awake"); }
    void OnEnable() override { _j.Lines.push_back(_tag + " OnEnable"); }
    void Start() override { _j.Lines.push_back(_tag + " Start"); }
    // Counted rather than journalled, so the expected lines don't depend on how many frames a test
    // steps.
    void Update() override { ++Updates; }
    void OnDisable() override { _j.Lines.push_back(_tag + " OnDisable"); }
    void OnDestroy() override { _j.Lines.push_back(_tag + " OnDestroy"); }

private:
    Journal& _j;
    std::string _tag;
};

class LifetimeTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the runtime, whose teardown still calls hooks
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
};

TEST_F(LifetimeTest, HooksRunInLifetimeOrder) {
    auto& node = scene.CreateNode("A");
    auto& rec = node.AddComponent<Recorder>(journal, "A");
    runtime.Step(0.016);
    runtime.Step(0.016);
    node.SetActive(false);
    node.SetActive(true);
    Destroy(node);
    runtime.Step(0.016);
    // Switching off and on again adds an OnDisable and OnEnable pair, though no frame runs in
    // between, and repeats neither Awake nor Start. Destroying the active node disables it before
    // OnDestroy.
    EXPECT_EQ(journal.Lines,
              (std::vector<std::string>{"A Awake", "A OnEnable", "A Start", "A OnDisable", "A OnEnable", "A OnDisable", "A OnDestroy"}));
    (void)rec;
}

TEST_F(LifetimeTest, ReferenceIsNoneFromTheDestroyCallAndMemoryLivesUntilFrameEnd) {
    auto& parent = scene.CreateNode("Parent");
    auto& child = parent.CreateChild("Child");
    auto& rec = child.AddComponent<Recorder>(journal, "C");
    Ref<SceneNode> childRef = child;
    Ref<Recorder> recRef = rec;

    Destroy(parent);
    // Destroying the parent empties references to its child and to the child's component as well,
    // before any frame runs.
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(recRef == nullptr);
    EXPECT_THROW((void)recRef->Updates, DestroyedObjectError);
    EXPECT_EQ(scene.NodeCount(), 2u);  // still allocated this frame

    runtime.Step(0.016);
    EXPECT_EQ(scene.NodeCount(), 0u);
    EXPECT_TRUE(recRef == nullptr);
    EXPECT_THROW((void)recRef->Updates, DestroyedObjectError);
}

TEST_F(LifetimeTest, DestroyedComponentGetsNoMoreUpdates) {
    auto& node = scene.CreateNode("A");
    auto& a = node.AddComponent<Recorder>(journal, "A");
    runtime.Step(0.016);
    EXPECT_EQ(a.Updates, 1);
    Destroy(a);
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
    runtime.Step(0.016);
    // Checked through the node, because the component may be gone after the step and a must not be
    // read.
    EXPECT_TRUE(node.Components().empty());
}

TEST_F(LifetimeTest, InactiveParentHidesChildren) {
    auto& parent = scene.CreateNode("P");
    auto& child = parent.CreateChild("C");
    auto& rec = child.AddComponent<Recorder>(journal, "C");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    runtime.Step(0.016);
    EXPECT_EQ(rec.Updates, 0);
    parent.SetActive(true);
    runtime.Step(0.016);
    // The count goes from 0 to 1: the frame spent hidden is not made up for later.
    EXPECT_EQ(rec.Updates, 1);
}

TEST_F(LifetimeTest, InstantiateInjectsBeforeAwake) {
    std::vector<std::string> order;
    struct Probe : Component {
        // Points at a local of the test that dies before the fixture's runtime, so Probe must not
        // write to it from a teardown hook.
        std::vector<std::string>* Order;
        explicit Probe(std::vector<std::string>* o) : Order(o) {}
        void Awake() override { Order->push_back("Awake"); }
    };
    // The first callback builds the tree, Probe included, and the last one still runs before
    // Probe's Awake.
    auto& root = scene.Instantiate([&](SceneNode& n) { n.CreateChild("X").AddComponent<Probe>(&order); }, nullptr,
                                   [&](SceneNode&) { order.push_back("Inject"); });
    EXPECT_EQ(order, (std::vector<std::string>{"Inject", "Awake"}));
    EXPECT_TRUE(root.Find("X")->ActiveInHierarchy());
}

TEST_F(LifetimeTest, DestroyInsideUpdateOfAnotherIsSafe) {
    struct Killer : Component {
        Ref<SceneNode> Victim;
        void Update() override {
            // Killer runs in later frames too; the reference tests false once the victim is
            // destroyed, so Destroy is called just once.
            if (Victim) Destroy(*Victim);
        }
    };
    auto& victim = scene.CreateNode("V");
    auto& vr = victim.AddComponent<Recorder>(journal, "V");
    (void)vr;
    scene.CreateNode("K").AddComponent<Killer>().Victim = victim;
    runtime.StepFrames(3);
    EXPECT_EQ(scene.FindNode("V"), nullptr);
}

TEST_F(LifetimeTest, HierarchyOrderAndTransforms) {
    auto& root = scene.CreateNode("Root");
    auto& a = root.CreateChild("A");
    auto& b = root.CreateChild("B");
    b.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0).Name(), "B");
    EXPECT_EQ(a.SiblingIndex(), 1);
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalScale({2, 2, 2});
    a.SetLocalPosition({1, 0, 0});
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12.
    EXPECT_FLOAT_EQ(a.Position().x, 12.0f);
    // Passing true keeps the world position, so A stays at 12 without its parent's offset and
    // scale.
    a.SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(a.Position().x, 12.0f);
    EXPECT_EQ(scene.FindNode("A"), &a);
}

}  // namespace
