#pragma once

namespace Engine {
class SceneNode;
}

namespace Infrastructure {

class UIButtonStateMachine;

// The main screen's gift button that opens the daily reward, under the top bar on the left.
UIButtonStateMachine& AddDailyRewardButton(Engine::SceneNode& screenRoot);

}  // namespace Infrastructure
