// Lays out and draws a full screen of 200 widgets and 100 world sprites. The recording renderer
// takes the draw calls without rasterising, so the figure is the engine's own work per frame
// (target: under 2 ms); the headless case adds SDL's software raster for comparison.
#include "Engine/Camera/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"
#include "Engine/World/WorldSprites.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace Engine;

// Counts calls; draws nothing. Text is measured at a fixed advance per character.
class RecordingRenderer final : public IRenderer {
public:
    // Zeroing the stats at each frame's start keeps the count that of one frame, however many
    // iterations the benchmark runs.
    void Begin(const Rgba&) override { _stats = {}; }
    void End() override {}
    glm::ivec2 OutputSize() const override { return {1080, 1920}; }
    const DrawStats& Stats() const override { return _stats; }
    void SetClip(const std::optional<RectF>& rect) override { _clip = rect; }
    void PushClip(const RectF& rect) override { _clip = rect; }
    void PopClip() override { _clip.reset(); }
    std::optional<RectF> Clip() const override { return _clip; }
    // The texture calls below return default ids and no size, so nothing is decoded or uploaded
    // during a run.
    TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return {}; }
    TextureId CreateTexture(SDL_Surface&) override { return {}; }
    TextureId LoadImage(const std::filesystem::path&) override { return {}; }
    void DestroyTexture(TextureId) override {}
    std::optional<glm::ivec2> TextureSize(TextureId) const override { return std::nullopt; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

protected:
    // Each drawing hook below ends here, so a call counts as one whatever its size: a polyline of
    // 100 points adds 1, just as a rectangle does. Measuring text adds nothing.
    void Count() { ++_stats.DrawCalls; }
    void DoFillRect(const RectF&, const Rgba&, float, BlendMode) override { Count(); }
    void DoStrokeRect(const RectF&, const Rgba&, float, float, BlendMode) override { Count(); }
    void DoFillCircle(glm::vec2, float, const Rgba&, BlendMode) override { Count(); }
    void DoRing(glm::vec2, float, float, const Rgba&, BlendMode) override { Count(); }
    void DoLine(glm::vec2, glm::vec2, float, const Rgba&, LineCap, BlendMode) override { Count(); }
    void DoPolyline(std::span<const glm::vec2>, std::span<const float>, std::span<const Rgba>, BlendMode) override { Count(); }
    void DoTrail(std::span<const glm::vec2>, float, float, const Rgba&, const Rgba&, BlendMode) override { Count(); }
    void DoFillPolygon(std::span<const glm::vec2>, const Rgba&, BlendMode) override { Count(); }
    void DoFillPolygonGradient(std::span<const glm::vec2>, const LinearGradient&, BlendMode) override { Count(); }
    void DoFillRectAmount(const RectF&, const Rgba&, float, float, FillMethod, BlendMode) override { Count(); }
    void DoDrawTexture(TextureId, const RectF&, const Rgba&, float, BlendMode) override { Count(); }
    void DoDrawText(std::string_view, float, const RectF&, const Rgba&, HAlign, VAlign, bool, BlendMode) override { Count(); }
    // The width counts bytes, not glyphs. "Button number 7" is 15 bytes, so at size 28 it measures
    // 15 * 28 * 0.55 = 231 wide and 28 * 1.2 = 33.6 high; a character of several UTF-8 bytes
    // counts several times.
    glm::vec2 DoMeasureText(std::string_view text, float size, bool) override {
        return {static_cast<float>(text.size()) * size * 0.55f, size * 1.2f};
    }

private:
    DrawStats _stats;
    std::optional<RectF> _clip;
};

// Both benchmarks call this before their timed loop, so the cost of creating the nodes stays out
// of the figures.
void BuildScene(Runtime& runtime) {
    Scene& scene = runtime.ActiveScene();
    SceneNode& cam = scene.CreateNode("Camera");
    cam.SetLocalPosition({0, 20, 0});
    // A quarter turn about x takes +z to -y, which is the way from the camera's height of 20 down
    // to the units at y = 0.
    cam.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cam.AddComponent<Camera>().SetOrthographicSize(8.0f);
    for (int i = 0; i < 100; ++i) {
        SceneNode& n = scene.CreateNode("Unit");
        // Ten columns by ten rows centred on the origin, both axes running from -4.5 to 4.5: i =
        // 37 is column 7 of row 3, so x = 2.5 and z = -1.5.
        n.SetLocalPosition({static_cast<float>(i % 10) - 4.5f, 0.0f, static_cast<float>(i / 10) - 4.5f});
        auto& s = n.AddComponent<ShapeRenderer>();
        // Labels cycle through the powers of two from 1 to 128 and depths through 0 to 2: i = 10
        // gets "4" and depth 1.
        s.Label = std::to_string(1 << (i % 8));
        s.Depth = i % 3;
    }
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    RectOf(canvasNode);
    canvasNode.AddComponent<CanvasScaler>();
    canvasNode.AddComponent<Canvas>();
    // 50 buttons, each an image, a label and a button: 200 widgets with their 50 rows.
    for (int i = 0; i < 50; ++i) {
        auto& row = CreateUINode(canvasNode, fmt::format("Row{0}", i));
        row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        row.SetSizeDelta({-40.0f, 34.0f});
        // Rows are 38 apart and 34 high, which leaves a gap of 4; the last one, i = 49, sits at 20
        // + 38 * 49 = 1882.
        row.SetAnchoredPosition({0.0f, 20.0f + 38.0f * static_cast<float>(i)});
        auto& image = row.Node().AddComponent<Image>();
        image.SetSprite(Sprite::Rect(12.0f));
        auto& label = CreateUINode(row.Node(), "Label");
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({0, 0});
        auto& text = label.Node().AddComponent<Text>();
        text.SetText(fmt::format("Button number {0}", i));
        text.FontSize = 28;
        auto& button = row.Node().AddComponent<Button>();
        button.TargetGraphic = image;
    }
    // Whatever the components do in their first two frames is done here, before timing starts.
    runtime.StepFrames(2);
}

// The runtime is not stepped inside the loop, so each iteration draws the same unchanged scene.
void BM_UiAndWorldFrame(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime);
    RecordingRenderer renderer;
    for (auto _ : state) {
        renderer.Begin(Rgba::Black);
        WorldRenderPass::Draw(renderer);
        UIRenderer::Draw(renderer, runtime.ActiveScene());
        renderer.End();
    }
    // End leaves the stats alone, so this is the last frame's count and needs no division by the
    // iterations.
    state.counters["draw_calls"] = renderer.Stats().DrawCalls;
}
BENCHMARK(BM_UiAndWorldFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)->MinTime(0.3);

// The output size equals the one RecordingRenderer reports, so both cases lay out for the same
// screen.
void BM_UiAndWorldFrameWithSoftwareRaster(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime);
    auto renderer = MakeHeadlessRenderer(1080, 1920);
    for (auto _ : state) {
        renderer->Begin(Rgba::Black);
        WorldRenderPass::Draw(*renderer);
        UIRenderer::Draw(*renderer, runtime.ActiveScene());
        renderer->End();
    }
}
BENCHMARK(BM_UiAndWorldFrameWithSoftwareRaster)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// This defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
