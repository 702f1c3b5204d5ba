#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Screens/IScreenService.h"

namespace Infrastructure {

class GameplayScreen;

// The music follows what is on screen: the level's track while the gameplay screen is up (its
// popups included), the menus' track otherwise.
class MusicTrackSwitch final : public Engine::ITickable {
public:
    using Inject = Engine::Deps<IMusicService, IScreenService>;
    MusicTrackSwitch(IMusicService& music, IScreenService& screens) : _music(music), _screens(screens) {}

    void Tick() override;

private:
    IMusicService& _music;
    IScreenService& _screens;
    Engine::Ref<GameplayScreen> _gameplay;
};

}  // namespace Infrastructure
