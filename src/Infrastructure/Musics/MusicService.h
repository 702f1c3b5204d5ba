/*
 * Declares the service that holds the music switch in memory and drives the container's audio
 * source. Initialize loads the switch and then plays. Play and Stop act only while it is on, while
 * SetState changes it and saves it.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Saving/SaveKey.h"

namespace Infrastructure {

// Plays the scene's background track from the start of the scene while the switch is on.
class MusicService final : public IMusicService, public Engine::IInitializable {
public:
    static constexpr SaveKey KEY = SaveKey::MusicState;
    static constexpr bool DEFAULT_STATE = true;

    using Inject = Engine::Deps<MusicContainer>;
    explicit MusicService(MusicContainer& container) : _backgroundMusic(container.BackgroundMusic) {}

    void Initialize() override;

    bool IsPlay() const override { return _isPlay; }
    void Play() override;
    void Stop() override;
    void SetState(bool isPlay) override;
    // False does nothing here: it doesn't stop music that is already playing.
    void Play(bool when) override {
        if (when) Play();
    }

private:
    void LoadState();

    // Can be empty, so it is tested before each use.
    Engine::Ref<AudioSourceComponent> _backgroundMusic;
    bool _isPlay = DEFAULT_STATE;
};

}  // namespace Infrastructure
