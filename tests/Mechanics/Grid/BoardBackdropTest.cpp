#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/Grid/BoardBackdrop.h"
#include "Mechanics/Grid/GridCell.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace Mechanics;
using BoardTests::BoardWorld;

namespace {

class BoardBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        world.MainCamera->SetViewportSize({1080, 1920});
        backdrop = &BoardBackdrop::AddTo(world.Generator->Node());
    }
    void Frame() {
        renderer->Begin(Engine::Rgba::Black);
        pass.Render(*renderer);
    }
    Engine::Rgba PixelAt(glm::vec2 screen) { return renderer->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

    BoardWorld world;
    std::unique_ptr<Engine::HeadlessRenderer> renderer = Engine::MakeHeadlessRenderer(1080, 1920);
    Engine::WorldRenderPass pass;
    BoardBackdrop* backdrop = nullptr;
};

// The cells are painted with the backdrop into one picture: again when one changes its look or the
// camera turns them out of place, not when the whole board only slides.
TEST_F(BoardBackdropTest, CellsArePaintedOnceAndAgainOnlyWhenTheyChangeOrTurn) {
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(backdrop->PaintCount(), 1);
    EXPECT_EQ(backdrop->CellPaintCount(), 1);
    EXPECT_FALSE(world.Cell(0, 0).Visual->InWorldPass) << "the world pass leaves the cells to the board";

    const glm::vec2 cell = world.ScreenOf(4, 2);
    const Engine::Rgba dirt = PixelAt(cell);
    world.Cell(4, 2).MakeBuildable(true);
    Frame();
    EXPECT_EQ(backdrop->CellPaintCount(), 2);
    EXPECT_EQ(backdrop->PaintCount(), 1);
    const Engine::Rgba grass = PixelAt(cell);
    EXPECT_NE(grass, dirt);

    // The camera slides: the picture follows the board, nothing is painted.
    Engine::SceneNode& camera = world.MainCamera->Node();
    camera.SetPosition(camera.Position() + glm::vec3(0.15f, 0.0f, 0.1f));
    Frame();
    EXPECT_EQ(backdrop->CellPaintCount(), 2);
    EXPECT_NE(world.ScreenOf(4, 2), cell);
    EXPECT_EQ(PixelAt(world.ScreenOf(4, 2)), grass);

    // A turn of a degree moves the far cells apart by more than the tolerance.
    camera.SetRotation(glm::angleAxis(glm::radians(1.0f), glm::vec3(0, 1, 0)) * camera.Rotation());
    Frame();
    EXPECT_EQ(backdrop->CellPaintCount(), 3);
    EXPECT_EQ(PixelAt(world.ScreenOf(4, 2)), grass);
    Frame();
    EXPECT_EQ(backdrop->CellPaintCount(), 3);
}

}  // namespace
