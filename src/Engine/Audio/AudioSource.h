#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"

#include <memory>

namespace Engine {

// One voice: a clip with its own volume, pitch and loop flag.
//
// Pitch is done by resampling the clip (the mixer has none); pitches are rounded to
// AudioClip::PitchStep and each rounded pitch's chunk is cached on the clip. Volume applies at once;
// a new pitch or loop flag applies from the next Play.
//
// Silent mode (no device): a voice "plays" for the length of its clip at its pitch on the audio
// system's clock (AudioSystem::Advance), a looping voice until Stop; a paused voice holds its
// position. That keeps IsPlaying deterministic for tests and headless runs.
class AudioSource {
public:
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 3.0f;

    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new clip stops what this voice was playing.
    void SetClip(AudioClip clip);
    const AudioClip& Clip() const { return _clip; }

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to MinPitch..MaxPitch; not a number keeps the old pitch
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Plays from the start; a voice already playing or paused restarts. No clip: nothing.
    void Play();
    // Pause holds a playing voice; UnPause goes on from there. Either does nothing otherwise.
    void Pause();
    void UnPause();
    void Stop();

    bool IsPlaying() const;  // sounding now (false while paused or after the end)
    bool IsPaused() const;

    // The pitch a voice really plays at, after clamping and rounding.
    static double EffectivePitch(float pitch);

private:
    enum class State { Stopped, Playing, Paused };

    bool VoiceAlive() const;
    double SilentElapsed() const;
    void ReleaseVoice();

    AudioSystem* _system;  // not owned; outlives the source
    AudioClip _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;

    State _state = State::Stopped;
    // Silent mode: when this play began on the system clock (moved on by pauses), its length,
    // and the clock time it was paused at.
    double _startedAt = 0;
    double _playLength = 0;
    bool _playLoops = false;  // the loop flag this play started with
    double _pausedAt = 0;
    // Device mode: the mixer channel and the chunk it plays (kept alive while it plays).
    AudioSystem::VoiceTicket _ticket;
    std::shared_ptr<Mix_Chunk> _chunk;
};

}  // namespace Engine
