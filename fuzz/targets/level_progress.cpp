// The saved level progress, as the game reads it from the store at start and writes it back
// after a completion.
#include "Engine/Storage/PreferenceStore.h"
#include "FuzzSupport.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/Saving/Levels/LevelsSaveSystem.h"
#include "Infrastructure/Saving/SaveService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    Infrastructure::SaveService::SaveString(Infrastructure::SaveKey::LevelsSaveData, Fuzz::Bytes(data, size));
    Infrastructure::LevelsSaveSystem saves;
    Infrastructure::LevelConfigData level;
    level.LevelId = "Level 1";
    if (!saves.GetDataForLevel(&level)) __builtin_trap();
    saves.SaveLevelProgress(&level, {{"round", "3"}});
    // What was written reads back, with a result for the completed level.
    Infrastructure::LevelsSaveSystem again;
    const Infrastructure::LevelSaveData* record = again.GetDataForLevel(&level);
    if (!record || !record->GetMetric("round")) __builtin_trap();
    return 0;
}
