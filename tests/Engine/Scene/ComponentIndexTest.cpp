/*
 * Checks that the list a scene returns from AllComponents agrees with a fresh FindComponents walk
 * after the tree changes. The test builds one small tree, reads the list once, applies the Change
 * it was given and compares both readings by node name. The changes sit in a table at the end, so
 * covering another one takes just a new row.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Tag : public Component {};
class Other : public Component {};

// The scene's kept list of a type, read as the names of the live nodes that hold one.
std::vector<std::string> Kept(const Scene& scene) {
    std::vector<std::string> names;
    // Destroyed entries are dropped here but not in Walked, so a walk that returned one would fail
    // the comparison.
    for (const Tag* tag : scene.AllComponents<Tag>())
        if (!tag->IsDestroyed()) names.push_back(tag->Node().Name());
    return names;
}

// The same found by walking every node now.
std::vector<std::string> Walked(const Scene& scene) {
    std::vector<std::string> names;
    for (const Tag* tag : scene.FindComponents<Tag>(true)) names.push_back(tag->Node().Name());
    return names;
}

struct Change {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* Name;
    std::function<void(Scene&, Runtime&)> Apply;
};

class ComponentIndexTest : public ::testing::TestWithParam<Change> {
protected:
    Runtime runtime;
    // Bound from runtime, so runtime has to be declared first.
    Scene& scene = runtime.ActiveScene();
};

// Every change to the tree shows in the kept list, in scene order, the first time it is read again.
TEST_P(ComponentIndexTest, KeptListFollowsTheTree) {
    SceneNode& a = scene.CreateNode("A");
    a.AddComponent<Tag>();
    SceneNode& b = scene.CreateNode("B");
    b.AddComponent<Tag>();
    b.CreateChild("B1").AddComponent<Tag>();
    scene.CreateNode("C").AddComponent<Other>();
    runtime.Step(0.016);
    // Reading before the change matters: a list that was kept and not refreshed would show up
    // below. C is absent because it holds only an Other.
    ASSERT_EQ(Kept(scene), (std::vector<std::string>{"A", "B", "B1"}));

    GetParam().Apply(scene, runtime);
    // Reparented, for example, puts A under B1, so both sides must read B, B1, A.
    EXPECT_EQ(Kept(scene), Walked(scene));
}

// The path must exist, since the result is dereferenced unchecked; a slash steps down to a child.
SceneNode& Named(Scene& scene, const char* path) { return *scene.FindNode(path); }

INSTANTIATE_TEST_SUITE_P(
    Changes, ComponentIndexTest,
    ::testing::Values(Change{"NewRoot", [](Scene& s, Runtime&) { s.CreateNode("D").AddComponent<Tag>(); }},
                      Change{"NewChildFirst", [](Scene& s, Runtime&) { Named(s, "A").CreateChild("A1").AddComponent<Tag>(); }},
                      Change{"ComponentOnAnUntaggedNode", [](Scene& s, Runtime&) { Named(s, "C").AddComponent<Tag>(); }},
                      Change{"Reparented", [](Scene& s, Runtime&) { Named(s, "A").SetParent(&Named(s, "B/B1")); }},
                      Change{"MovedFirst", [](Scene& s, Runtime&) { Named(s, "B").SetAsFirstSibling(); }},
                      Change{"MovedLast", [](Scene& s, Runtime&) { Named(s, "A").SetAsLastSibling(); }},
                      Change{"NodeDestroyed",
                             [](Scene& s, Runtime& r) {
                                 Destroy(Named(s, "B"));
                                 r.Step(0.016);
                             }},
                      Change{"ComponentDestroyed",
                             [](Scene& s, Runtime& r) {
                                 Destroy(*Named(s, "A").GetComponent<Tag>());
                                 r.Step(0.016);
                             }},
                      Change{"DeactivatedStaysListed", [](Scene& s, Runtime&) { Named(s, "B").SetActive(false); }},
                      Change{"AllTornDown", [](Scene& s, Runtime&) { s.DestroyAll(); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.Name); });

}  // namespace
