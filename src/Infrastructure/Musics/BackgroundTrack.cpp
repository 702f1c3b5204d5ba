/*
 * Composes the looping background track from note lists. Compose walks an eight-bar chord table,
 * collects bass, pad and bell notes timed in beats, then plays each list into one shared buffer
 * with its own tone. The shaker is added directly in seconds, and the finished mix is levelled and
 * turned into a clip. Get keeps the one composed result.
 */
#include "Infrastructure/Musics/BackgroundTrack.h"

#include "Engine/Audio/Synth.h"

#include <array>
#include <vector>

namespace Infrastructure {

namespace {

using Engine::Envelope;
using Engine::Note;
using Engine::Tone;
using Engine::Waveform;

Tone Voice(Waveform wave, float volume, Envelope env, float lowPassHz = 0.0f) {
    Tone t;
    t.Wave = wave;
    t.Volume = volume;
    t.Env = env;
    t.LowPassHz = lowPassHz;
    return t;
}

// Dm, Bb, F, C twice, the second time ending on A (the dominant) to lead back to the start.
struct Bar {
    float Bass;
    std::array<float, 3> Chord;
};
// Pitches count semitones, so adding 7 gives a fifth and 12 an octave. The array is sized by Bars,
// so changing Bars means changing this table too.
constexpr std::array<Bar, BackgroundTrack::Bars> Progression = {{
    {38, {62, 65, 69}}, {34, {62, 65, 70}}, {41, {60, 65, 69}}, {36, {60, 64, 67}},
    {38, {62, 65, 69}}, {34, {62, 65, 70}}, {41, {60, 65, 69}}, {33, {61, 64, 69}},
}};

}  // namespace

Engine::AudioClip BackgroundTrack::Compose() {
    constexpr float beatsPerBar = 4.0f;
    // 8 bars of 4 beats at 96 beats per minute last 32 * 60 / 96 = 20 seconds.
    const double seconds = Bars * beatsPerBar * 60.0 / BeatsPerMinute;
    Engine::SynthBuffer buffer(SampleRate, seconds, true);

    std::vector<Note> bass, pad, bells;
    for (int bar = 0; bar < Bars; ++bar) {
        const Bar& b = Progression[static_cast<std::size_t>(bar)];
        const float start = static_cast<float>(bar) * beatsPerBar;
        // A walking pulse: root, root, fifth, octave.
        bass.push_back({start, 1.0f, b.Bass, 1.0f});
        bass.push_back({start + 1.5f, 0.5f, b.Bass, 0.6f});
        // In the first bar the root is 38, so the fifth is 45 and the octave below is 50.
        bass.push_back({start + 2.0f, 1.0f, b.Bass + 7, 0.8f});
        bass.push_back({start + 3.0f, 1.0f, b.Bass + 12, 0.7f});
        for (float tone : b.Chord) pad.push_back({start, beatsPerBar, tone, 0.8f});
        // Bells pick the chord upwards, then answer downwards in the second half of the bar.
        const std::array<float, 6> pattern = {b.Chord[0] + 12, b.Chord[1] + 12, b.Chord[2] + 12,
                                              b.Chord[1] + 12, b.Chord[2] + 12, b.Chord[0] + 24};
        // Six half-beat notes start at beats 0.5 to 3.0 of the bar; i = 0 and i = 3 get the
        // accent.
        for (std::size_t i = 0; i < pattern.size(); ++i)
            bells.push_back({start + 0.5f + 0.5f * static_cast<float>(i), 0.5f, pattern[i], i % 3 == 0 ? 1.0f : 0.65f});
    }

    const Tone bassTone = Voice(Waveform::Triangle, 0.42f, {0.004f, 0.2f, 0.5f, 0.08f});
    const Tone padTone = Voice(Waveform::Saw, 0.05f, {0.6f, 0.8f, 0.7f, 0.5f}, 1400.0f);
    Tone bellTone = Voice(Waveform::Sine, 0.16f, {0.002f, 0.35f, 0.0f, 0.05f});
    bellTone.VibratoHz = 4.0f;
    bellTone.VibratoDepth = 0.05f;
    Engine::PlaySequence(buffer, bassTone, bass, BeatsPerMinute);
    Engine::PlaySequence(buffer, padTone, pad, BeatsPerMinute);
    Engine::PlaySequence(buffer, bellTone, bells, BeatsPerMinute);

    // A brushed shaker on the off-beats keeps it moving without a drum kit.
    Tone shaker = Voice(Waveform::Noise, 0.04f, {0.002f, 0.04f, 0.0f, 0.02f}, 6000.0f);
    shaker.StartHz = 8000.0f;
    shaker.Hold = 0.042f;
    const double beat = 60.0 / BeatsPerMinute;
    // A beat lasts 0.625 s, so hits run from 0.3125 s to 19.6875 s, inside the 20 s loop.
    for (int b = 0; b < Bars * 4; ++b) buffer.AddTone(shaker, (b + 0.5) * beat);

    // Works on the whole mix, so it has to follow the last added voice.
    buffer.Normalize(0.55f);
    return buffer.ToClip("BackgroundMusic");
}

const Engine::AudioClip& BackgroundTrack::Get() {
    // The local static runs Compose once, even if several threads call first; that first call
    // bears the synthesis time.
    static const Engine::AudioClip clip = Compose();
    return clip;
}

}  // namespace Infrastructure
