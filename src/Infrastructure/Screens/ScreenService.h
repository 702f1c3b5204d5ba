#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/IScreenService.h"

#include <map>
#include <typeindex>

namespace Infrastructure {

class ScreenService final : public IScreenService {
public:
    // The container is the scene's, which builds this service; screens made later are injected
    // from it (also while the scene is still being injected, when states fetch their screens).
    using Inject = Engine::Deps<HUDContainer, Engine::Container>;
    ScreenService(HUDContainer& hud, Engine::Container& sceneContainer);

    void RegisterScreen(UIScreen& screen) override;
    UIScreen* GetScreen(std::type_index type, std::string_view prefabPath) override;
    using IScreenService::GetScreen;
    void UnregisterScreen(UIScreen& screen) override;
    void DeactivateAll() override;

private:
    std::map<std::type_index, UIScreen*> _screens;
    HUDContainer& _hud;
    Engine::Container& _sceneContainer;
};

}  // namespace Infrastructure
