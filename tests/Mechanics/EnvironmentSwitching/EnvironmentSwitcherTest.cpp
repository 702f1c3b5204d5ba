/*
 * Checks how a random map switch behaves with two maps, one map and none. With two, a draw of the
 * map already shown is repeated, so a switch changes the map; with one, the same map is shown
 * again; with none, a warning is logged. Maps are registered hidden through the fixture, and the
 * random draws are scripted.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Mechanics/EnvironmentSwitching/EnvironmentSwitcher.h"

#include <gtest/gtest.h>

using namespace Engine;
using Mechanics::EnvironmentSwitcher;

namespace {

class EnvironmentSwitcherTest : public ::testing::Test {
protected:
    Runtime runtime;
    EnvironmentSwitcher& switcher = runtime.ActiveScene().CreateNode("Environment").AddComponent<EnvironmentSwitcher>();

    // The map starts inactive, so a later ActiveSelf can only come from a switch.
    SceneNode& Map(const std::string& name) {
        SceneNode& map = runtime.ActiveScene().CreateNode(name);
        map.SetActive(false);
        switcher.maps.emplace_back(map);
        return map;
    }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(EnvironmentSwitcherTest, WithTwoMapsEverySwitchChangesTheMap) {
    SceneNode& a = Map("A");
    SceneNode& b = Map("B");
    // Spent as 0, then 0 0 1, then 1 0: six draws for three switches.
    Random::ScriptInts({0, 0, 0, 1, 1, 0});
    switcher.SwitchToRandomMap();
    EXPECT_TRUE(a.ActiveSelf());
    switcher.SwitchToRandomMap();  // draws 0 twice (the current map), then 1
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    switcher.SwitchToRandomMap();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
}

TEST_F(EnvironmentSwitcherTest, OneMapIsShownAgainAndNoMapsOnlyWarn) {
    LogCapture log;
    switcher.SwitchToRandomMap();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No maps assigned."));
    SceneNode& only = Map("Only");
    switcher.SwitchToRandomMap();
    switcher.SwitchToRandomMap();
    EXPECT_TRUE(only.ActiveSelf());
    EXPECT_EQ(switcher.currentMap.Get(), &only);
}

}  // namespace
