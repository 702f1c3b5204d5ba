#include "Engine/Storage/PreferenceStore.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int Kills = 200;
constexpr int FillerKeys = 40;

// What the writer has reached, shared with the parent across the fork.
struct Progress {
    std::atomic<int> Started{0};    // generation being set and flushed
    std::atomic<int> Completed{0};  // last generation whose Flush() returned
};

// Every key of one generation carries that generation, so a mix of two shows.
void WriteGeneration(PreferenceStore& store, int generation) {
    store.SetInt("Generation", generation);
    store.SetFloat("Half", static_cast<float>(generation) * 0.5f);
    store.SetString("Label", "generation " + std::to_string(generation));
    for (int i = 0; i < FillerKeys; ++i) store.SetInt("Key" + std::to_string(i), generation * 1000 + i);
    // A key that comes and goes, so that entries also disappear between generations.
    if (generation % 2 == 0)
        store.SetString("Even", std::to_string(generation));
    else
        store.DeleteKey("Even");
}

// The generation the file holds, after checking that it holds exactly one whole generation.
int CheckWholeGeneration(const PreferenceStore& store) {
    int generation = store.GetInt("Generation", -1);
    EXPECT_GE(generation, 0);
    EXPECT_EQ(store.GetFloat("Half", -1.f), static_cast<float>(generation) * 0.5f);
    EXPECT_EQ(store.GetString("Label"), "generation " + std::to_string(generation));
    for (int i = 0; i < FillerKeys; ++i) EXPECT_EQ(store.GetInt("Key" + std::to_string(i), -1), generation * 1000 + i);
    if (generation % 2 == 0)
        EXPECT_EQ(store.GetString("Even"), std::to_string(generation));
    else
        EXPECT_FALSE(store.HasKey("Even"));
    return generation;
}

[[noreturn]] void RunWriter(const fs::path& file, Progress& progress, int from) {
    Log::SetConsoleEnabled(false);
    PreferenceStore store(file);
    for (int generation = from;; ++generation) {
        progress.Started.store(generation);
        WriteGeneration(store, generation);
        if (!store.Flush()) _exit(2);
        progress.Completed.store(generation);
    }
}

// A writer that flushes in a loop is killed at random moments; each time, the store must open
// with the last completed generation or the one in flight, whole, and nothing set aside.
TEST(PreferenceStoreKillTest, AKillLeavesTheOldOrTheNewCompleteStore) {
    auto folder = fs::temp_directory_path() / ("tm-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto file = folder / "prefs.json";
    {
        PreferenceStore seed(file);
        WriteGeneration(seed, 0);
        ASSERT_TRUE(seed.Flush());
    }

    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress();

    std::mt19937 random(20260101);
    // A save syncs the file and the folder, a few milliseconds on a real disk: the kills spread over several.
    std::uniform_int_distribution<int> pauseMicros(0, 30000);
    int generation = 0;
    int inFlightSeen = 0;
    for (int kill = 0; kill < Kills && !::testing::Test::HasFailure(); ++kill) {
        int next = generation + 1;
        progress->Started.store(0);
        progress->Completed.store(generation);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(file, *progress, next);

        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (progress->Started.load() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

        int completed = progress->Completed.load();
        int started = progress->Started.load();
        LogCapture log;
        PreferenceStore reopened(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "kill " << kill;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "kill " << kill;
        int found = CheckWholeGeneration(reopened);
        EXPECT_GE(found, completed) << "kill " << kill << ": a completed flush was lost";
        EXPECT_LE(found, std::max(started, completed)) << "kill " << kill;
        if (found == started && found != completed) ++inFlightSeen;
        generation = found;
    }
    // The kills must have landed while the writer was making progress, or nothing was tested
    // (loose: a loaded machine under the sanitizers manages about one save per kill).
    EXPECT_GT(generation, Kills / 4);
    RecordProperty("generations", generation);
    RecordProperty("killedAfterRenameBeforeReturn", inFlightSeen);

    progress->~Progress();
    munmap(shared, sizeof(Progress));
    fs::remove_all(folder);
}

}  // namespace
