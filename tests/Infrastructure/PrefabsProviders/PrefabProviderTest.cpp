/*
 * Checks how the tower and enemy prefab providers turn a configured list into a lookup by power or
 * by enemy type. Both keep the first usable template of a key and drop entries without one, but
 * they differ in timing and in what they report. The tower provider builds its map on the first
 * lookup and logs a miss as an error; the enemy provider builds its map on waking and stays silent
 * about a miss.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"

#include <gtest/gtest.h>

using namespace Infrastructure;
using Mechanics::EnemyType;

namespace {

class PrefabProviderTest : public ::testing::Test {
protected:
    PrefabProviderTest() : Scene(Runtime.Scenes().CreateEmpty("Providers")) {}
    Engine::Prefab Template(const std::string& path) {
        return Runtime.Prefabs().Register(path, [](Engine::SceneNode&) {});
    }

    // Must stay above Scene: members are initialised in declaration order, and the constructor
    // gets the scene from this runtime.
    Engine::Runtime Runtime;
    Engine::Scene& Scene;
};

TEST_F(PrefabProviderTest, TowerTemplatesAreKeyedByTheirPowerAndTheFirstOfAPowerWins) {
    auto& node = Scene.CreateNode("P");
    node.SetActive(false);  // never woken: the map is built on the first lookup
    auto& provider = node.AddComponent<TowerPrefabProvider>();
    const auto one = Template("T/1"), four = Template("T/4"), otherFour = Template("T/4b");
    // Two entries are unusable, the second 4 and the 8 without a template, which matches the two
    // warnings counted below.
    provider.TowerPrefabs = {{one, 1}, {four, 4}, {otherFour, 4}, {nullptr, 8}};
    Engine::LogCapture log;
    Engine::Prefab found;
    ASSERT_TRUE(provider.TryGetPrefab(4, found));
    EXPECT_EQ(found, four);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Duplicate prefab for power 4 detected in TowerPrefabProvider."));
    ASSERT_TRUE(provider.TryGetPrefab(1, found));
    EXPECT_EQ(found, one);

    for (int missing : {8, 256, 0, -2}) {
        log.Clear();
        // On the first pass found still holds the template for power 1, so the null check proves
        // that a miss clears the output.
        EXPECT_FALSE(provider.TryGetPrefab(missing, found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No prefab found for power " + std::to_string(missing)));
    }
}

TEST_F(PrefabProviderTest, EnemyTemplatesAreTheFirstOfTheirTypeAndAMissIsSilent) {
    // The component wakes only in an active scene, and its lookup depends on that.
    Scene.Activate();
    auto& node = Scene.CreateNode("P");
    node.SetActive(false);
    auto& provider = node.AddComponent<EnemyPrefabProvider>();
    const auto tank = Template("E/Tank"), secondTank = Template("E/Tank2"), fast = Template("E/Fast");
    // The empty Tank entry comes first on purpose: it must not claim the key and hide the usable
    // template behind it.
    provider.Prefabs = {{EnemyType::Tank, nullptr}, {EnemyType::Tank, tank}, {EnemyType::Fast, fast}, {EnemyType::Tank, secondTank}};
    node.SetActive(true);  // the lookup is built when the component wakes

    Engine::Prefab found;
    ASSERT_TRUE(provider.TryGetPrefab(EnemyType::Tank, found));
    EXPECT_EQ(found, tank) << "an entry without a template is dropped, not used";
    ASSERT_TRUE(provider.TryGetPrefab(EnemyType::Fast, found));
    EXPECT_EQ(found, fast);
    // Capturing starts after the wake, so anything logged while the lookup was built stays out of
    // the check.
    Engine::LogCapture log;
    EXPECT_FALSE(provider.TryGetPrefab(EnemyType::Helicopter, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "callers report a missing enemy in their own words";
}

}  // namespace
