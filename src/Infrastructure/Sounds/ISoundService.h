/*
 * Declares the contract for starting, queuing, looping, pausing and stopping sounds by SoundId, so
 * callers such as UIScreen need no knowledge of the audio sources behind it.
 */
#pragma once
#include "Infrastructure/Sounds/SoundId.h"

#include <functional>
#include <vector>

namespace Infrastructure {

// Plays the game's short sounds by id, with a persisted on/off switch.
class ISoundService {
public:
    using Callback = std::function<void()>;
    virtual ~ISoundService() = default;

    virtual bool IsPlay() const = 0;
    // onPlayed defaults to an empty function, and calling one throws std::bad_function_call, so
    // implementations must test it first.
    virtual void OldPlay(SoundId id, Callback onPlayed = {}) = 0;
    virtual void Play(SoundId id, Callback onPlayed = {}) = 0;
    virtual void PlayQueue(SoundId id, float duration, Callback onPlayed = {}) = 0;
    virtual void PlayLoop(SoundId id, Callback onPlayed = {}) = 0;
    virtual void StopAll() = 0;
    virtual void PlayRandom(const std::vector<SoundId>& ids) = 0;
    virtual void OldStop(SoundId id) = 0;
    virtual void SetState(bool isPlay) = 0;
    virtual void SetPitchMode(bool isPitch) = 0;
    virtual void PlayNoStop(SoundId id, Callback onPlayed = {}) = 0;
    virtual void SetPauseById(SoundId id, bool isPause) = 0;
};

}  // namespace Infrastructure
