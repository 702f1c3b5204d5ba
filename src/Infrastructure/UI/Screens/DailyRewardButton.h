#pragma once

namespace Engine {
class SceneNode;
}

namespace Infrastructure {

class UIButtonStateMachine;

// The main screen's gift button that opens the daily reward, down the right edge under the leaderboard's.
UIButtonStateMachine& AddDailyRewardButton(Engine::SceneNode& screenRoot);

}  // namespace Infrastructure
