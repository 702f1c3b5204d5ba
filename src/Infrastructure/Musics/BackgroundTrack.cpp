#include "Infrastructure/Musics/BackgroundTrack.h"

#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace Infrastructure {

namespace {

using Engine::Envelope;
using Engine::Note;
using Engine::Tone;
using Engine::Waveform;

constexpr float BeatsPerBar = 4.0f;

Tone Voice(Waveform wave, float volume, Envelope env, float lowPassHz = 0.0f) {
    Tone t;
    t.Wave = wave;
    t.Volume = volume;
    t.Env = env;
    t.LowPassHz = lowPassHz;
    return t;
}

struct Chord {
    float Bass;
    std::array<float, 3> Tones;
};

// One part of a track: its chords (one a bar, repeated to fill the part) and how its melody moves.
struct Section {
    std::vector<Chord> Chords;
    int Bars;
    float MelodyOctave;  // added to the chord tones, in semitones
    int Density;         // 0 sparse .. 2 busy
    bool Melody = true;
};

// A small fixed random source: the same notes on every run and every machine.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : _state(seed) {}
    int Next(int count) {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<int>((_state >> 16) % static_cast<std::uint32_t>(count));
    }

private:
    std::uint32_t _state;
};

// Rhythms of one bar: note starts and lengths in beats.
struct Rhythm {
    std::vector<std::array<float, 2>> Steps;
};
const std::array<std::vector<Rhythm>, 3>& RhythmBank() {
    static const std::array<std::vector<Rhythm>, 3> bank = {{
        {{{{0, 2}, {2, 2}}}, {{{0, 3}, {3, 1}}}, {{{0, 1.5f}, {1.5f, 0.5f}, {2, 2}}}, {{{1, 1}, {2, 2}}}},
        {{{{0, 1}, {1, 1}, {2, 1.5f}, {3.5f, 0.5f}}},
         {{{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 2}}},
         {{{0, 1.5f}, {1.5f, 1}, {2.5f, 1.5f}}},
         {{{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}}}},
        {{{{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}}},
         {{{0, 0.75f}, {0.75f, 0.75f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}}},
         {{{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 0.5f}, {3, 0.5f}, {3.5f, 0.5f}}}},
    }};
    return bank;
}

// A melody over the sections: each bar draws a rhythm of its part's density and walks over the
// chord's tones (with passing steps), ending each phrase of four bars on the chord's root.
void WriteMelody(BackgroundTrack::Score& score, const std::vector<Section>& sections, std::uint32_t seed) {
    Draws draws(seed);
    float bar = 0.0f;
    int last = 1;  // index into the bar's tone ladder
    for (const Section& section : sections) {
        for (int i = 0; i < section.Bars; ++i, bar += 1.0f) {
            const Chord& chord = section.Chords[static_cast<std::size_t>(i) % section.Chords.size()];
            const float start = bar * BeatsPerBar;
            score.Bass.push_back({start, 1.5f, chord.Bass, 1.0f});
            score.Bass.push_back({start + 1.5f, 0.5f, chord.Bass + 12, 0.55f});
            score.Bass.push_back({start + 2.0f, 1.0f, chord.Bass + 7, 0.8f});
            score.Bass.push_back({start + 3.0f, 1.0f, chord.Bass + (i % 2 ? 10.0f : 12.0f), 0.7f});
            for (float tone : chord.Tones) score.Pad.push_back({start, BeatsPerBar, tone, 0.8f});
            if (!section.Melody) continue;
            // The chord's tones over two octaves, with the steps between them.
            std::array<float, 7> ladder = {chord.Tones[0],      chord.Tones[1],      chord.Tones[2],     chord.Tones[0] + 12,
                                           chord.Tones[1] + 12, chord.Tones[2] + 12, chord.Tones[0] + 24};
            const auto& rhythms = RhythmBank()[static_cast<std::size_t>(section.Density)];
            const Rhythm& rhythm = rhythms[static_cast<std::size_t>(draws.Next(static_cast<int>(rhythms.size())))];
            const bool phraseEnd = i % 4 == 3;
            for (std::size_t n = 0; n < rhythm.Steps.size(); ++n) {
                const bool lastNote = n + 1 == rhythm.Steps.size();
                int step = draws.Next(5) - 2;  // -2..2 along the ladder
                if (step == 0) step = draws.Next(2) ? 1 : -1;
                last = std::clamp(last + step, 0, static_cast<int>(ladder.size()) - 1);
                if (phraseEnd && lastNote) last = last >= 3 ? 3 : 0;
                float pitch = ladder[static_cast<std::size_t>(last)] + section.MelodyOctave;
                // Now and then a passing note a step above, on a short note.
                if (!lastNote && rhythm.Steps[n][1] <= 0.5f && draws.Next(4) == 0) pitch += 2.0f;
                const float velocity = rhythm.Steps[n][0] == 0.0f ? 1.0f : 0.7f + 0.1f * static_cast<float>(draws.Next(3));
                score.Melody.push_back({start + rhythm.Steps[n][0], rhythm.Steps[n][1], pitch, velocity});
            }
        }
    }
    score.Bars = static_cast<int>(bar);
}

BackgroundTrack::Score WriteMenu() {
    // D minor, unhurried: Dm Bb F C, a brighter part on Gm Bb F A, the theme an octave up.
    const std::vector<Chord> theme = {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {41, {60, 65, 69}}, {36, {60, 64, 67}}};
    const std::vector<Chord> bright = {{43, {62, 67, 70}}, {34, {62, 65, 70}}, {41, {60, 65, 69}}, {33, {61, 64, 69}}};
    const std::vector<Section> sections = {
        {theme, 4, 0, 0, false}, {theme, 8, 0, 0}, {bright, 8, 0, 1}, {theme, 8, 12, 1}, {bright, 4, 0, 2}, {theme, 4, 0, 0},
    };
    BackgroundTrack::Score score;
    score.BeatsPerMinute = 92.0f;
    WriteMelody(score, sections, 0x5eed01u);
    // A brushed shaker on the off-beats.
    for (int beat = 0; beat < score.Bars * 4; ++beat) score.Beat.push_back({beat + 0.5f, 0.25f, 96, 0.8f});
    return score;
}

BackgroundTrack::Score WriteLevel() {
    // A minor, driving: Am F C G, a tense part on Dm Am E, the theme busier.
    const std::vector<Chord> theme = {{45, {64, 69, 72}}, {41, {65, 69, 72}}, {36, {64, 67, 72}}, {43, {62, 67, 71}}};
    const std::vector<Chord> tense = {{38, {62, 65, 69}}, {45, {64, 69, 72}}, {38, {62, 65, 69}}, {40, {64, 68, 71}}};
    const std::vector<Section> sections = {
        {theme, 4, 0, 1, false}, {theme, 8, 0, 1}, {tense, 8, -12, 0}, {theme, 8, 0, 2}, {tense, 8, 0, 2}, {theme, 4, 12, 1},
    };
    BackgroundTrack::Score score;
    score.BeatsPerMinute = 112.0f;
    WriteMelody(score, sections, 0x5eed02u);
    // A kick on the beats, a hat on every off-beat.
    for (int beat = 0; beat < score.Bars * 4; ++beat) {
        score.Beat.push_back({static_cast<float>(beat), 0.5f, 36, beat % 4 == 0 ? 1.0f : 0.75f});
        score.Beat.push_back({beat + 0.5f, 0.25f, 96, 0.7f});
    }
    return score;
}

}  // namespace

BackgroundTrack::Score BackgroundTrack::Write(MusicTrack track) { return track == MusicTrack::Level ? WriteLevel() : WriteMenu(); }

double BackgroundTrack::LengthSeconds(MusicTrack track) {
    const Score score = Write(track);
    return score.Bars * BeatsPerBar * 60.0 / score.BeatsPerMinute;
}

Engine::AudioClip BackgroundTrack::Compose(MusicTrack track) {
    const Score score = Write(track);
    const double beat = 60.0 / score.BeatsPerMinute;
    Engine::SynthBuffer buffer(SampleRate, score.Bars * BeatsPerBar * beat, true);
    const bool level = track == MusicTrack::Level;

    const Tone bass = level ? Voice(Waveform::Saw, 0.3f, {0.004f, 0.15f, 0.5f, 0.06f}, 900.0f)
                            : Voice(Waveform::Triangle, 0.42f, {0.004f, 0.2f, 0.5f, 0.08f});
    const Tone pad = Voice(Waveform::Saw, level ? 0.035f : 0.05f, {0.6f, 0.8f, 0.7f, 0.5f}, level ? 1100.0f : 1400.0f);
    Tone lead = level ? Engine::Duty(Voice(Waveform::Square, 0.09f, {0.005f, 0.12f, 0.55f, 0.06f}, 2600.0f), 0.25f)
                      : Voice(Waveform::Sine, 0.17f, {0.002f, 0.35f, 0.15f, 0.08f});
    lead.VibratoHz = level ? 5.5f : 4.0f;
    lead.VibratoDepth = level ? 0.08f : 0.05f;
    Engine::PlaySequence(buffer, bass, score.Bass, score.BeatsPerMinute);
    Engine::PlaySequence(buffer, pad, score.Pad, score.BeatsPerMinute);
    Engine::PlaySequence(buffer, lead, score.Melody, score.BeatsPerMinute);

    Tone hat = Voice(Waveform::Noise, level ? 0.05f : 0.04f, {0.002f, 0.04f, 0.0f, 0.02f}, 6000.0f);
    hat.StartHz = 8000.0f;
    hat.Hold = 0.042f;
    Tone kick = Voice(Waveform::Sine, 0.5f, {0.002f, 0.18f, 0.0f, 0.05f});
    kick.StartHz = 120.0f;
    kick.EndHz = 42.0f;
    kick.Hold = 0.12f;
    for (const Note& n : score.Beat) {
        const bool isKick = n.Pitch < 60;
        Tone tone = isKick ? kick : hat;
        tone.Volume *= n.Velocity;
        buffer.AddTone(tone, n.Beat * beat);
    }

    buffer.Normalize(0.55f);
    return buffer.ToClip(level ? "LevelMusic" : "MenuMusic");
}

const Engine::AudioClip& BackgroundTrack::Get(MusicTrack track) {
    static const Engine::AudioClip menu = Engine::AudioClip::Deferred("MenuMusic", [] { return Compose(MusicTrack::Menu); });
    static const Engine::AudioClip level = Engine::AudioClip::Deferred("LevelMusic", [] { return Compose(MusicTrack::Level); });
    return track == MusicTrack::Level ? level : menu;
}

void BackgroundTrack::Prepare(Engine::AudioSystem& audio) {
    audio.Prepare(Get(MusicTrack::Menu));
    audio.Prepare(Get(MusicTrack::Level));
}

}  // namespace Infrastructure
