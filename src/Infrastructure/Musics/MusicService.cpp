/*
 * Keeps one level from 0 to 1 per voice and turns it into a volume, so that changing tracks is a
 * matter of moving two levels. Initialize reads the saved switch and starts the current track.
 * SwitchTo then only changes the target and starts the new voice, while Tick moves the levels and
 * stops the voice that has faded out. Level changes reach the sources through Apply.
 */
#include "Infrastructure/Musics/MusicService.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/Saving/SaveService.h"

#include <algorithm>

namespace Infrastructure {

namespace {
const char* Word(bool value) { return value ? "True" : "False"; }
}  // namespace

float MusicService::VolumeOf(const Engine::Ref<AudioSourceComponent>& voice) {
    // A voice that is gone counts as full volume, 1.
    AudioSourceComponent* source = voice.Get();
    return source ? source->Source().Volume() : 1.0f;
}

void MusicService::Initialize() {
    LoadState();
    Play();
}

void MusicService::LoadState() {
    if (SaveService::HasKey(KEY)) {
        // Only a stored 1 turns the music on.
        _isPlay = SaveService::LoadInt(KEY, 0) == 1;
        Engine::Log::Info("[Music] Load state IsPlay: {0}", Word(_isPlay));
    } else {
        Engine::Log::Info("[Music] Load state play disabled");
        SaveService::SaveBool(KEY, DEFAULT_STATE);
        _isPlay = DEFAULT_STATE;
    }
}

void MusicService::Play() {
    Engine::Log::Info("[Music] Play: {0}", Word(_isPlay));
    if (!_isPlay) return;
    // Drops a half-finished fade: the current track is at full level at once and the other at
    // zero.
    _levels = {0.0f, 0.0f};
    _levels[Index(_current)] = 1.0f;
    StopAll();
    if (AudioSourceComponent* voice = _voices[Index(_current)].Get()) voice->Source().Play();
    Apply();
}

void MusicService::Stop() {
    if (_isPlay) StopAll();
}

void MusicService::StopAll() {
    for (const auto& voice : _voices)
        if (AudioSourceComponent* source = voice.Get()) source->Source().Stop();
}

void MusicService::SetState(bool isPlay) {
    _isPlay = isPlay;
    if (isPlay) {
        _levels = {0.0f, 0.0f};
        _levels[Index(_current)] = 1.0f;
        if (AudioSourceComponent* voice = _voices[Index(_current)].Get()) voice->Source().Play();
        Apply();
    } else {
        StopAll();
    }
    SaveService::SaveBool(KEY, isPlay);
}

void MusicService::SwitchTo(MusicTrack track) {
    // MusicTrackSwitch asks on each of its ticks; without this return the track would restart
    // every time.
    if (track == _current) return;
    _current = track;
    // With the music off the levels jump to their end state and no voice starts, so SetState(true)
    // later begins with the right track.
    if (!_isPlay) {
        _levels = {0.0f, 0.0f};
        _levels[Index(track)] = 1.0f;
        return;
    }
    // The new track starts from its beginning, silent, and rises as the other falls.
    if (AudioSourceComponent* voice = _voices[Index(track)].Get()) {
        _levels[Index(track)] = 0.0f;
        voice->Source().Play();
    }
    Apply();
}

void MusicService::Tick() {
    if (!_isPlay) return;
    const float dt = Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetTime().UnscaledDeltaTime() : 0.0f;
    // A tick of 0.03 s moves a level by 0.03 / 1.5 = 0.02, so a full fade takes about 50 such
    // ticks.
    const float step = CrossFadeSeconds > 0.0f ? dt / CrossFadeSeconds : 1.0f;
    bool changed = false;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const float target = i == Index(_current) ? 1.0f : 0.0f;
        if (_levels[i] == target) continue;
        // The clamp lands exactly on 0 or 1, which lets the equality test above end the fade.
        _levels[i] = target > _levels[i] ? std::min(target, _levels[i] + step) : std::max(target, _levels[i] - step);
        changed = true;
        // Faded out: the voice stops, to start from the top next time.
        if (_levels[i] <= 0.0f)
            if (AudioSourceComponent* voice = _voices[i].Get()) voice->Source().Stop();
    }
    if (changed) Apply();
}

void MusicService::Apply() {
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (AudioSourceComponent* voice = _voices[i].Get()) voice->Source().SetVolume(_fullVolume * _levels[i]);
}

}  // namespace Infrastructure
