/*
 * Connects the popup's state to its data: on each entry it hands the loader to the screen, which
 * fetches rows later, in its own Update.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Mechanics/Leaderboard/LeaderboardScreen.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"

namespace Mechanics {

// The leaderboard popup, opened and closed by state buttons; every entry refetches the rows.
class LeaderboardState final : public Infrastructure::BaseScreenState<LeaderboardScreen> {
public:
    static constexpr std::string_view Name = "LeaderboardState";

    using Inject = Engine::Deps<LoaderDataUserLeaderboard>;
    explicit LeaderboardState(LoaderDataUserLeaderboard& loaderDataUserLeaderboard)
        : _loaderDataUserLeaderboard(loaderDataUserLeaderboard) {}

protected:
    void EnterHook() override {
        // Construct stores a pointer to the loader without using it yet, so the loader has to
        // outlive the screen's wait to become active. Without a screen, entry does nothing here.
        if (LeaderboardScreen* screen = Screen()) screen->Construct(_loaderDataUserLeaderboard);
    }

private:
    LoaderDataUserLeaderboard& _loaderDataUserLeaderboard;
};

}  // namespace Mechanics
