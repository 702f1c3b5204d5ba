#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "UITestSupport.h"

#include <SDL.h>

#include <memory>

using namespace Engine;

namespace {

// Counts how often text is measured, the costly part of laying it out.
class MeasuringRenderer final : public SdlRenderer {
public:
    using SdlRenderer::SdlRenderer;
    int Measures = 0;

protected:
    glm::vec2 DoMeasureText(std::string_view utf8, float fontSizePx, bool bold) override {
        ++Measures;
        return SdlRenderer::DoMeasureText(utf8, fontSizePx, bold);
    }
};

class TextLayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 216, 384, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr);
        renderer = std::make_unique<MeasuringRenderer>(native, surface, RendererSettings{});
    }
    int MeasuresInAFrame() {
        renderer->Measures = 0;
        renderer->Begin(Rgba::Black);
        UIRenderer::Draw(*renderer, scene);
        renderer->End();
        return renderer->Measures;
    }
    std::unique_ptr<MeasuringRenderer> renderer;
};

// A wrapped, best-fitted text is laid out when it first draws and again only when what decides
// its lines changes: its text, its size, its box.
TEST_F(TextLayoutTest, TextIsLaidOutAgainOnlyWhenItChanges) {
    Text& text = Box("Label", {0, 0}, {600, 200}).Node().AddComponent<Text>();
    text.SetText("A few words that wrap onto more than one line");
    text.BestFit = true;
    EXPECT_GT(MeasuresInAFrame(), 0);
    EXPECT_EQ(MeasuresInAFrame(), 0);

    text.SetText("A few words that wrap onto more than one line");  // the same text
    EXPECT_EQ(MeasuresInAFrame(), 0);
    text.SetText("Other words");
    EXPECT_GT(MeasuresInAFrame(), 0);
    EXPECT_EQ(MeasuresInAFrame(), 0);
    text.MaxFontSize = 40.0f;
    EXPECT_GT(MeasuresInAFrame(), 0);
    text.Node().GetComponent<RectTransform>()->SetSizeDelta({300, 200});
    EXPECT_GT(MeasuresInAFrame(), 0);
    EXPECT_EQ(MeasuresInAFrame(), 0);
}

}  // namespace
