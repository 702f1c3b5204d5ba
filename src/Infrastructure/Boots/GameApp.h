#pragma once
#include "Engine/App/Application.h"

namespace Infrastructure {

// Boots the game inside an application: the engine services the game's installers take, the
// project context, the templates and scenes, then the first scene.
int RunGame(Engine::Application& app);

}  // namespace Infrastructure
