#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Misc/ICoroutineHandler.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Infrastructure/Sounds/AudioSourceComponent.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/Sounds/SoundContainer.h"
#include "Infrastructure/Sounds/SoundInvoker.h"

#include <memory>
#include <vector>

namespace Infrastructure {

// Plays the game's sound effects on the container's voices (voice n plays SoundId n), with a
// persisted on/off switch. Short clips get a small random pitch rise so repeats sound less alike.
class SoundService final : public ISoundService {
public:
    static constexpr SaveKey KEY = SaveKey::SoundState;
    static constexpr bool DEFAULT_STATE = true;
    static constexpr float PitchRise = 0.05f;
    static constexpr double ShortClipSeconds = 1.0;

    using Inject = Engine::Deps<SoundContainer, ICoroutineHandler, SoundInvoker>;
    SoundService(SoundContainer& container, ICoroutineHandler& coroutineHandler, SoundInvoker& soundInvoker);
    ~SoundService() override;

    bool IsPlay() const override { return _isPlay; }
    void OldPlay(SoundId id, Callback onPlayed = {}) override;
    void Play(SoundId id, Callback onPlayed = {}) override;
    void PlayQueue(SoundId id, float duration, Callback onPlayed = {}) override;
    void PlayLoop(SoundId id, Callback onPlayed = {}) override;
    void StopAll() override;
    void PlayRandom(const std::vector<SoundId>& ids) override;
    void OldStop(SoundId id) override;
    void SetState(bool isPlay) override;
    void SetPitchMode(bool isPitch) override;
    void PlayNoStop(SoundId id, Callback onPlayed = {}) override;
    void SetPauseById(SoundId id, bool isPause) override;

    // The voice of a sound; nullptr (logged) when the container has none for it.
    AudioSourceComponent* Source(SoundId id) const;
    bool IsQueuePlaying() const { return _isPlaying; }

private:
    void DefaultPlay(SoundId id);
    Engine::Task<> QueueRoutine(std::weak_ptr<bool> alive, SoundId id, float duration, Callback onPlayed);

    std::vector<Engine::Ref<AudioSourceComponent>> _sounds;  // by SoundId value
    ICoroutineHandler& _coroutineHandler;
    SoundInvoker& _soundInvoker;
    CoroutineHandle _queueRoutine;
    int _playQueue = 0;
    bool _isPlaying = false;
    bool _isPlay = DEFAULT_STATE;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Infrastructure
