#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Musics/MusicService.h"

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

}  // namespace Infrastructure
