#include "Engine/Audio/SoundBank.h"

#include "Engine/Audio/Synth.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {
namespace {

using W = Waveform;

constexpr std::array<std::string_view, 42> Names = {
    "Empty",          "Click",          "ClickLoud",     "Negate",        "ScreenOpen",
    "ScreenOpenLoud", "ScreenHide",     "UIAppear",      "NextRound",     "Countdown",
    "Purchase",       "CoinsSmall",     "Bonus",         "BowAttack",     "BowHit",
    "CatapultAttack", "CatapultHit",    "Electricity",   "Fireball",      "Firebuff",
    "MagicAttack",    "OrbHit",         "OrbLaunch",     "SpellAttack",   "SpellAttack2",
    "SpellHit",       "SpellHit2",      "SpellImpact",   "CannonShot",    "CannonHit",
    "Impulse",        "ChaoticAttack",  "Placement",     "WoodCrush",     "Bounce",
    "FirestormActivation", "FreezeActivation", "PowerUpAppear", "PowerUpApply", "SmallJump",
    "BigEnemyJump",   "StepSqueak",
};

// A struck sound that dies away: no sustain.
Envelope Pluck(float decay, float attack = 0.001f) { return {attack, decay, 0.0f, 0.01f}; }
Envelope Held(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }

// A hold of 0 lasts until the attack and decay are over (struck sounds).
Tone Make(W wave, float startHz, float endHz, float hold, float volume, Envelope env) {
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

Tone Filtered(Tone t, float lowPassHz) {
    t.LowPassHz = lowPassHz;
    return t;
}
Tone Vibrato(Tone t, float hz, float semitones) {
    t.VibratoHz = hz;
    t.VibratoDepth = semitones;
    return t;
}
Tone Duty(Tone t, float duty) {
    t.Duty = duty;
    return t;
}
Tone Seeded(Tone t, std::uint32_t seed) {
    t.Seed = seed;
    return t;
}

struct Part {
    Tone Sound;
    double At = 0;
};

AudioClip Render(std::string_view name, const std::vector<Part>& parts, float peak) {
    double length = 0;
    for (const Part& p : parts) length = std::max(length, p.At + p.Sound.Length());
    SynthBuffer buffer(SoundBank::SampleRate, length);
    for (const Part& p : parts) buffer.AddTone(p.Sound, p.At);
    buffer.Normalize(peak);
    return buffer.ToClip(std::string(name));
}

// Quick rising or falling runs of notes (fanfares, coins, sparkles).
std::vector<Part> Run(const Tone& instrument, std::initializer_list<float> notes, double step, float lastHold) {
    std::vector<Part> parts;
    double at = 0;
    std::size_t i = 0;
    for (float note : notes) {
        Tone t = instrument;
        t.StartHz = MidiToHz(note);
        if (++i == notes.size()) t.Hold = lastHold;
        parts.push_back({t, at});
        at += step;
    }
    return parts;
}

AudioClip MakeEffect(std::string_view name) {
    // Interface
    if (name == "Click")
        return Render(name, {{Filtered(Make(W::Square, 1400, 900, 0.03f, 0.5f, Pluck(0.03f)), 6000)}}, 0.45f);
    if (name == "ClickLoud")
        return Render(name,
                      {{Make(W::Square, 1000, 700, 0.05f, 0.6f, Pluck(0.05f))},
                       {Make(W::Sine, 2000, 0, 0.03f, 0.4f, Pluck(0.03f))},
                       {Make(W::Noise, 12000, 0, 0.01f, 0.3f, Pluck(0.01f))}},
                      0.7f);
    if (name == "Negate")
        return Render(name,
                      {{Filtered(Duty(Make(W::Square, 311.1f, 0, 0.1f, 0.5f, Held(0.005f, 0.05f, 0.7f, 0.02f)), 0.25f), 3000)},
                       {Filtered(Duty(Make(W::Square, 233.1f, 0, 0.13f, 0.5f, Held(0.005f, 0.08f, 0.6f, 0.03f)), 0.25f), 3000), 0.14}},
                      0.55f);
    if (name == "ScreenOpen")
        return Render(name,
                      {{Make(W::Triangle, 400, 1000, 0.15f, 0.6f, Held(0.01f, 0.1f, 0.6f, 0.05f))},
                       {Filtered(Make(W::Noise, 6000, 0, 0.12f, 0.08f, Held(0.06f, 0.05f, 0.5f, 0.05f)), 4000)}},
                      0.45f);
    if (name == "ScreenOpenLoud")
        return Render(name,
                      {{Duty(Make(W::Square, 300, 1200, 0.2f, 0.5f, Held(0.005f, 0.1f, 0.7f, 0.08f)), 0.25f)},
                       {Make(W::Triangle, 600, 2400, 0.2f, 0.3f, Held(0.005f, 0.1f, 0.7f, 0.08f))},
                       {Filtered(Make(W::Noise, 8000, 0, 0.15f, 0.12f, Held(0.08f, 0.05f, 0.5f, 0.05f)), 5000)}},
                      0.7f);
    if (name == "ScreenHide")
        return Render(name, {{Make(W::Triangle, 1000, 380, 0.14f, 0.6f, Held(0.005f, 0.1f, 0.6f, 0.05f))}}, 0.45f);
    if (name == "UIAppear")
        return Render(name,
                      {{Make(W::Sine, 1318.5f, 0, 0.05f, 0.5f, Pluck(0.06f))},
                       {Make(W::Sine, 1975.5f, 0, 0.06f, 0.5f, Pluck(0.08f)), 0.07}},
                      0.45f);
    if (name == "NextRound")
        return Render(name, Run(Filtered(Make(W::Square, 0, 0, 0.07f, 0.5f, Held(0.003f, 0.06f, 0.5f, 0.05f)), 5000),
                                     {72, 76, 79, 84}, 0.09, 0.2f),
                           0.6f);
    if (name == "Countdown")
        return Render(name,
                      {{Make(W::Sine, 880, 0, 0.1f, 0.6f, Held(0.002f, 0.05f, 0.5f, 0.05f))},
                       {Make(W::Sine, 1760, 0, 0.05f, 0.2f, Pluck(0.06f))}},
                      0.55f);
    // Rewards
    if (name == "Purchase")
        return Render(name,
                      {{Make(W::Square, 987.8f, 0, 0.06f, 0.45f, Held(0.002f, 0.03f, 0.7f, 0.01f))},
                       {Make(W::Square, 1318.5f, 0, 0.25f, 0.45f, Held(0.002f, 0.15f, 0.4f, 0.1f)), 0.07},
                       {Filtered(Make(W::Noise, 10000, 0, 0.2f, 0.15f, Held(0.02f, 0.1f, 0.4f, 0.1f)), 9000), 0.05}},
                      0.6f);
    if (name == "CoinsSmall")
        return Render(name,
                      {{Make(W::Triangle, 1318.5f, 0, 0.04f, 0.6f, Held(0.002f, 0.02f, 0.8f, 0.01f))},
                       {Make(W::Triangle, 1760, 0, 0.1f, 0.6f, Held(0.002f, 0.08f, 0.4f, 0.06f)), 0.05}},
                      0.5f);
    if (name == "Bonus") {
        auto parts = Run(Duty(Make(W::Square, 0, 0, 0.05f, 0.35f, Held(0.003f, 0.05f, 0.5f, 0.05f)), 0.25f),
                         {72, 76, 79, 84, 88, 91}, 0.06, 0.25f);
        parts.push_back({Vibrato(Make(W::Sine, 2637, 0, 0.2f, 0.25f, Held(0.02f, 0.1f, 0.6f, 0.1f)), 12, 0.4f), 0.33});
        return Render(name, parts, 0.65f);
    }
    // Shots and hits
    if (name == "BowAttack")
        return Render(name,
                      {{Filtered(Make(W::Noise, 9000, 0, 0.02f, 0.4f, Pluck(0.04f)), 6000)},
                       {Make(W::Triangle, 520, 330, 0.0f, 0.6f, Pluck(0.14f))}},
                      0.6f);
    if (name == "BowHit")
        return Render(name,
                      {{Make(W::Sine, 220, 70, 0.08f, 0.8f, Pluck(0.09f))},
                       {Filtered(Make(W::Noise, 3000, 0, 0.03f, 0.4f, Pluck(0.04f)), 2000)}},
                      0.7f);
    if (name == "CatapultAttack")
        return Render(name,
                      {{Filtered(Make(W::Noise, 2500, 0, 0.25f, 0.5f, Held(0.15f, 0.1f, 0.5f, 0.12f)), 1500)},
                       {Filtered(Duty(Make(W::Square, 110, 90, 0.1f, 0.3f, Pluck(0.12f)), 0.3f), 800)}},
                      0.6f);
    if (name == "CatapultHit")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 1200, 0, 0.0f, 0.6f, Pluck(0.4f)), 7), 900)},
                       {Make(W::Sine, 130, 40, 0.3f, 0.7f, Pluck(0.35f))}},
                      0.8f);
    if (name == "Electricity")
        return Render(name,
                      {{Filtered(Vibrato(Make(W::Saw, 110, 0, 0.45f, 0.5f, Held(0.01f, 0.1f, 0.7f, 0.1f)), 30, 3), 3000)},
                       {Seeded(Make(W::Noise, 7000, 0, 0.4f, 0.2f, Held(0.01f, 0.2f, 0.5f, 0.1f)), 3)}},
                      0.6f);
    if (name == "Fireball")
        return Render(name,
                      {{Filtered(Make(W::Noise, 1800, 600, 0.35f, 0.6f, Held(0.05f, 0.2f, 0.5f, 0.15f)), 1200)},
                       {Make(W::Sine, 90, 60, 0.35f, 0.4f, Held(0.05f, 0.2f, 0.6f, 0.15f))}},
                      0.65f);
    if (name == "Firebuff")
        return Render(name,
                      {{Filtered(Vibrato(Make(W::Saw, 200, 520, 0.4f, 0.5f, Held(0.05f, 0.1f, 0.7f, 0.12f)), 12, 0.5f), 1800)},
                       {Seeded(Make(W::Noise, 800, 0, 0.4f, 0.2f, Held(0.05f, 0.1f, 0.6f, 0.12f)), 11)}},
                      0.6f);
    if (name == "MagicAttack")
        return Render(name,
                      {{Vibrato(Make(W::Sine, 700, 1100, 0.25f, 0.6f, Held(0.01f, 0.1f, 0.6f, 0.08f)), 9, 0.8f)},
                       {Vibrato(Make(W::Sine, 1400, 2200, 0.25f, 0.3f, Held(0.01f, 0.1f, 0.6f, 0.08f)), 9, 0.8f)}},
                      0.55f);
    if (name == "OrbHit")
        return Render(name,
                      {{Make(W::Sine, 1320, 0, 0.0f, 0.6f, Pluck(0.38f))},
                       {Make(W::Sine, 1980, 0, 0.0f, 0.4f, Pluck(0.25f))},
                       {Make(W::Sine, 3300, 0, 0.0f, 0.3f, Pluck(0.15f))}},
                      0.6f);
    if (name == "OrbLaunch")
        return Render(name,
                      {{Vibrato(Make(W::Sine, 300, 750, 0.22f, 0.6f, Held(0.02f, 0.1f, 0.7f, 0.08f)), 14, 1)},
                       {Make(W::Triangle, 300, 750, 0.22f, 0.3f, Held(0.02f, 0.1f, 0.7f, 0.08f))}},
                      0.55f);
    if (name == "SpellAttack")
        return Render(name,
                      {{Make(W::Triangle, 500, 1600, 0.24f, 0.6f, Held(0.005f, 0.1f, 0.6f, 0.08f))},
                       {Vibrato(Make(W::Sine, 2400, 0, 0.15f, 0.2f, Held(0.05f, 0.05f, 0.6f, 0.06f)), 20, 0.5f), 0.08}},
                      0.55f);
    if (name == "SpellAttack2")
        return Render(name,
                      {{Filtered(Duty(Make(W::Square, 1500, 450, 0.24f, 0.5f, Held(0.005f, 0.1f, 0.6f, 0.08f)), 0.125f), 4000)}},
                      0.5f);
    if (name == "SpellHit")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 6000, 0, 0.0f, 0.5f, Pluck(0.07f)), 5), 4000)},
                       {Make(W::Sine, 900, 300, 0.0f, 0.6f, Pluck(0.15f))}},
                      0.6f);
    if (name == "SpellHit2")
        return Render(name,
                      {{Make(W::Triangle, 600, 0, 0.0f, 0.4f, Pluck(0.26f))},
                       {Make(W::Triangle, 900, 0, 0.0f, 0.35f, Pluck(0.22f))},
                       {Make(W::Triangle, 1200, 0, 0.0f, 0.3f, Pluck(0.18f))}},
                      0.6f);
    if (name == "SpellImpact")
        return Render(name,
                      {{Make(W::Sine, 220, 45, 0.4f, 0.8f, Held(0.001f, 0.35f, 0.2f, 0.12f))},
                       {Filtered(Seeded(Make(W::Noise, 2000, 0, 0.0f, 0.4f, Pluck(0.2f)), 9), 1500)}},
                      0.8f);
    if (name == "CannonShot")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 3500, 0, 0.0f, 0.6f, Pluck(0.16f)), 13), 2500)},
                       {Make(W::Sine, 160, 45, 0.0f, 0.8f, Pluck(0.38f))}},
                      0.85f);
    if (name == "CannonHit")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 900, 0, 0.0f, 0.7f, Pluck(0.55f)), 17), 700)},
                       {Filtered(Seeded(Make(W::Noise, 4000, 0, 0.0f, 0.4f, Pluck(0.05f)), 19), 3000)},
                       {Make(W::Sine, 80, 35, 0.4f, 0.6f, Pluck(0.45f))}},
                      0.85f);
    if (name == "Impulse")
        return Render(name,
                      {{Vibrato(Make(W::Sine, 250, 0, 0.3f, 0.6f, Held(0.01f, 0.1f, 0.8f, 0.08f)), 16, 2)},
                       {Filtered(Make(W::Square, 125, 0, 0.3f, 0.3f, Held(0.01f, 0.1f, 0.8f, 0.08f)), 600)}},
                      0.6f);
    if (name == "ChaoticAttack") {
        std::vector<Part> parts;
        const float pitches[] = {880, 523, 1175, 659, 1568, 740};
        for (int i = 0; i < 6; ++i)
            parts.push_back({Duty(Make(W::Square, pitches[i], pitches[i] * (i % 2 ? 0.7f : 1.4f), 0.04f, 0.45f,
                                       Held(0.002f, 0.02f, 0.7f, 0.02f)),
                                  0.25f + 0.05f * static_cast<float>(i % 3)),
                             0.065 * i});
        return Render(name, parts, 0.55f);
    }
    // Board
    if (name == "Placement")
        return Render(name,
                      {{Make(W::Sine, 320, 160, 0.0f, 0.8f, Pluck(0.1f))},
                       {Make(W::Triangle, 640, 0, 0.0f, 0.3f, Pluck(0.05f))},
                       {Filtered(Make(W::Noise, 5000, 0, 0.0f, 0.3f, Pluck(0.015f)), 4000)}},
                      0.6f);
    if (name == "WoodCrush")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 2500, 0, 0.0f, 0.6f, Pluck(0.09f)), 21), 2000)},
                       {Filtered(Seeded(Make(W::Noise, 1800, 0, 0.0f, 0.6f, Pluck(0.09f)), 23), 2000), 0.1},
                       {Filtered(Seeded(Make(W::Noise, 1200, 0, 0.0f, 0.7f, Pluck(0.14f)), 25), 1600), 0.22},
                       {Filtered(Duty(Make(W::Square, 90, 60, 0.0f, 0.3f, Pluck(0.2f)), 0.3f), 500)}},
                      0.75f);
    if (name == "Bounce")
        return Render(name,
                      {{Vibrato(Make(W::Triangle, 260, 780, 0.18f, 0.6f, Held(0.005f, 0.1f, 0.7f, 0.08f)), 8, 0.3f)},
                       {Make(W::Sine, 520, 1560, 0.18f, 0.3f, Held(0.005f, 0.1f, 0.7f, 0.08f))}},
                      0.6f);
    // Boosters and power-ups
    if (name == "FirestormActivation")
        return Render(name,
                      {{Filtered(Seeded(Make(W::Noise, 600, 3000, 0.7f, 0.6f, Held(0.25f, 0.2f, 0.7f, 0.3f)), 27), 2000)},
                       {Filtered(Make(W::Saw, 90, 360, 0.7f, 0.4f, Held(0.25f, 0.2f, 0.7f, 0.3f)), 1500)},
                       {Make(W::Sine, 60, 0, 0.6f, 0.4f, Held(0.2f, 0.2f, 0.8f, 0.3f))}},
                      0.8f);
    if (name == "FreezeActivation")
        return Render(name,
                      {{Vibrato(Make(W::Sine, 2093, 0, 0.45f, 0.4f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 6, 0.2f)},
                       {Vibrato(Make(W::Sine, 2637, 0, 0.4f, 0.35f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 7, 0.2f), 0.06},
                       {Vibrato(Make(W::Sine, 3136, 0, 0.35f, 0.3f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 5, 0.2f), 0.12},
                       {Filtered(Seeded(Make(W::Noise, 12000, 0, 0.5f, 0.1f, Held(0.1f, 0.2f, 0.6f, 0.25f)), 29), 9000)}},
                      0.55f);
    if (name == "PowerUpAppear")
        return Render(name, Run(Make(W::Triangle, 0, 0, 0.04f, 0.5f, Held(0.003f, 0.03f, 0.6f, 0.03f)),
                                     {79, 84, 88, 91}, 0.05, 0.15f),
                           0.55f);
    if (name == "PowerUpApply")
        return Render(name,
                      {{Filtered(Vibrato(Duty(Make(W::Square, 300, 1200, 0.4f, 0.45f, Held(0.01f, 0.1f, 0.8f, 0.12f)), 0.25f), 10, 0.6f), 5000)},
                       {Make(W::Triangle, 450, 1800, 0.4f, 0.3f, Held(0.01f, 0.1f, 0.8f, 0.12f))}},
                      0.6f);
    // Enemies
    if (name == "SmallJump")
        return Render(name, {{Filtered(Make(W::Square, 400, 850, 0.1f, 0.5f, Held(0.002f, 0.05f, 0.6f, 0.03f)), 3000)}}, 0.45f);
    if (name == "BigEnemyJump")
        return Render(name,
                      {{Filtered(Make(W::Square, 110, 260, 0.2f, 0.5f, Held(0.005f, 0.1f, 0.6f, 0.05f)), 1200)},
                       {Make(W::Sine, 60, 40, 0.0f, 0.8f, Pluck(0.12f)), 0.2}},
                      0.7f);
    if (name == "StepSqueak")
        return Render(name, {{Vibrato(Make(W::Sine, 1500, 1900, 0.06f, 0.5f, Held(0.005f, 0.03f, 0.6f, 0.02f)), 40, 0.5f)}}, 0.35f);

    Log::Warning("[Audio] No sound is designed for '{0}'", name);
    return {};
}

// A calm loop: eight bars at 120 beats a minute (16 s), C, Am, F, G, C, Am, Dm, G. Every note ends
// inside the loop, so both ends are silent and the seam does not click.
AudioClip ComposeMusic() {
    constexpr float Bpm = 120;
    constexpr int Bars = 8;
    SynthBuffer buffer(SoundBank::SampleRate, Bars * 4 * 60.0 / Bpm, true);

    struct Chord {
        float Root;                  // bass note
        std::array<float, 3> Tones;  // triad for the arpeggio
    };
    const std::array<Chord, Bars> chords = {{{48, {60, 64, 67}},
                                             {45, {57, 60, 64}},
                                             {41, {57, 60, 65}},
                                             {43, {55, 59, 62}},
                                             {48, {60, 64, 67}},
                                             {45, {57, 60, 64}},
                                             {50, {62, 65, 69}},
                                             {43, {55, 59, 62}}}};

    std::vector<Note> bass, arp;
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        const float b = static_cast<float>(bar * 4);
        bass.push_back({b, 2, c.Root, 1.0f});
        bass.push_back({b + 2, 2, c.Root + 7, 0.8f});
        const float pattern[] = {c.Tones[0], c.Tones[1], c.Tones[2], c.Tones[0] + 12,
                                 c.Tones[2], c.Tones[1], c.Tones[0], c.Tones[1]};
        for (int i = 0; i < 8; ++i) arp.push_back({b + 0.5f * static_cast<float>(i), 0.5f, pattern[i] + 12, i % 2 ? 0.7f : 1.0f});
    }
    const std::vector<Note> lead = {
        {0, 1, 76},    {1, 1, 79},    {2, 0.5f, 81},  {2.5f, 0.5f, 79}, {3, 1, 76},
        {4, 1.5f, 72}, {5.5f, 0.5f, 74}, {6, 2, 76},
        {8, 1, 81},    {9, 0.5f, 79}, {9.5f, 0.5f, 77}, {10, 1, 76},     {11, 1, 72},
        {12, 1.5f, 74}, {13.5f, 0.5f, 71}, {14, 1, 74}, {15, 1, 67},
        {16, 1, 76},   {17, 1, 79},   {18, 1, 84},    {19, 1, 79},
        {20, 1.5f, 81}, {21.5f, 0.5f, 79}, {22, 2, 76},
        {24, 1, 77},   {25, 0.5f, 76}, {25.5f, 0.5f, 74}, {26, 1, 69},   {27, 1, 74},
        {28, 1, 71},   {29, 1, 74},   {30, 1.5f, 79},
    };

    Tone bassTone = Make(W::Triangle, 440, 0, 0, 0.35f, Held(0.005f, 0.25f, 0.6f, 0.1f));
    Tone arpTone = Make(W::Triangle, 440, 0, 0, 0.11f, Held(0.004f, 0.12f, 0.3f, 0.06f));
    Tone leadTone = Filtered(Vibrato(Duty(Make(W::Square, 440, 0, 0, 0.16f, Held(0.01f, 0.12f, 0.55f, 0.1f)), 0.25f), 5, 0.12f), 3500);
    PlaySequence(buffer, bassTone, bass, Bpm);
    PlaySequence(buffer, arpTone, arp, Bpm);
    PlaySequence(buffer, leadTone, lead, Bpm);

    // Soft drums: a low thump on beats one and three, a hushed tick between beats.
    const Tone kick = Make(W::Sine, 120, 45, 0.0f, 0.3f, Pluck(0.12f));
    const Tone tick = Filtered(Make(W::Noise, 9000, 0, 0.0f, 0.05f, Pluck(0.03f)), 7000);
    const double beat = 60.0 / Bpm;
    for (int b = 0; b < Bars * 4; ++b) {
        if (b % 2 == 0) buffer.AddTone(kick, b * beat);
        buffer.AddTone(tick, (b + 0.5) * beat);
    }
    buffer.Normalize(0.5f);
    return buffer.ToClip(std::string(SoundBank::MusicName));
}

}  // namespace

std::span<const std::string_view> SoundBank::SoundNames() { return Names; }

SoundBank::SoundBank() {
    for (std::string_view name : Names) {
        if (name == EmptyName) continue;
        AudioClip clip = MakeEffect(name);
        if (!clip.IsEmpty()) _clips.emplace(std::string(name), std::move(clip));
    }
    _clips.emplace(std::string(MusicName), ComposeMusic());
}

bool SoundBank::Has(std::string_view name) const { return _clips.find(name) != _clips.end(); }

const AudioClip& SoundBank::Get(std::string_view name) const {
    static const AudioClip none;
    const auto it = _clips.find(name);
    if (it != _clips.end()) return it->second;
    if (name != EmptyName) Log::Warning("[Audio] No sound named '{0}'", name);
    return none;
}

}  // namespace Engine
