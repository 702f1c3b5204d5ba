#include "Infrastructure/Screens/ScreenService.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <string>

namespace Infrastructure {
namespace {

// The screen's name as the log line gives it: the template path's last part ("MainScreen").
std::string_view ScreenName(std::string_view prefabPath) {
    const auto slash = prefabPath.rfind('/');
    return slash == std::string_view::npos ? prefabPath : prefabPath.substr(slash + 1);
}

}  // namespace

ScreenService::ScreenService(HUDContainer& hud, Engine::Container& sceneContainer) : _hud(hud), _sceneContainer(sceneContainer) {}

void ScreenService::RegisterScreen(UIScreen& screen) { _screens.try_emplace(typeid(screen), &screen); }

UIScreen* ScreenService::GetScreen(std::type_index type, std::string_view prefabPath) {
    UIScreen* screen = nullptr;
    if (auto it = _screens.find(type); it != _screens.end()) {
        screen = it->second;
    } else {
        auto prefab = Engine::Runtime::Current().Prefabs().Find(prefabPath);
        if (!prefab) {
            Engine::Log::Error("No screen {0} found!", ScreenName(prefabPath));
            return nullptr;
        }
        Engine::Container& container = _sceneContainer;
        Engine::SceneNode& parent = _hud.LayerNode(ScreenLayer::Screen);
        Engine::SceneNode& copy = Engine::InstantiatePrefab(parent.GetScene(), *prefab, &parent,
                                                            [&](Engine::SceneNode& root) { Engine::InjectTree(root, container); });
        std::vector<UIScreen*> found;
        copy.GetComponentsInChildren(found, true);
        for (UIScreen* s : found)
            if (std::type_index(typeid(*s)) == type) screen = s;
        if (!screen) {
            // A template without the screen is no screen; drop the copy rather than leave it up.
            Engine::Destroy(copy);
            Engine::Log::Error("No screen {0} found!", ScreenName(prefabPath));
            return nullptr;
        }
        // Its layer, not the order screens happen to be made in, decides what it draws over.
        copy.SetParent(&_hud.LayerNode(screen->layer));
        _screens.try_emplace(type, screen);
    }
    return screen;
}

void ScreenService::UnregisterScreen(UIScreen& screen) {
    auto it = _screens.find(typeid(screen));
    if (it != _screens.end() && it->second == &screen) _screens.erase(it);
}

void ScreenService::DeactivateAll() {
    for (auto& [type, screen] : _screens) screen->Node().SetActive(false);
}

}  // namespace Infrastructure
