#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/Leaderboard/LeaderboardUserScroll.h"

#include <string>
#include <vector>

namespace Mechanics {

// The settings of a leaderboard scroll shown after a win: rows past hideIndex are hidden.
struct WinLeaderboardScroll {
    int hideIndex = 8;
};

// A leaderboard scroll effect for a screen that would show the player climbing. Nothing shows it
// yet: Init only reads the stored player name.
class EffectScrollLeaderboard : public Engine::Component {
public:
    static constexpr std::string_view DefaultPlayerName = "You";

    // Set by the template.
    Engine::Ref<LeaderboardUserScroll> scroll;
    std::vector<float> durations;

    void Construct(Infrastructure::ISoundService& soundService) { _soundService = &soundService; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void Init(int addIndexItem);
    const std::string& PlayerName() const { return _playerName; }

private:
    Infrastructure::ISoundService* _soundService = nullptr;
    std::string _playerName;
};

}  // namespace Mechanics
