#pragma once
#include <functional>

namespace Engine {
class Container;
class Runtime;
}  // namespace Engine

namespace Infrastructure {

class SingletonSceneContext;

// The game's three scenes: 0 "Start" (loads the loader), 1 "Loader" (the progress bar), 2 "Main".
// extraInstallers lets a build (or a test) add installers to the main scene's context after the
// game's own. Without advertising (tools that play many levels) no interstitial ever shows.
void RegisterGameScenes(Engine::Runtime& runtime, const std::function<void(SingletonSceneContext&)>& extraInstallers = {},
                        bool advertising = true);
// Every object template of the game, under its resource path.
void RegisterGamePrefabs();

}  // namespace Infrastructure
