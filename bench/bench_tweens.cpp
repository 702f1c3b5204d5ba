// One tween update of 1,000 running float tweens. The median of the repetitions is the figure
// to watch (goal: well under 0.3 ms); "allocs" counts heap allocations per update (goal: 0).
#include "Engine/Runtime/Runtime.h"
#include "Engine/Tweens/Tweens.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> allocations{0};
}

// Out of line, so the compiler does not pair the inlined malloc with the library's deletes.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_UpdateThousandFloatTweens(benchmark::State& state) {
    constexpr int Count = 1000;
    Engine::Runtime runtime;
    std::vector<float> values(Count, 0.0f);
    for (float& value : values) {
        float* v = &value;
        Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            .SetEase(Engine::Ease::InOutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    runtime.Step(1.0 / 60.0);  // every tween has started
    Engine::TweenManager& tweens = runtime.Tweens();
    const long long before = allocations.load();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const long long allocated = allocations.load() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_UpdateThousandFloatTweens)->Repetitions(Bench::Repetitions(9))->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
