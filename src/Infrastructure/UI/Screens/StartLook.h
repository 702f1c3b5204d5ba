#pragma once
#include "Engine/Scene/SceneNode.h"

namespace Engine {
class Scrollbar;
class Text;
}  // namespace Engine

namespace Infrastructure {

// The look the loader scene, the main scene's first frames and the loading screen share: the
// title, the tagline and one progress bar at the same places, so the start reads as one.
namespace StartLook {

struct Parts {
    Engine::Scrollbar* Bar = nullptr;  // its handle size is the loader's progress
    Engine::Text* Percent = nullptr;
};

// The backdrop filling the parent.
void AddBackdrop(Engine::SceneNode& parent);
// Title, tagline, bar and percentage under the parent.
Parts AddTitleAndBar(Engine::SceneNode& parent);
// The same, showing the loader's last frame: the bar full at 100%.
Parts AddFinishedLoader(Engine::SceneNode& parent);

}  // namespace StartLook
}  // namespace Infrastructure
