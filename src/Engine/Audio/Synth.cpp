/*
 * Renders tones sample by sample into a mono float buffer and turns the result into a clip. Note
 * sequences and part lists both come down to AddTone, which runs an oscillator through a low-pass
 * and an envelope and stores through Add, where overrun is wrapped or cut. Nothing is limited
 * while mixing, so overlapping tones may pass 1 until Normalize scales the buffer: RenderParts
 * does that itself, PlaySequence leaves it to its caller.
 */
#include "Engine/Audio/Synth.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// With the default envelope and a hold of 0.1, t = 0.125 is halfway through the release: the held
// level 0.6 times 0.5 gives 0.3. With a hold of 0.0025 the attack has only reached 0.5, and the
// release falls from there.
float Envelope::LevelAt(float t, float hold) const {
    if (t < 0) return 0.0f;
    auto held = [this](float at) {
        if (at < Attack) return Attack > 0 ? at / Attack : 1.0f;
        const float d = at - Attack;
        // A decay of 0 never gets in here, as d is not negative, so there is no division by zero.
        if (d < Decay) return 1.0f - (1.0f - Sustain) * (d / Decay);
        return Sustain;
    };
    if (t < hold) return held(t);
    if (Release <= 0) return 0.0f;
    const float r = (t - hold) / Release;
    return r >= 1.0f ? 0.0f : held(hold) * (1.0f - r);
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

SynthBuffer::SynthBuffer(int sampleRate, double seconds, bool looping)
    : _sampleRate(sampleRate > 0 ? sampleRate : 44100), _looping(looping) {
    // A negative, zero or non-finite length gives an empty buffer, on which Add does nothing.
    const double frames = std::isfinite(seconds) && seconds > 0 ? std::round(seconds * _sampleRate) : 0.0;
    _samples.assign(static_cast<std::size_t>(frames), 0.0f);
}

void SynthBuffer::Add(std::ptrdiff_t index, float value) {
    const auto size = static_cast<std::ptrdiff_t>(_samples.size());
    if (size == 0) return;
    if (_looping) {
        // The remainder keeps the sign of the index: with 100 samples, -1 stays -1 and the next
        // line makes it 99, while 205 becomes 5.
        index %= size;
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    _samples[static_cast<std::size_t>(index)] += value;
}

void SynthBuffer::AddTone(const Tone& tone, double startSeconds) {
    const float length = tone.Length();
    // Written as negated comparisons so that NaN is turned away too.
    if (!(length > 0) || !(tone.StartHz > 0) || !std::isfinite(startSeconds)) return;
    // Samples strictly inside the tone's length, so a tone never spills past its slot.
    const auto count = static_cast<std::ptrdiff_t>(static_cast<double>(length) * _sampleRate);
    if (count <= 0) return;
    const auto first = static_cast<std::ptrdiff_t>(std::llround(startSeconds * _sampleRate));
    const float rate = static_cast<float>(_sampleRate);
    // Without a glide both ends are equal and the ratio below is 1. From 440 to 880 Hz over 4
    // samples it is the fourth root of 2, about 1.189, applied once per sample.
    const float endHz = tone.EndHz > 0 ? tone.EndHz : tone.StartHz;
    // Exponential glide as a per-sample ratio: no pow in the loop.
    const double glide = std::pow(static_cast<double>(endHz) / tone.StartHz, 1.0 / static_cast<double>(count));
    // A coefficient of 1 makes the filter follow its input exactly, which is the unfiltered case.
    const float lowPass = tone.LowPassHz > 0 ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.LowPassHz / rate) : 1.0f;

    double hz = tone.StartHz;
    double phase = 0;
    // Seed 0 is taken as 1, so both give the same noise.
    std::uint32_t noise = tone.Seed ? tone.Seed : 1u;
    float held = 0;
    float filtered = 0;
    bool wrapped = true;  // the first noise sample draws
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Phase is counted in cycles, not radians: 440 Hz at 44100 samples per second moves it by
        // about 0.01 a sample.
        double step = hz / rate;
        // Vibrato bends this sample's step only and leaves hz alone, so it does not build up in
        // the glide. A depth of 12 semitones swings the step between half and double.
        if (tone.VibratoHz > 0 && tone.VibratoDepth != 0)
            step *= std::exp2(tone.VibratoDepth / 12.0 * std::sin(2.0 * std::numbers::pi * tone.VibratoHz * t));
        float value = 0;
        switch (tone.Wave) {
            case Waveform::Sine: value = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)); break;
            case Waveform::Square: value = phase < tone.Duty ? 1.0f : -1.0f; break;
            // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
            case Waveform::Triangle: value = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0); break;
            case Waveform::Saw: value = static_cast<float>(2.0 * phase - 1.0); break;
            case Waveform::Noise:
                if (wrapped) {
                    noise = noise * 1664525u + 1013904223u;  // a fixed LCG keeps every clip reproducible
                    // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just
                    // under 2, so the value lies in -1 up to, but not including, 1.
                    held = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
                }
                value = held;
                break;
        }
        phase += step;
        // Must be read before the phase is folded back into 0..1, or noise would never draw again.
        wrapped = phase >= 1.0;
        phase -= std::floor(phase);
        filtered += lowPass * (value - filtered);
        // The envelope comes after the filter, so the filter's memory cannot keep a tone sounding
        // past its release.
        Add(first + i, filtered * tone.Volume * tone.Env.LevelAt(t, tone.Hold));
        hz *= glide;
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float gain, double startSeconds) {
    if (other._sampleRate != _sampleRate) {
        Log::Warning("[Audio] Cannot mix a {0} Hz buffer into a {1} Hz one", other._sampleRate, _sampleRate);
        return;
    }
    const auto first = static_cast<std::ptrdiff_t>(std::llround(startSeconds * _sampleRate));
    // Going through Add gives a mixed buffer the same wrapping or cutting as a tone.
    for (std::size_t i = 0; i < other._samples.size(); ++i) Add(first + static_cast<std::ptrdiff_t>(i), other._samples[i] * gain);
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : _samples) loudest = std::max(loudest, std::abs(s));
    // An empty or silent buffer has no peak to divide by.
    if (loudest <= 0) return;
    // Quiet buffers are raised as well: a loudest sample of 0.2 and a peak of 0.8 scale by 4.
    const float scale = peak / loudest;
    for (float& s : _samples) s *= scale;
}

AudioClip SynthBuffer::ToClip(std::string name) const { return AudioClip::FromFloat(_samples, 1, _sampleRate, std::move(name)); }

void PlaySequence(SynthBuffer& buffer, const Tone& instrument, std::span<const Note> notes, float beatsPerMinute, double startSeconds) {
    if (!(beatsPerMinute > 0)) {
        Log::Warning("[Audio] A sequence at {0} beats per minute is skipped", beatsPerMinute);
        return;
    }
    const double secondsPerBeat = 60.0 / beatsPerMinute;
    for (const Note& note : notes) {
        Tone tone = instrument;
        // An instrument gliding from 440 to 880 Hz, played at note 57 (220 Hz), therefore ends at
        // 440.
        tone.StartHz = MidiToHz(note.Pitch);
        // A glide in the instrument keeps its interval at every pitch.
        tone.EndHz = instrument.EndHz > 0 && instrument.StartHz > 0 ? instrument.EndHz * tone.StartHz / instrument.StartHz : 0.0f;
        tone.Volume = instrument.Volume * note.Velocity;
        const float slot = static_cast<float>(note.Beats * secondsPerBeat);
        // A note shorter than twice the release still gets half its slot to sound.
        tone.Env.Release = std::min(instrument.Env.Release, slot / 2);
        // Hold and release add up to the slot. At 120 beats per minute a quarter beat is 0.125 s;
        // an instrument release of 0.1 is cut to 0.0625, leaving a hold of 0.0625.
        tone.Hold = slot - tone.Env.Release;
        buffer.AddTone(tone, startSeconds + note.Beat * secondsPerBeat);
    }
}

// With no sustain the level has already reached 0 when MakeTone's default hold ends, so the short
// release cuts nothing audible.
Envelope Pluck(float decay, float attack) { return {attack, decay, 0.0f, 0.01f}; }
Envelope Held(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }

Tone MakeTone(Waveform wave, float startHz, float endHz, float hold, float volume, Envelope env) {
    if (hold <= 0) hold = env.Attack + env.Decay;
    Tone t;
    t.Wave = wave;
    t.StartHz = startHz;
    t.EndHz = endHz;
    t.Hold = hold;
    t.Volume = volume;
    t.Env = env;
    return t;
}

Tone Filtered(Tone tone, float lowPassHz) {
    tone.LowPassHz = lowPassHz;
    return tone;
}
Tone Vibrato(Tone tone, float hz, float semitones) {
    tone.VibratoHz = hz;
    tone.VibratoDepth = semitones;
    return tone;
}
Tone Duty(Tone tone, float duty) {
    tone.Duty = duty;
    return tone;
}
Tone Seeded(Tone tone, std::uint32_t seed) {
    tone.Seed = seed;
    return tone;
}

AudioClip RenderParts(std::string name, std::span<const TonePart> parts, float peak, int sampleRate) {
    double length = 0;
    // The latest end counts, not the last part: a part at 0 lasting 0.5 s outlasts one at 0.2
    // lasting 0.1.
    for (const TonePart& p : parts) length = std::max(length, p.At + p.Sound.Length());
    SynthBuffer buffer(sampleRate, length);
    for (const TonePart& p : parts) buffer.AddTone(p.Sound, p.At);
    buffer.Normalize(peak);
    return buffer.ToClip(std::move(name));
}

std::vector<TonePart> NoteRun(const Tone& instrument, std::initializer_list<float> notes, double step, float lastHold) {
    std::vector<TonePart> parts;
    double at = 0;
    std::size_t i = 0;
    for (float note : notes) {
        Tone t = instrument;
        t.StartHz = MidiToHz(note);
        // Counted before the comparison, so a run of one note gets lastHold too.
        if (++i == notes.size()) t.Hold = lastHold;
        parts.push_back({t, at});
        at += step;
    }
    return parts;
}

}  // namespace Engine
