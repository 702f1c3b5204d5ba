/*
 * Draws small scenes through a 200 x 200 headless renderer and checks single pixels, which covers
 * the placement, draw order, visibility, flash and beams of world sprites. The fixture sets an
 * orthographic camera looking straight down on the x-z plane; each test adds sprites through
 * MakeSprite and then calls Draw, which clears to black, draws the world and puts the UI over it.
 * Draw can be called again after a change to the scene, and the pixels then show the new state.
 * The last test lays widgets over sprites and saves the picture to a file.
 */
#include "Engine/Camera/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

class WorldSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = MakeHeadlessRenderer(200, 200);
        ASSERT_NE(renderer, nullptr);
        SceneNode& cam = runtime.ActiveScene().CreateNode("Camera");
        cam.SetLocalPosition({0, 10, 0});
        cam.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        camera = &cam.AddComponent<Camera>();
        camera->SetViewportSize({200, 200});
        // The view is 2 x 5 = 10 units high over 200 pixels, with world (0, 0, 0) at pixel (100,
        // 100). A sprite at (2, 0, 2) therefore sits at 100 + 2 x 20 = 140 across and 100 - 2 x 20
        // = 60 down.
        camera->SetOrthographicSize(5.0f);  // 20 px per unit
    }

    ShapeRenderer& MakeSprite(glm::vec3 at, Rgba colour, int depth, ShapeKind shape = ShapeKind::Rect) {
        SceneNode& n = runtime.ActiveScene().CreateNode("Sprite");
        n.SetLocalPosition(at);
        auto& s = n.AddComponent<ShapeRenderer>();
        s.Colour = colour;
        s.Depth = depth;
        s.Shape = shape;
        s.CornerRadius = 0;
        return s;
    }

    void Draw() {
        renderer->Begin(Rgba::Black);
        WorldRenderPass::Draw(*renderer);
        UIRenderer::Draw(*renderer, runtime.ActiveScene(), std::nullopt);
    }

    Runtime runtime;
    std::unique_ptr<HeadlessRenderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(WorldSpritesTest, SpritesLandWhereTheCameraSeesThemAndDepthOrdersThem) {
    // Red is made first yet must end on top, so depth has to outrank scene order here.
    MakeSprite({0, 0, 0}, Rgba::Red, 5);
    MakeSprite({0, 0, 0}, Rgba::Blue, 1);                      // drawn first, under the red one
    MakeSprite({2, 0, 2}, Rgba::Green, 0, ShapeKind::Circle);  // +x right, +z up the screen
    Draw();
    EXPECT_EQ(renderer->ReadPixel(100, 100), Rgba::Red);
    EXPECT_EQ(renderer->ReadPixel(140, 60), Rgba::Green);
    EXPECT_EQ(renderer->ReadPixel(100, 60), Rgba::Black);
}

TEST_F(WorldSpritesTest, OfEqualDepthTheLaterInTheSceneDrawsOver) {
    auto& red = MakeSprite({0, 0, 0}, Rgba::Red, 1);
    MakeSprite({0, 0, 0}, Rgba::Blue, 1);
    Draw();
    EXPECT_EQ(renderer->ReadPixel(100, 100), Rgba::Blue);
    red.Node().SetAsLastSibling();  // the pass sees the new order at once
    Draw();
    EXPECT_EQ(renderer->ReadPixel(100, 100), Rgba::Red);
}

TEST_F(WorldSpritesTest, InactiveSpritesAndDestroyedOnesAreNotDrawn) {
    auto& a = MakeSprite({0, 0, 0}, Rgba::Red, 0);
    a.Node().SetActive(false);
    auto& b = MakeSprite({2, 0, 2}, Rgba::Green, 0);
    // No frame is stepped between Destroy and Draw, so a node destroyed in the same frame must
    // already be left out.
    Destroy(b.Node());
    Draw();
    EXPECT_EQ(renderer->ReadPixel(100, 100), Rgba::Black);
    EXPECT_EQ(renderer->ReadPixel(140, 60), Rgba::Black);
}

TEST_F(WorldSpritesTest, FlashBrightensAndABeamJoinsTwoPoints) {
    auto& s = MakeSprite({0, 0, 0}, Rgba::FromHex(0x404040), 0);
    s.Flash = 1.0f;
    SceneNode& beamNode = runtime.ActiveScene().CreateNode("Beam");
    auto& beam = beamNode.AddComponent<LineRenderer>();
    // z = -3 falls on row 100 + 3 x 20 = 160, and x runs from column 20 to column 180, so pixel
    // (100, 160) is the middle of the beam.
    beam.From = {-4, 0, -3};
    beam.To = {4, 0, -3};
    beam.Colour = Rgba::Red;
    beam.Blend = BlendMode::Normal;
    Draw();
    const Rgba centre = renderer->ReadPixel(100, 100);
    // 0x40 is about 0.25 of full red, so a value above 0.9 has to come from the flash.
    EXPECT_GT(centre.R, 0.9f);
    EXPECT_GT(renderer->ReadPixel(100, 160).R, 0.5f);
}

TEST_F(WorldSpritesTest, ASampleSceneOfWidgetsAndSpritesMakesAScreenshot) {
    MakeSprite({-2, 0, 0}, Rgba::FromHex(0x46B95A), 0).Label = std::string("8");
    MakeSprite({2, 0, 0}, Rgba::FromHex(0xE2574C), 0, ShapeKind::Hexagon).Label = std::string("4");
    SceneNode& canvasNode = runtime.ActiveScene().CreateNode("Canvas");
    RectOf(canvasNode);
    canvasNode.AddComponent<Canvas>();
    auto& panel = CreateUINode(canvasNode, "Panel");
    panel.SetSizeDelta({800, 200});
    panel.SetAnchoredPosition({0, -700});
    auto& image = panel.Node().AddComponent<Image>();
    image.SetSprite(Sprite::Rect(40));
    image.Color = Rgba::FromHex(0xFFF6E5);
    auto& label = CreateUINode(panel.Node(), "Label");
    label.SetSizeDelta({800, 200});
    auto& text = label.Node().AddComponent<Text>();
    text.SetText("Sample");
    text.FontSize = 120;
    text.Color = Rgba::FromHex(0x3B2F2A);
    text.HorizontalAlign = HAlign::Centre;
    text.VerticalAlign = VAlign::Middle;
    Draw();
    const auto path = std::filesystem::path(::testing::TempDir()) / "sample_scene.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    // The temporary made by path.string() lives to the end of this full expression, so the pointer
    // stays valid for the whole IMG_Load call.
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 200);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

}  // namespace
