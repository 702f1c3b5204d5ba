#pragma once

namespace Engine {
class SceneNode;
}

namespace Mechanics {

class GameSpeedView;

// The speed switch's look: a dark pill with minus, the speed and plus. It sits at the right edge
// under the top bar, clear of the phase banners and of the tray at the bottom.
namespace GameSpeedWidget {

GameSpeedView& Add(Engine::SceneNode& content);

}  // namespace GameSpeedWidget
}  // namespace Mechanics
