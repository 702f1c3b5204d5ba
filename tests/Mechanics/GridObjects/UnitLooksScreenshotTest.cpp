// Draws a board in play with every tower tier and every enemy kind, and a unit in the middle of a
// hit, at phone size; the pictures go to TM_SCREENSHOT_DIR when it is set so the look can be checked.
#include "Engine/Camera/Camera.h"
#include "Infrastructure/Cameras/CameraSwayer.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/StateMachines/GameplayMachine/LevelWorld.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/EnemyType.h"
#include "Mechanics/GridObjects/Tower.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace LevelTests {
namespace {

using Mechanics::EnemyType;

// Lays units out by hand on an emptied level board and compares pixels, within one picture or
// between several. That depends on known cells and a camera that stands still, so whatever moves
// the camera puts it back before the next reading.
class UnitLooksScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A still camera, so that pixels can be compared between frames.
        if (auto* sway = world.MainCamera->Node().GetComponent<Infrastructure::CameraSwayer>()) sway->SetEnabled(false);
        world.StartLevel(FirstLevel());
        ASSERT_TRUE(world.WaitForPlayerPhase());
        // A clean board to lay out.
        for (int x = 0; x < world.Field().Columns(); ++x)
            for (int y = 0; y < world.Field().Rows(); ++y)
                if (Mechanics::GridObjectBase* unit = world.Cell(x, y).Occupant()) {
                    // The cell lets go of the unit before its node is destroyed, so it isn't left
                    // naming an occupant that is gone.
                    world.Cell(x, y).ClearOccupant();
                    Engine::Destroy(unit->Node());
                }
        world.Step();
    }

    // Takes the prefab for this power from the provider and builds it under the cell's node.
    // EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // returning a reference doesn't allow.
    Mechanics::Tower& PutTower(int x, int y, int power) {
        Engine::Prefab prefab;
        EXPECT_TRUE(world.Get<Infrastructure::TowerPrefabProvider>().TryGetPrefab(power, prefab)) << power;
        auto* tower = world.Get<Infrastructure::DIFactory>().Instantiate<Mechanics::Tower>(*prefab, &world.Cell(x, y).Node());
        tower->Init(Mechanics::GridObjectInitializationData(power));
        world.Cell(x, y).PlaceOccupant(*tower);
        return *tower;
    }
    // Here the type picks the prefab and the power comes in with Init; for a tower the power does
    // both.
    Mechanics::Enemy& PutEnemy(int x, int y, int power, EnemyType type) {
        Engine::Prefab prefab;
        EXPECT_TRUE(world.Get<Infrastructure::EnemyPrefabProvider>().TryGetPrefab(type, prefab));
        auto* enemy = world.Get<Infrastructure::DIFactory>().Instantiate<Mechanics::Enemy>(*prefab, &world.Cell(x, y).Node());
        enemy->Init(Mechanics::EnemyInitializationData(power, type));
        world.Cell(x, y).PlaceOccupant(*enemy);
        return *enemy;
    }
    // Every tier in the first three columns, every enemy kind further up.
    Mechanics::Enemy* LayOutEveryUnit() {
        int power = 1;
        // Powers double from 1 to 2048 and fill five rows a column: i = 7 gives power 128 at
        // column 1, row 2.
        for (int i = 0; i < 12; ++i, power *= 2) PutTower(i / 5, i % 5, power);
        // The order decides the cell: Tank at index 1 lands on column 4, row 1, where the hit test
        // looks for its pixel.
        const EnemyType kinds[] = {EnemyType::Basic,       EnemyType::Tank,       EnemyType::Medium,       EnemyType::Fast,
                                   EnemyType::Crate1,      EnemyType::Crate2,     EnemyType::Crate3,       EnemyType::Crate4,
                                   EnemyType::GateBlocker, EnemyType::Helicopter, EnemyType::SpawnerCrate, EnemyType::SpawnThrower};
        Mechanics::Enemy* tank = nullptr;
        for (int i = 0; i < 12; ++i) {
            // Columns 4 and 5 fill up, then the last two skip column 6: i = 10 goes to column 7,
            // row 0. Powers run from 3 to 80, and the tank's 10 outlasts the two hits of 4 it
            // takes later.
            Mechanics::Enemy& enemy = PutEnemy(4 + i / 5 + (i >= 10 ? 1 : 0), i % 5, 3 + i * 7, kinds[i]);
            if (kinds[i] == EnemyType::Tank) tank = &enemy;
        }
        world.Step(40);  // the numbers have counted up
        return tank;
    }

    // A close look at the cells around (column, row), at phone size.
    void CloseUp(float column, float row, const std::string& name) {
        Engine::Camera& camera = *world.MainCamera;
        // Size and place are saved and put back at the end, because the caller goes on to read the
        // whole-board picture at places it asks ScreenOf for afterwards.
        const float size = camera.OrthographicSize();
        const glm::vec3 cameraAt = camera.Node().Position();
        const glm::vec3 a = world.Cell(static_cast<int>(column), static_cast<int>(row)).Node().Position();
        const glm::vec3 b = world.Cell(static_cast<int>(column) + 1, static_cast<int>(row) + 1).Node().Position();
        // Blends towards the diagonal neighbour, columns along x and rows along z: column 1.5 lies
        // halfway between columns 1 and 2. The neighbour is looked up even for whole numbers, so
        // column + 1 and row + 1 must be on the board too.
        const glm::vec3 at = a + (b - a) * glm::vec3(column - std::floor(column), 0, row - std::floor(row));
        camera.SetOrthographicSize(3.4f);
        camera.Node().SetPosition({at.x, cameraAt.y, at.z});
        EXPECT_NE(TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), name), nullptr);
        camera.SetOrthographicSize(size);
        camera.Node().SetPosition(cameraAt);
    }

    LevelWorld world;
};

TEST_F(UnitLooksScreenshotTest, EveryTierAndEveryEnemyKindOnABoardInPlay) {
    LayOutEveryUnit();
    auto renderer = TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "UnitLooksBoard");
    ASSERT_NE(renderer, nullptr);
    CloseUp(1.0f, 2.0f, "UnitLooksTowers");
    CloseUp(5.0f, 2.0f, "UnitLooksEnemies");
    // Each tier reads differently: no two towers have the same mean colour over their cell.
    std::vector<glm::vec3> means;
    for (int i = 0; i < 12; ++i) {
        const glm::vec2 at = world.ScreenOf(i / 5, i % 5);
        glm::vec3 sum(0.0f);
        int count = 0;
        for (int dx = -40; dx <= 40; dx += 4)
            for (int dy = -40; dy <= 40; dy += 4) {
                const Engine::Rgba c = renderer->ReadPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                sum += glm::vec3(c.R, c.G, c.B);
                ++count;
            }
        means.push_back(sum / static_cast<float>(count));
    }
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            // One channel differing by more than 0.03 is enough to tell a pair apart. The index
            // doubles as the tier, so 1 << a is the power PutTower was given.
            const glm::vec3 d = glm::abs(means[a] - means[b]);
            EXPECT_GT(std::max({d.x, d.y, d.z}), 0.03f) << "towers of powers " << (1 << a) << " and " << (1 << b) << " look alike";
        }
}

TEST_F(UnitLooksScreenshotTest, AUnitBeingHitFlashesAndComesBackToItsOwnColours) {
    Mechanics::Enemy* tank = LayOutEveryUnit();
    ASSERT_NE(tank, nullptr);
    const glm::vec2 at = world.ScreenOf(4, 1) + glm::vec2(22, -28);  // on the hull, clear of turret, gun and digits
    auto before = TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "UnitBeforeHit");
    ASSERT_NE(before, nullptr);
    const Engine::Rgba rest = before->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));

    Engine::Task<int> first = tank->TakeDamage(4);
    world.Step(3);
    Engine::Task<int> second = tank->TakeDamage(4);  // a second hit while the first still flashes
    world.Step(6);
    auto hit = TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "UnitHit");
    ASSERT_NE(hit, nullptr);
    const Engine::Rgba flashed = hit->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // The margin is on the sum of three channels, so 0.3 means 0.1 a channel on average.
    EXPECT_GT(flashed.R + flashed.G + flashed.B, rest.R + rest.G + rest.B + 0.3f) << "the hit flashes white";

    // Close up, for a look at the flash and the kick.
    Engine::Camera& camera = *world.MainCamera;
    const float size = camera.OrthographicSize();
    // No frame is stepped since the last picture, so the close-up shows the same instant of the
    // hit, framed on where the unit is now.
    camera.SetOrthographicSize(2.6f);
    const glm::vec3 cameraAt = camera.Node().Position();
    const glm::vec3 unitAt = tank->Node().Position();
    camera.Node().SetPosition({unitAt.x, cameraAt.y, unitAt.z});
    ASSERT_NE(TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "UnitHitCloseUp"), nullptr);
    // Has to be back before the last picture, or the same pixel would show another spot.
    camera.SetOrthographicSize(size);
    camera.Node().SetPosition(cameraAt);

    // Both hits must be over, since either could still be colouring the hull.
    ASSERT_TRUE(world.StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 120));
    world.Step(2);
    auto after = TestSupport::TakeScreenshot(world.Runtime.ActiveScene(), "UnitAfterHit");
    ASSERT_NE(after, nullptr);
    const Engine::Rgba back = after->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(back.R, rest.R, 0.05f);
    EXPECT_NEAR(back.G, rest.G, 0.05f);
    EXPECT_NEAR(back.B, rest.B, 0.05f);
}

}  // namespace
}  // namespace LevelTests
