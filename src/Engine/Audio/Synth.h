#pragma once
#include "Engine/Audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// Small building blocks sounds and music are synthesised from.
namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain, release: times in seconds, Sustain a level in 0..1.
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.6f;
    float Release = 0.05f;

    // Level at t seconds into a note held for hold seconds; the release starts at hold from
    // whatever level the note has reached, and ends at 0.
    float LevelAt(float t, float hold) const;
};

// One note of one waveform, gliding (exponentially) from StartHz to EndHz over its whole length.
// For noise the frequency is how often a new random value is drawn: high hisses, low rumbles.
struct Tone {
    Waveform Wave = Waveform::Sine;
    float StartHz = 440.0f;
    float EndHz = 0.0f;  // 0: no glide
    float Hold = 0.1f;   // seconds before the release
    float Volume = 0.5f;
    float Duty = 0.5f;          // square: share of the period spent high
    float VibratoHz = 0.0f;     // 0: none
    float VibratoDepth = 0.0f;  // semitones either way
    float LowPassHz = 0.0f;     // 0: unfiltered; a one-pole low-pass that softens noise and squares
    std::uint32_t Seed = 1;     // the noise sequence; the same seed gives the same noise
    Envelope Env{};

    float Length() const { return Hold + Env.Release; }
};

// Equal temperament with note 69 = 440 Hz; fractions are allowed.
float MidiToHz(float note);

// A mono float buffer that tones are mixed into. A looping buffer wraps what runs past its end back
// to its start, so the seam of a loop stays continuous; otherwise it is cut.
class SynthBuffer {
public:
    SynthBuffer(int sampleRate, double seconds, bool looping = false);

    int SampleRate() const { return _sampleRate; }
    std::size_t Size() const { return _samples.size(); }
    double Length() const { return static_cast<double>(_samples.size()) / _sampleRate; }
    std::span<const float> Samples() const { return _samples; }

    void AddTone(const Tone& tone, double startSeconds);
    // Adds another buffer (same rate; another rate is logged and skipped) scaled by gain.
    void Mix(const SynthBuffer& other, float gain, double startSeconds = 0);
    // Scales so that the loudest sample reaches peak; silence stays silence.
    void Normalize(float peak);

    AudioClip ToClip(std::string name) const;

private:
    void Add(std::ptrdiff_t index, float value);

    int _sampleRate;
    bool _looping;
    std::vector<float> _samples;
};

struct Note {
    float Beat = 0;    // start, in beats from the sequence start
    float Beats = 1;   // length in beats
    float Pitch = 60;  // note number (60 = middle C)
    float Velocity = 1;
};

// A tiny sequencer: each note is the instrument tone at the note's pitch and velocity, its release
// ending with the note's length, so notes never spill into the next slot.
void PlaySequence(SynthBuffer& buffer, const Tone& instrument, std::span<const Note> notes, float beatsPerMinute, double startSeconds = 0);

// Shorthands for writing sound recipes as tables.
// A struck sound that dies away: no sustain.
Envelope Pluck(float decay, float attack = 0.001f);
Envelope Held(float attack, float decay, float sustain, float release);
// A hold of 0 lasts until the attack and decay are over (struck sounds).
Tone MakeTone(Waveform wave, float startHz, float endHz, float hold, float volume, Envelope env);
Tone Filtered(Tone tone, float lowPassHz);
Tone Vibrato(Tone tone, float hz, float semitones);
Tone Duty(Tone tone, float duty);
Tone Seeded(Tone tone, std::uint32_t seed);

// One tone of a sound effect and when it starts, in seconds.
struct TonePart {
    Tone Sound;
    double At = 0;
};

// The parts mixed into one clip just long enough for all of them, normalised to peak.
AudioClip RenderParts(std::string name, std::span<const TonePart> parts, float peak, int sampleRate);
// A quick run of notes of one instrument (fanfares, coins, sparkles), step seconds apart; the last
// note is held for lastHold.
std::vector<TonePart> NoteRun(const Tone& instrument, std::initializer_list<float> notes, double step, float lastHold);

}  // namespace Engine
