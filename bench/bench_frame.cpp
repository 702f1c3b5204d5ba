// One frame of the engine core with 1,000 live objects that each have a per-frame component,
// 1,000 running tweens and 1,000 suspended tasks. Target: under 0.5 ms of CPU per frame.
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tweens/Tweens.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Spinner : public Engine::Component {
public:
    float Angle = 0.0f;

protected:
    void Update() override { Angle += Engine::Time::DeltaTime(); }
};

struct World {
    Engine::Runtime Runtime;
    std::vector<float> Values = std::vector<float>(1000, 0.0f);
    Engine::TaskCompletionSource<> Never;

    World() {
        Engine::Scene& scene = Runtime.ActiveScene();
        for (int i = 0; i < 1000; ++i) scene.CreateNode("Unit").AddComponent<Spinner>();
        for (int i = 0; i < 1000; ++i) {
            float* value = &Values[static_cast<std::size_t>(i)];
            Engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                .SetLoops(-1, Engine::LoopType::Yoyo);
        }
        // Half wait on frames and delays, half on a source that never completes.
        for (int i = 0; i < 500; ++i) Wait().Forget();
        for (int i = 0; i < 500; ++i) Hold(Never.GetTask()).Forget();
        Runtime.StepFrames(2);
    }

    static Engine::Task<> Wait() {
        while (true) co_await Engine::Delay(0.25);
    }
    static Engine::Task<> Hold(Engine::Task<> never) { co_await never; }
};

void BM_Frame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Runtime.Step(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(world.Runtime.ActiveScene().NodeCount());
}
BENCHMARK(BM_Frame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(Bench::Repetitions(9))
    ->ReportAggregatesOnly(true)
    ->MinTime(Bench::MinTime(0.5));

}  // namespace

BENCHMARK_MAIN();
