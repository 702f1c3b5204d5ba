// One frame of the open leaderboard (layout, the list's recycling, a scroll step and the draw)
// with 100, 1,000 and 10,000 rows. The list keeps objects only for the rows in view, so the
// frame costs the same whatever the row count; the rows made are reported as "holders".
#include "RecordingRenderer.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/JsonServices/JsonService.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Mechanics/Leaderboard/LeaderboardScreen.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Engine;
using namespace Mechanics;

// Stands in for the screen service that the loader's constructor asks for. Registering and closing
// do nothing and a lookup returns null, so no screen can be reached through it.
class NoScreens final : public Infrastructure::IScreenService {
public:
    void RegisterScreen(Infrastructure::UIScreen&) override {}
    Infrastructure::UIScreen* GetScreen(std::type_index, std::string_view) override { return nullptr; }
    void UnregisterScreen(Infrastructure::UIScreen&) override {}
    void DeactivateAll() override {}
};

void BM_LeaderboardFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    PreferenceStore store;
    // Locals are destroyed in reverse order, so the runtime goes first, while the preferences and
    // the store beneath them still exist.
    ScopedPrefs prefs{store};
    Runtime runtime;
    Log::SetConsoleEnabled(false);
    LeaderboardConfig config = LeaderboardConfig::Load();
    Infrastructure::TotalScore totalScore;
    totalScore.Construct();
    Infrastructure::JsonService json;
    NoScreens screens;
    CountriesUsersGenerator generator{config, totalScore};
    StorageLeaderboard storage{json, generator, config};
    std::vector<UserData> rivals;
    // The second value falls from the row count to 1, so no two rivals share it: with 100 rows,
    // rival 0 gets 100 and rival 99 gets 1. The first value cycles through 0 to 15, so rival 99
    // gets 3.
    for (int i = 0; i < rows; ++i) rivals.emplace_back(i % 16, rows - i, "Rival " + std::to_string(i), nullptr, 0, false);
    storage.SetAndSave(std::move(rivals));
    LoaderDataUserLeaderboard loader{config, storage, totalScore, screens};

    Scene& scene = runtime.ActiveScene();
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    RectOf(canvasNode);
    canvasNode.AddComponent<CanvasScaler>();
    canvasNode.AddComponent<Canvas>();
    const Prefab prefab = LeaderboardScreen::RegisterPrefab();
    SceneNode& root = InstantiatePrefab(scene, *prefab, &canvasNode);
    LeaderboardUserScroll& list = *root.GetComponent<LeaderboardScreen>()->leaderboardUserScroll;
    list.Construct(config);
    list.Init(loader);
    // These frames run before the timed loop, which keeps the work of the list's first frames out
    // of the figure.
    runtime.StepFrames(2);

    Bench::RecordingRenderer renderer;
    float offset = 0.0f;
    for (auto _ : state) {
        // A steady fling down the list, wrapping at the end.
        offset += 37.0f;
        // With a maximum of 100 the offsets run 37, 74, 0, 37: the step that would reach 111
        // starts again at the top.
        if (offset > list.MaxScrollOffset()) offset = 0.0f;
        list.SetScrollOffset(offset);
        // The new offset is set before the step and the draw comes after it, so each iteration
        // draws the list as this frame left it.
        runtime.Step(1.0 / 60.0);
        renderer.Begin(Rgba::Black);
        UIRenderer::Draw(renderer, scene);
        renderer.End();
    }
    // Read once after the loop, so it is the count after the last frame, not an average.
    state.counters["holders"] = static_cast<double>(list.HolderCount());
    state.counters["draw_calls"] = renderer.Stats().DrawCalls;
}
BENCHMARK(BM_LeaderboardFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(Bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
