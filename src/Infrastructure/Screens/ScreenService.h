#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/IScreenService.h"

#include <map>
#include <typeindex>

namespace Infrastructure {

class SingletonSceneContext;

class ScreenService final : public IScreenService {
public:
    using Inject = Engine::Deps<HUDContainer>;
    explicit ScreenService(HUDContainer& hud);

    void RegisterScreen(UIScreen& screen) override;
    UIScreen* GetScreen(std::type_index type, std::string_view className, bool isGetDeactivate) override;
    using IScreenService::GetScreen;
    void UnregisterScreen(UIScreen& screen) override;
    void DeactivateAll() override;

    static constexpr std::string_view PrefabFolder = "ScreenPrefabs/";

private:
    std::map<std::type_index, UIScreen*> _screens;
    Engine::SceneNode* _parent;
    SingletonSceneContext* _sceneContext = nullptr;
};

}  // namespace Infrastructure
