// Per-frame flush cost of the preference store. The game flushes every frame (the heart timer
// while hearts are full), so both a frame that changed one value and a frame that changed
// nothing must stay well under 0.2 ms. "frame" is the average wall time of one frame's set + Flush
// (wall, not CPU: a frame waits for the file system as much as it computes).
#include "Engine/Storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::PreferenceStore;

namespace {

constexpr int Frames = 600;
constexpr int Keys = 100;

fs::path BenchFolder() {
    auto folder = fs::temp_directory_path() / ("tm-bench-store-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// A store shaped like the game's: mostly counters and flags, some floats, names and a document.
void Fill(PreferenceStore& store, std::size_t documentBytes) {
    for (int i = 0; i < Keys; ++i) {
        auto key = "Key" + std::to_string(i);
        if (i % 5 == 3) store.SetFloat(key, 0.1f * static_cast<float>(i));
        else if (i % 5 == 4) store.SetString(key, "value of key " + std::to_string(i));
        else store.SetInt(key, i * 37);
    }
    if (documentBytes > 0) store.SetString("Key0", std::string(documentBytes, 'x'));
}

void ReportFrames(benchmark::State& state) {
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arg 0: nothing changes between frames; 1: one value changes every frame (the heart timer's tick).
// Arg 1: bytes of one large string value (a saved JSON document), 0 for none.
void BM_FlushEveryFrame(benchmark::State& state) {
    bool changeEveryFrame = state.range(0) != 0;
    auto folder = BenchFolder();
    {
        PreferenceStore store(folder / "prefs.json");
        Fill(store, static_cast<std::size_t>(state.range(1)));
        store.Flush();
        int tick = 0;
        for (auto _ : state) {
            for (int frame = 0; frame < Frames; ++frame) {
                // A timer's tick count, as text, in one of the hundred keys.
                if (changeEveryFrame) store.SetString("Key4", std::to_string(638000000000000000LL + ++tick));
                if (!store.Flush()) state.SkipWithError("flush failed");
            }
        }
    }
    ReportFrames(state);
    fs::remove_all(folder);
}
BENCHMARK(BM_FlushEveryFrame)
    ->ArgNames({"changed", "document"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 16384})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The ways of replacing a file of the 100-key store's size, without the store around them, to
// show why the store removes the old file and renames into the free name, and why it does not sync.
//   0 remove + rename into the free name (what the store does)
//   1 rename over the old file (ext4 starts writing the data out at each such rename)
//   2 rename over the old file after an fsync
void BM_ReplaceFile(benchmark::State& state) {
    const auto strategy = state.range(0);
    auto folder = BenchFolder();
    auto file = folder / "replaced.json";
    auto temp = folder / "replaced.json.tmp";
    std::string text(2900, 'x');  // the size of the 100-key store's file
    for (auto _ : state) {
        for (int frame = 0; frame < Frames; ++frame) {
            int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (ok && strategy == 2) ok = ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (strategy == 0) ::unlink(file.c_str());
            if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("write failed");
        }
    }
    ReportFrames(state);
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplaceFile)->ArgName("strategy")->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
