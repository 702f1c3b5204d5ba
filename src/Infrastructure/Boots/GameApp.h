#pragma once
#include "Engine/App/Application.h"

namespace Infrastructure {

// The game's name as the window and the start screen show it.
inline constexpr const char* GameTitle = "Tower Merge";

// Boots the game inside an application: the engine services the game's installers take, the
// project context, the templates and scenes, then the first scene.
int RunGame(Engine::Application& app);

}  // namespace Infrastructure
