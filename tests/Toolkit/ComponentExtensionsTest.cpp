/*
 * Checks the helpers that read or switch a node's active flag, given the node itself, one of its
 * components, a pointer or an Engine::Ref. The tests change state through a helper and read it
 * back from the node. The last test destroys the node and repeats the calls before and after its
 * memory is freed.
 */
#include "Toolkit/Extensions/Components/ComponentExtensions.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

using namespace Toolkit;

namespace {

class Marker : public Engine::Component {};

class ComponentExtensionsTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    // Initialized from runtime, so it must stay declared after it.
    Engine::Scene& scene = runtime.ActiveScene();
};

TEST_F(ComponentExtensionsTest, IsActiveReadsTheNodesOwnFlag) {
    auto& parent = scene.CreateNode("Parent");
    auto& child = parent.CreateChild("Child");
    auto& marker = child.AddComponent<Marker>();
    // The child now sits under an inactive parent but keeps its own flag, which is what IsActive
    // must report.
    parent.SetActive(false);
    EXPECT_TRUE(IsActive(&marker));
    Deactivate(&marker);
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(IsActive(&marker));
    Activate(Engine::Ref<Marker>(marker));
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(ComponentExtensionsTest, SetActiveOnNodesAndComponents) {
    auto& node = scene.CreateNode("Panel");
    auto& marker = node.AddComponent<Marker>();
    SetActive(&node, false);
    EXPECT_FALSE(node.ActiveSelf());
    SetActive(&marker, true);
    EXPECT_TRUE(node.ActiveSelf());
    Deactivate(&node);
    EXPECT_FALSE(node.ActiveSelf());
    Activate(node);
    EXPECT_TRUE(node.ActiveSelf());
}

TEST_F(ComponentExtensionsTest, AbsentAndDestroyedTargetsAreIgnored) {
    auto& node = scene.CreateNode("Gone");
    auto& marker = node.AddComponent<Marker>();
    const Engine::Ref<Marker> markerRef(marker);
    const Engine::Ref<Engine::SceneNode> nodeRef(node);
    Engine::Destroy(node);

    // The node is destroyed but its memory is not yet released, so the references must already
    // count as absent here.
    EXPECT_NO_THROW(Deactivate(markerRef));
    EXPECT_NO_THROW(Activate(nodeRef));
    EXPECT_NO_THROW(SetActive(markerRef, true));
    EXPECT_FALSE(IsActive(markerRef));
    runtime.Step(0.016);  // memory freed: the references must not be read
    EXPECT_NO_THROW(Deactivate(markerRef));
    EXPECT_NO_THROW(SetActive(nodeRef, false));
    EXPECT_FALSE(IsActive(markerRef));

    // The pointer types select the component or the node overload.
    Engine::Component* none = nullptr;
    Engine::SceneNode* noNode = nullptr;
    EXPECT_FALSE(IsActive(none));
    EXPECT_NO_THROW(Activate(none));
    EXPECT_NO_THROW(Deactivate(noNode));
}

}  // namespace
