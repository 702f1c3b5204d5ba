#pragma once

namespace Engine {
class SceneNode;
}

namespace Mechanics {

class GameSpeedView;

// The speed switch's look: a dark pill with minus, the speed and plus. It sits in the top bar
// beside the pause button, clear of the board, the phase banners and the tray at the bottom.
namespace GameSpeedWidget {

GameSpeedView& Add(Engine::SceneNode& content);

}  // namespace GameSpeedWidget
}  // namespace Mechanics
