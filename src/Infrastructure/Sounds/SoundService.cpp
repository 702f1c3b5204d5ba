/*
 * Plays sound effects while the saved switch is on, by two routes. Play, PlayLoop and PlayRandom
 * go through DefaultPlay to the container's single voice for the id. PlayNoStop borrows only that
 * voice's clip and volume and hands them to SoundInvoker, so repeats can overlap; PlayQueue starts
 * a coroutine that does the same and then waits. DefaultPlay does not test the switch, so its
 * callers must.
 */
#include "Infrastructure/Sounds/SoundService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Tasks/Scheduler.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

SoundService::SoundService(SoundContainer& container, ICoroutineHandler& coroutineHandler, SoundInvoker& soundInvoker)
    : _coroutineHandler(coroutineHandler), _soundInvoker(soundInvoker) {
    // The first run has no saved value, so the default is written at once and later runs load it.
    if (SaveService::HasKey(KEY)) {
        _isPlay = SaveService::LoadBool(KEY, DEFAULT_STATE);
    } else {
        SaveService::SaveBool(KEY, DEFAULT_STATE);
        _isPlay = DEFAULT_STATE;
    }
    _sounds = container.Sounds();
}

SoundService::~SoundService() = default;

AudioSourceComponent* SoundService::Source(SoundId id) const {
    const int index = static_cast<int>(id);
    AudioSourceComponent* source = index >= 0 && index < static_cast<int>(_sounds.size()) ? _sounds[index].Get() : nullptr;
    if (!source) Engine::Log::Warning("[SoundService] No audio source for sound {0}", index);
    return source;
}

void SoundService::DefaultPlay(SoundId id) {
    AudioSourceComponent* voice = Source(id);
    if (!voice) return;
    Engine::AudioSource& source = voice->Source();
    float pitch = 1.0f;
    if (source.Clip().Length() <= ShortClipSeconds) pitch += Engine::Random::Range(0.0f, PitchRise);
    source.SetPitch(pitch);
    source.Play();
}

void SoundService::OldPlay(SoundId id, Callback) {
    if (_isPlay) DefaultPlay(id);
}

void SoundService::Play(SoundId id, Callback) {
    if (_isPlay) DefaultPlay(id);
}

void SoundService::PlayLoop(SoundId id, Callback) {
    // The loop flag sticks even while sounds are off, so a later Play of the id loops.
    if (AudioSourceComponent* voice = Source(id)) voice->Source().SetLoop(true);
    if (_isPlay) DefaultPlay(id);
}

void SoundService::OldStop(SoundId id) {
    if (AudioSourceComponent* voice = Source(id)) {
        voice->Source().Stop();
        // Undoes PlayLoop; otherwise the next plain Play of this id would loop.
        voice->Source().SetLoop(false);
    }
}

void SoundService::StopAll() {
    for (auto& voice : _sounds) {
        if (!voice) continue;
        voice->Source().Stop();
        voice->Source().SetLoop(false);
    }
}

void SoundService::SetPauseById(SoundId id, bool isPause) {
    AudioSourceComponent* voice = Source(id);
    if (!voice) return;
    if (isPause) {
        voice->Source().Pause();
    } else {
        voice->Source().UnPause();
    }
}

void SoundService::PlayRandom(const std::vector<SoundId>& ids) {
    if (!_isPlay) return;
    // Without this return the pick below would index an empty list.
    if (ids.empty()) {
        Engine::Log::Warning("[SoundService] PlayRandom with no sounds");
        return;
    }
    // Relies on the integer Range leaving out its upper bound: three ids must give 0, 1 or 2.
    DefaultPlay(ids[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ids.size())))]);
}

void SoundService::PlayNoStop(SoundId id, Callback onPlayed) {
    if (!_isPlay) return;
    AudioSourceComponent* voice = Source(id);
    if (!voice) return;
    _soundInvoker.Play(id, voice->Source().Clip(), voice->Source().Volume(), std::move(onPlayed));
}

void SoundService::PlayQueue(SoundId id, float duration, Callback onPlayed) {
    if (!_isPlay) return;
    // One pending play: QueueRoutine lowers it to 0, plays, waits for the duration and then finds
    // nothing left to do.
    _playQueue = 1;
    if (_queueRoutine.Valid()) {
        _coroutineHandler.StopCoroutine(_queueRoutine);
        _queueRoutine = {};
        // The stopped routine never reaches its own last lines, so its flag is cleared here.
        _isPlaying = false;
    }
    _queueRoutine = _coroutineHandler.StartCoroutine(QueueRoutine(_alive, id, duration, std::move(onPlayed)));
    // A routine that already ended (no wait) leaves no handle behind.
    if (!_isPlaying) _queueRoutine = {};
}

Engine::Task<> SoundService::QueueRoutine(std::weak_ptr<bool> alive, SoundId id, float duration, Callback onPlayed) {
    _isPlaying = true;
    while (_playQueue > 0) {
        --_playQueue;
        // onPlayed is passed as a copy, not moved, because the loop may need it for another pass.
        PlayNoStop(id, onPlayed);
        co_await Engine::Delay(duration, Engine::TimeKind::Scaled);
        // The service may be destroyed during the wait, so this comes before any member is used
        // again.
        if (alive.expired()) co_return;
    }
    _queueRoutine = {};
    _isPlaying = false;
}

// The switch is read when a play is requested, so a voice already sounding carries on.
void SoundService::SetState(bool isPlay) {
    _isPlay = isPlay;
    SaveService::SaveBool(KEY, isPlay);
}

void SoundService::SetPitchMode(bool isPitch) { _soundInvoker.SetPitchMode(isPitch); }

}  // namespace Infrastructure
