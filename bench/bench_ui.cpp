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

#include "RecordingRenderer.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace Engine;

// Measures the cost of drawing one frame of an unchanging scene, first against a recording
// renderer and then against a software one. BuildScene fills a Runtime with a camera, units and a
// canvas of rows, and steps it before timing begins. The timed loops then only redraw: Begin,
// world pass, UI pass, End, with no further step of the runtime.
void BuildScene(Runtime& runtime) {
    Scene& scene = runtime.ActiveScene();
    SceneNode& cam = scene.CreateNode("Camera");
    cam.SetLocalPosition({0, 20, 0});
    // The quarter turn about X carries local +Z to world -Y, for a camera 20 above the plane y = 0
    // where the units lie.
    cam.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cam.AddComponent<Camera>().SetOrthographicSize(8.0f);
    for (int i = 0; i < 100; ++i) {
        SceneNode& n = scene.CreateNode("Unit");
        // The 10 by 10 grid is centred on the origin: i = 37 is column 7, row 3, so x = 2.5 and z
        // = -1.5.
        n.SetLocalPosition({static_cast<float>(i % 10) - 4.5f, 0.0f, static_cast<float>(i / 10) - 4.5f});
        auto& s = n.AddComponent<ShapeRenderer>();
        // Labels cycle through the powers of two from 1 to 128 and depths through 0 to 2; i = 10
        // gives label 4 and depth 1.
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
        // Rows start 38 apart, and the last one, i = 49, sits at 20 + 38 * 49 = 1882.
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
    // Stepping here keeps the work of the first two frames out of the timings.
    runtime.StepFrames(2);
}

void BM_UiAndWorldFrame(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime);
    Bench::RecordingRenderer renderer;
    for (auto _ : state) {
        renderer.Begin(Rgba::Black);
        WorldRenderPass::Draw(renderer);
        UIRenderer::Draw(renderer, runtime.ActiveScene());
        renderer.End();
    }
    // A plain counter is reported as it stands, not divided by the iteration count.
    state.counters["draw_calls"] = renderer.Stats().DrawCalls;
}
BENCHMARK(BM_UiAndWorldFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(Bench::Repetitions(9))
    ->ReportAggregatesOnly(true)
    ->MinTime(Bench::MinTime(0.3));

void BM_UiAndWorldFrameWithSoftwareRaster(benchmark::State& state) {
    Runtime runtime;
    BuildScene(runtime);
    // Made before the loop, so creating the renderer is not timed.
    auto renderer = MakeHeadlessRenderer(1080, 1920);
    for (auto _ : state) {
        renderer->Begin(Rgba::Black);
        WorldRenderPass::Draw(*renderer);
        UIRenderer::Draw(*renderer, runtime.ActiveScene());
        renderer->End();
    }
}
BENCHMARK(BM_UiAndWorldFrameWithSoftwareRaster)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(Bench::Repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
