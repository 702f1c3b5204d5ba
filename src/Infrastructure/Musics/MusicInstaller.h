#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Musics/MusicService.h"
#include "Infrastructure/Musics/MusicTrackSwitch.h"

namespace Infrastructure {

// The music service, made when the container starts so the music begins before the first screen,
// over the scene's music container.
class MusicInstaller final : public IInstaller {
public:
    explicit MusicInstaller(MusicContainer& container) : musicContainer(&container) {}
    void InstallBindings(Engine::Container& container) override {
        container.Bind<MusicService, IMusicService>().NonLazy();
        container.BindInstance<MusicContainer>(*musicContainer);
    }

    MusicContainer* musicContainer;
};

// The switch between the menus' and the level's track, over the screen service.
class MusicTrackSwitchInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override { container.Bind<MusicTrackSwitch>(); }
};

}  // namespace Infrastructure
