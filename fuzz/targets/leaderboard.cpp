// The stored leaderboard document, as the game reads it on the first visit of a session.
#include "Engine/Storage/PreferenceStore.h"
#include "FuzzSupport.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/JsonServices/JsonService.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"

#include <algorithm>

namespace {

// Stores the fuzzer's bytes as the saved leaderboard, builds the loader and its collaborators
// around them, and checks the rows that come back. The screen service is a stub that finds no
// screen, so the loader runs without any UI. Bytes that make no sense as a document are held to
// the same checks as good ones.
class NoScreens final : public Infrastructure::IScreenService {
public:
    void RegisterScreen(Infrastructure::UIScreen&) override {}
    Infrastructure::UIScreen* GetScreen(std::type_index, std::string_view) override { return nullptr; }
    void UnregisterScreen(Infrastructure::UIScreen&) override {}
    void DeactivateAll() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mechanics;
    // Loaded once and shared by all inputs, since only the saved document varies here.
    static const LeaderboardConfig config = LeaderboardConfig::Load();
    // A new store for each input, so nothing saved by an earlier one carries over.
    Engine::PreferenceStore store;
    Engine::ScopedPrefs prefs{store};
    Infrastructure::SaveService::SaveString(Infrastructure::SaveKey::LeaderboardUsers, Fuzz::Bytes(data, size));
    Infrastructure::TotalScore totalScore;
    totalScore.Construct();
    Infrastructure::JsonService json;
    NoScreens screens;
    CountriesUsersGenerator generator{config, totalScore};
    StorageLeaderboard storage{json, generator, config};
    LoaderDataUserLeaderboard loader{config, storage, totalScore, screens};
    const std::vector<UserData> rows = loader.GetFilterData();
    // Every row can be drawn, and the player is on the board once.
    if (std::count_if(rows.begin(), rows.end(), [](const UserData& row) { return row.isPlayer; }) != 1) __builtin_trap();
    // An empty flag index range or a stray index in the saved rows must not reach the caller.
    for (const UserData& row : rows)
        if (!config.IsFlagIndex(row.flagIndex)) __builtin_trap();
    return 0;
}
