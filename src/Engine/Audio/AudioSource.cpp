/*
 * Plays one clip at a time, on a mixer channel or, in silent mode, as arithmetic on the system's
 * clock. Play drops the old voice, then records a start time and length or keeps the ticket of a
 * channel. IsPlaying and IsPaused also ask VoiceAlive, so a voice that ran out stops counting
 * though _state still says Playing.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

AudioSource::AudioSource(AudioSystem& system) : _system(&system) {}

AudioSource::~AudioSource() { ReleaseVoice(); }

// The other source is left Stopped with a blank ticket, so its destructor has no claim on the
// channel that moved here.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : _system(other._system),
      _clip(std::move(other._clip)),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _state(std::exchange(other._state, State::Stopped)),
      _startedAt(other._startedAt),
      _playLength(other._playLength),
      _playLoops(other._playLoops),
      _pausedAt(other._pausedAt),
      _ticket(std::exchange(other._ticket, {})),
      _chunk(std::move(other._chunk)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this == &other) return *this;
    // Must run before _system is replaced, because the old ticket belongs to the old system.
    ReleaseVoice();
    _system = other._system;
    _clip = std::move(other._clip);
    _volume = other._volume;
    _pitch = other._pitch;
    _loop = other._loop;
    _state = std::exchange(other._state, State::Stopped);
    _startedAt = other._startedAt;
    _playLength = other._playLength;
    _playLoops = other._playLoops;
    _pausedAt = other._pausedAt;
    _ticket = std::exchange(other._ticket, {});
    _chunk = std::move(other._chunk);
    return *this;
}

void AudioSource::SetClip(AudioClip clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _volume;
    if (!_system->IsSilent() && VoiceAlive()) Mix_Volume(_ticket.Channel, static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME)));
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Warning("[Audio] Pitch {0} ignored on '{1}'", pitch, _clip.Name());
        return;
    }
    _pitch = std::clamp(pitch, MinPitch, MaxPitch);
}

double AudioSource::EffectivePitch(float pitch) {
    const double clamped = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, MinPitch, MaxPitch);
    // Rounds in the same steps as the chunk cache: 1.003 is 200.6 steps, so it plays at 201 steps,
    // or 1.005.
    return std::round(clamped / AudioClip::PitchStep) * AudioClip::PitchStep;
}

void AudioSource::Play() {
    ReleaseVoice();
    if (_clip.IsEmpty()) return;
    const double pitch = EffectivePitch(_pitch);
    if (_system->IsSilent()) {
        _startedAt = _system->SilentTime();
        // In seconds: 44100 frames at pitch 2 become 22050, which last 0.5 s at 44100 Hz.
        _playLength = static_cast<double>(_clip.ResampledFrameCount(pitch)) / _clip.SampleRate();
        _playLoops = _loop;
        _state = State::Playing;
        return;
    }
    _chunk = _clip.ChunkFor(pitch, _system->DeviceFormat());
    if (!_chunk) return;
    _playLoops = _loop;
    _ticket = _system->StartVoice(_chunk.get(), _loop, _volume);
    // No channel was given: the chunk is let go and the state stays Stopped, as ReleaseVoice left
    // it.
    if (_ticket.Channel < 0) {
        _chunk.reset();
        return;
    }
    _state = State::Playing;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    if (_system->IsSilent()) {
        _pausedAt = _system->SilentTime();
    } else {
        Mix_Pause(_ticket.Channel);
    }
    _state = State::Paused;
}

void AudioSource::UnPause() {
    if (!IsPaused()) return;
    if (_system->IsSilent()) {
        // Moves the start on by the time spent paused: started at 10, paused at 12 and resumed at
        // 15, it becomes 13, and 2 seconds have still been played.
        _startedAt += _system->SilentTime() - _pausedAt;
    } else {
        Mix_Resume(_ticket.Channel);
    }
    _state = State::Playing;
}

void AudioSource::Stop() { ReleaseVoice(); }

bool AudioSource::IsPlaying() const { return _state == State::Playing && VoiceAlive(); }

bool AudioSource::IsPaused() const { return _state == State::Paused && VoiceAlive(); }

bool AudioSource::VoiceAlive() const {
    if (_state == State::Stopped) return false;
    if (!_system->IsSilent()) return _system->Owns(_ticket);
    return _playLoops || SilentElapsed() < _playLength;
}

double AudioSource::SilentElapsed() const { return (_state == State::Paused ? _pausedAt : _system->SilentTime()) - _startedAt; }

void AudioSource::ReleaseVoice() {
    // The channel is halted before the chunk is let go, since the mixer reads the chunk's samples
    // while it plays.
    if (_system && !_system->IsSilent() && _system->Owns(_ticket)) Mix_HaltChannel(_ticket.Channel);
    _ticket = {};
    _chunk.reset();
    _state = State::Stopped;
}

}  // namespace Engine
