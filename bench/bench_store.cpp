// The preference store's cost to a frame. Whatever the game sets reaches the disk within about a
// second, durably, without the frame paying for the disk: a frame's share of saving must stay
// within 0.05 ms, also when a value changes every frame (the heart timer while hearts are full).
// Times are wall, not CPU: a frame waits for the file system as much as it computes.
#include "Engine/Storage/PreferenceStore.h"

#include "BenchSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
        if (i % 5 == 3)
            store.SetFloat(key, 0.1f * static_cast<float>(i));
        else if (i % 5 == 4)
            store.SetString(key, "value of key " + std::to_string(i));
        else
            store.SetInt(key, i * 37);
    }
    if (documentBytes > 0) store.SetString("Key0", std::string(documentBytes, 'x'));
}

void ReportFrames(benchmark::State& state) {
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The frame's cost of saving: a frame sets what changed and calls Update(), which hands a
// snapshot to the writer thread at most once per save interval; the writer syncs the file and the
// folder. Time runs at 60 frames a second.
// Arg 0: nothing changes between frames; 1: one value changes every frame (the heart timer's tick).
// Arg 1: bytes of one large string value (a saved JSON document), 0 for none.
// Arg 2: save interval in ms: 1000 is the game's; 0 hands over a snapshot every frame (worst case).
// "frame" is the average wall time of one frame's set + Update on the main thread; with interval 0
// that is the cost of one hand-over.
void BM_SaveFrame(benchmark::State& state) {
    using namespace std::chrono;
    const bool changeEveryFrame = state.range(0) != 0;
    auto folder = BenchFolder();
    {
        PreferenceStore store(folder / "prefs.json");
        store.SetSaveInterval(milliseconds(state.range(2)));
        Fill(store, static_cast<std::size_t>(state.range(1)));
        store.Flush();
        int tick = 0;
        auto gameTime = PreferenceStore::SteadyClock::now();
        for (auto _ : state) {
            for (int frame = 0; frame < Frames; ++frame) {
                gameTime += microseconds(16667);
                // A timer's tick count, as text, in one of the hundred keys.
                if (changeEveryFrame) store.SetString("Key4", std::to_string(638000000000000000LL + ++tick));
                store.Update(gameTime);
            }
        }
        store.WaitUntilSaved();
    }
    ReportFrames(state);
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveFrame)
    ->ArgNames({"changed", "document", "intervalMs"})
    ->Args({0, 0, 1000})
    ->Args({1, 0, 1000})
    ->Args({1, 16384, 1000})
    ->Args({1, 0, 0})
    ->Args({1, 16384, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// An explicit Flush() after a change (quit, going to the background, deleting everything): it
// returns once the store is on disk, so the caller pays the whole durable write.
void BM_FlushDurably(benchmark::State& state) {
    auto folder = BenchFolder();
    {
        PreferenceStore store(folder / "prefs.json");
        Fill(store, 0);
        int tick = 0;
        for (auto _ : state) {
            store.SetInt("Key1", ++tick);
            if (!store.Flush()) state.SkipWithError("flush failed");
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FlushDurably)->UseRealTime()->Unit(benchmark::kMillisecond);

// The ways of replacing a file of the 100-key store's size, without the store around them, to
// show what a durable write costs and why it is not done on the main thread.
//   0 remove + rename into the free name (not durable, and a kill between the two leaves no store)
//   1 rename over the old file (ext4 starts writing the data out at each such rename)
//   2 rename over the old file after an fsync
//   3 fsync, rename over the old file, fsync of the folder (what the store's writer does)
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
            if (ok && strategy == 3) ok = ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (strategy == 0) ::unlink(file.c_str());
            if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("write failed");
            if (strategy == 3) {
                const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
                if (dir < 0 || ::fsync(dir) != 0) state.SkipWithError("folder sync failed");
                if (dir >= 0) ::close(dir);
            }
        }
    }
    ReportFrames(state);
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplaceFile)->ArgName("strategy")->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
