// The preference store's file, as the game finds it in the user's data folder.
#include "Engine/Storage/PreferenceStore.h"
#include "FuzzSupport.h"

#include <filesystem>

// Writes the fuzzer's bytes as a preference file, opens a store on it, reads several keys, changes
// one and flushes. Results are ignored, so a finding is a crash, a hang or a sanitizer report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto dir = std::filesystem::temp_directory_path() / ("tm-fuzz-prefs-" + std::to_string(::getpid()));
    // Clears what the previous input left, including anything its flush wrote.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    Fuzz::WriteFile(file, Fuzz::Bytes(data, size));
    {
        // The inner block destroys the store before this input returns.
        Engine::PreferenceStore store(file);
        for (const char* key : {"CountCoin", "PlayerName", "Volume", ""}) {
            (void)store.HasKey(key);
            (void)store.GetInt(key);
            (void)store.GetFloat(key);
            (void)store.GetString(key);
        }
        store.SetInt("CountCoin", 1);
        (void)store.Flush();
    }
    return 0;
}
