#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Container/Lifecycle.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <array>

namespace Infrastructure {

// Plays the scene's background tracks from the start of the scene while the switch is on: the
// menus' track first; a switch cross-fades to the other track over CrossFadeSeconds of real time
// (popups that stop game time do not stop the fade).
class MusicService final : public IMusicService, public Engine::IInitializable, public Engine::ITickable {
public:
    static constexpr SaveKey KEY = SaveKey::MusicState;
    static constexpr bool DEFAULT_STATE = true;
    static constexpr float CrossFadeSeconds = 1.5f;

    using Inject = Engine::Deps<MusicContainer>;
    explicit MusicService(MusicContainer& container)
        : _voices{container.BackgroundMusic, container.LevelMusic}, _fullVolume(VolumeOf(container.BackgroundMusic)) {}

    void Initialize() override;
    void Tick() override;

    bool IsPlay() const override { return _isPlay; }
    void Play() override;
    void Stop() override;
    void SetState(bool isPlay) override;
    void Play(bool when) override {
        if (when) Play();
    }
    void SwitchTo(MusicTrack track) override;
    MusicTrack CurrentTrack() const override { return _current; }

    // The voice's share of full volume (0..1) while a fade runs; for tests.
    float Level(MusicTrack track) const { return _levels[Index(track)]; }

private:
    static std::size_t Index(MusicTrack track) { return track == MusicTrack::Level ? 1 : 0; }
    static float VolumeOf(const Engine::Ref<AudioSourceComponent>& voice);
    void LoadState();
    void Apply();
    void StopAll();

    std::array<Engine::Ref<AudioSourceComponent>, 2> _voices;
    std::array<float, 2> _levels{1.0f, 0.0f};
    float _fullVolume = 1.0f;
    MusicTrack _current = MusicTrack::Menu;
    bool _isPlay = DEFAULT_STATE;
};

}  // namespace Infrastructure
