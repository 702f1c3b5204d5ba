/*
 * Keeps a synthesis recipe for each SoundId, composes the looping music from note lists and offers
 * both through one sound bank. A recipe is found by using the id as an index, so the order of the
 * table is a rule, checked at compile time. MakeSound calls the row's function for its tone parts
 * and has RenderParts make the clip from them at the row's Peak. MakeGameSoundBank registers such
 * a maker for each row that has parts, then the music. The row functions capture nothing, so they
 * convert to plain function pointers and the table can be constexpr.
 */
#include "Infrastructure/Sounds/SoundRecipes.h"

#include "Engine/Audio/SoundBank.h"
#include "Engine/Audio/Synth.h"

#include <array>
#include <string>
#include <vector>

namespace Infrastructure {
namespace {

using namespace Engine;
using W = Waveform;
using Parts = std::vector<TonePart>;

// Row n is the sound of SoundId n.
constexpr std::array<SoundRecipe, SoundIdCount> Recipes = {{
    {SoundId::Empty, 0.0f, nullptr},
    // Interface
    {SoundId::Click, 0.45f, []() -> Parts { return {{Filtered(MakeTone(W::Square, 1400, 900, 0.03f, 0.5f, Pluck(0.03f)), 6000)}}; }},
    {SoundId::ClickLoud, 0.7f,
     []() -> Parts {
         // A part is a tone and, optionally, the second at which it starts. These three give no
         // start and sound together: a falling square for the body, with a shorter sine and a very
         // short noise tick on its front.
         return {{MakeTone(W::Square, 1000, 700, 0.05f, 0.6f, Pluck(0.05f))},
                 {MakeTone(W::Sine, 2000, 0, 0.03f, 0.4f, Pluck(0.03f))},
                 {MakeTone(W::Noise, 12000, 0, 0.01f, 0.3f, Pluck(0.01f))}};
     }},
    {SoundId::Negate, 0.55f,
     []() -> Parts {
         // Two notes in the same timbre, the second starting at 0.14 s. The step from 311.1 to
         // 233.1 Hz is a ratio of about 4 to 3, a perfect fourth down.
         return {{Filtered(Duty(MakeTone(W::Square, 311.1f, 0, 0.1f, 0.5f, Held(0.005f, 0.05f, 0.7f, 0.02f)), 0.25f), 3000)},
                 {Filtered(Duty(MakeTone(W::Square, 233.1f, 0, 0.13f, 0.5f, Held(0.005f, 0.08f, 0.6f, 0.03f)), 0.25f), 3000), 0.14}};
     }},
    {SoundId::ScreenOpen, 0.45f,
     []() -> Parts {
         return {{MakeTone(W::Triangle, 400, 1000, 0.15f, 0.6f, Held(0.01f, 0.1f, 0.6f, 0.05f))},
                 {Filtered(MakeTone(W::Noise, 6000, 0, 0.12f, 0.08f, Held(0.06f, 0.05f, 0.5f, 0.05f)), 4000)}};
     }},
    {SoundId::ScreenOpenLoud, 0.7f,
     []() -> Parts {
         // The triangle runs an octave above the square all the way, 600 to 2400 over 300 to 1200,
         // under the same envelope, so the ear takes the two as one sweep.
         return {{Duty(MakeTone(W::Square, 300, 1200, 0.2f, 0.5f, Held(0.005f, 0.1f, 0.7f, 0.08f)), 0.25f)},
                 {MakeTone(W::Triangle, 600, 2400, 0.2f, 0.3f, Held(0.005f, 0.1f, 0.7f, 0.08f))},
                 {Filtered(MakeTone(W::Noise, 8000, 0, 0.15f, 0.12f, Held(0.08f, 0.05f, 0.5f, 0.05f)), 5000)}};
     }},
    {SoundId::ScreenHide, 0.45f,
     []() -> Parts { return {{MakeTone(W::Triangle, 1000, 380, 0.14f, 0.6f, Held(0.005f, 0.1f, 0.6f, 0.05f))}}; }},
    {SoundId::UIAppear, 0.45f,
     []() -> Parts {
         // 1318.5 to 1975.5 Hz is a ratio of 3 to 2, a fifth up, with the second note 0.07 s
         // behind the first.
         return {{MakeTone(W::Sine, 1318.5f, 0, 0.05f, 0.5f, Pluck(0.06f))},
                 {MakeTone(W::Sine, 1975.5f, 0, 0.06f, 0.5f, Pluck(0.08f)), 0.07}};
     }},
    {SoundId::NextRound, 0.6f,
     []() -> Parts {
         // The tone's own pitch is left at 0 because the pitches come from the list, as MIDI
         // notes: 72, 76, 79, 84 is a C major chord climbing to the next C.
         return NoteRun(Filtered(MakeTone(W::Square, 0, 0, 0.07f, 0.5f, Held(0.003f, 0.06f, 0.5f, 0.05f)), 5000), {72, 76, 79, 84}, 0.09,
                        0.2f);
     }},
    {SoundId::Countdown, 0.55f,
     []() -> Parts {
         return {{MakeTone(W::Sine, 880, 0, 0.1f, 0.6f, Held(0.002f, 0.05f, 0.5f, 0.05f))},
                 {MakeTone(W::Sine, 1760, 0, 0.05f, 0.2f, Pluck(0.06f))}};
     }},
    // Rewards
    {SoundId::Purchase, 0.6f,
     []() -> Parts {
         // A rising fourth, 987.8 to 1318.5 Hz. The second note is the long one, and the noise
         // comes in at 0.05 s, just ahead of it, to cover the change.
         return {{MakeTone(W::Square, 987.8f, 0, 0.06f, 0.45f, Held(0.002f, 0.03f, 0.7f, 0.01f))},
                 {MakeTone(W::Square, 1318.5f, 0, 0.25f, 0.45f, Held(0.002f, 0.15f, 0.4f, 0.1f)), 0.07},
                 {Filtered(MakeTone(W::Noise, 10000, 0, 0.2f, 0.15f, Held(0.02f, 0.1f, 0.4f, 0.1f)), 9000), 0.05}};
     }},
    {SoundId::CoinsSmall, 0.5f,
     []() -> Parts {
         return {{MakeTone(W::Triangle, 1318.5f, 0, 0.04f, 0.6f, Held(0.002f, 0.02f, 0.8f, 0.01f))},
                 {MakeTone(W::Triangle, 1760, 0, 0.1f, 0.6f, Held(0.002f, 0.08f, 0.4f, 0.06f)), 0.05}};
     }},
    {SoundId::Bonus, 0.65f,
     [] {
         // Six notes 0.06 s apart, so the last one starts at 5 * 0.06 = 0.30 s.
         auto parts = NoteRun(Duty(MakeTone(W::Square, 0, 0, 0.05f, 0.35f, Held(0.003f, 0.05f, 0.5f, 0.05f)), 0.25f),
                              {72, 76, 79, 84, 88, 91}, 0.06, 0.25f);
         // The closing shimmer enters at 0.33 s, just after the last note of the run has started.
         // Its time is written out by hand, so a change to the number of notes or their spacing
         // has to move it too.
         parts.push_back({Vibrato(MakeTone(W::Sine, 2637, 0, 0.2f, 0.25f, Held(0.02f, 0.1f, 0.6f, 0.1f)), 12, 0.4f), 0.33});
         return parts;
     }},
    // Shots and hits
    {SoundId::BowAttack, 0.6f,
     []() -> Parts {
         return {{Filtered(MakeTone(W::Noise, 9000, 0, 0.02f, 0.4f, Pluck(0.04f)), 6000)},
                 {MakeTone(W::Triangle, 520, 330, 0.0f, 0.6f, Pluck(0.14f))}};
     }},
    {SoundId::BowHit, 0.7f,
     []() -> Parts {
         return {{MakeTone(W::Sine, 220, 70, 0.08f, 0.8f, Pluck(0.09f))},
                 {Filtered(MakeTone(W::Noise, 3000, 0, 0.03f, 0.4f, Pluck(0.04f)), 2000)}};
     }},
    {SoundId::CatapultAttack, 0.6f,
     []() -> Parts {
         return {{Filtered(MakeTone(W::Noise, 2500, 0, 0.25f, 0.5f, Held(0.15f, 0.1f, 0.5f, 0.12f)), 1500)},
                 {Filtered(Duty(MakeTone(W::Square, 110, 90, 0.1f, 0.3f, Pluck(0.12f)), 0.3f), 800)}};
     }},
    {SoundId::CatapultHit, 0.8f,
     []() -> Parts {
         return {{Filtered(Seeded(MakeTone(W::Noise, 1200, 0, 0.0f, 0.6f, Pluck(0.4f)), 7), 900)},
                 {MakeTone(W::Sine, 130, 40, 0.3f, 0.7f, Pluck(0.35f))}};
     }},
    {SoundId::Electricity, 0.6f,
     []() -> Parts {
         return {{Filtered(Vibrato(MakeTone(W::Saw, 110, 0, 0.45f, 0.5f, Held(0.01f, 0.1f, 0.7f, 0.1f)), 30, 3), 3000)},
                 {Seeded(MakeTone(W::Noise, 7000, 0, 0.4f, 0.2f, Held(0.01f, 0.2f, 0.5f, 0.1f)), 3)}};
     }},
    {SoundId::Fireball, 0.65f,
     []() -> Parts {
         return {{Filtered(MakeTone(W::Noise, 1800, 600, 0.35f, 0.6f, Held(0.05f, 0.2f, 0.5f, 0.15f)), 1200)},
                 {MakeTone(W::Sine, 90, 60, 0.35f, 0.4f, Held(0.05f, 0.2f, 0.6f, 0.15f))}};
     }},
    {SoundId::Firebuff, 0.6f,
     []() -> Parts {
         return {{Filtered(Vibrato(MakeTone(W::Saw, 200, 520, 0.4f, 0.5f, Held(0.05f, 0.1f, 0.7f, 0.12f)), 12, 0.5f), 1800)},
                 {Seeded(MakeTone(W::Noise, 800, 0, 0.4f, 0.2f, Held(0.05f, 0.1f, 0.6f, 0.12f)), 11)}};
     }},
    {SoundId::MagicAttack, 0.55f,
     []() -> Parts {
         // Both parts share envelope and vibrato and stay an octave apart, 700 to 1100 under 1400
         // to 2200, so they waver as a single voice. The upper one has half the level and only
         // brightens it.
         return {{Vibrato(MakeTone(W::Sine, 700, 1100, 0.25f, 0.6f, Held(0.01f, 0.1f, 0.6f, 0.08f)), 9, 0.8f)},
                 {Vibrato(MakeTone(W::Sine, 1400, 2200, 0.25f, 0.3f, Held(0.01f, 0.1f, 0.6f, 0.08f)), 9, 0.8f)}};
     }},
    {SoundId::OrbHit, 0.6f,
     []() -> Parts {
         // 1320, 1980 and 3300 Hz are 2, 3 and 5 times 660, so the parts fuse into one bell-like
         // note. The higher a part is, the shorter its pluck, which leaves the lowest ringing
         // last.
         return {{MakeTone(W::Sine, 1320, 0, 0.0f, 0.6f, Pluck(0.38f))},
                 {MakeTone(W::Sine, 1980, 0, 0.0f, 0.4f, Pluck(0.25f))},
                 {MakeTone(W::Sine, 3300, 0, 0.0f, 0.3f, Pluck(0.15f))}};
     }},
    {SoundId::OrbLaunch, 0.55f,
     []() -> Parts {
         return {{Vibrato(MakeTone(W::Sine, 300, 750, 0.22f, 0.6f, Held(0.02f, 0.1f, 0.7f, 0.08f)), 14, 1)},
                 {MakeTone(W::Triangle, 300, 750, 0.22f, 0.3f, Held(0.02f, 0.1f, 0.7f, 0.08f))}};
     }},
    {SoundId::SpellAttack, 0.55f,
     []() -> Parts {
         return {{MakeTone(W::Triangle, 500, 1600, 0.24f, 0.6f, Held(0.005f, 0.1f, 0.6f, 0.08f))},
                 {Vibrato(MakeTone(W::Sine, 2400, 0, 0.15f, 0.2f, Held(0.05f, 0.05f, 0.6f, 0.06f)), 20, 0.5f), 0.08}};
     }},
    {SoundId::SpellAttack2, 0.5f,
     []() -> Parts {
         return {{Filtered(Duty(MakeTone(W::Square, 1500, 450, 0.24f, 0.5f, Held(0.005f, 0.1f, 0.6f, 0.08f)), 0.125f), 4000)}};
     }},
    {SoundId::SpellHit, 0.6f,
     []() -> Parts {
         return {{Filtered(Seeded(MakeTone(W::Noise, 6000, 0, 0.0f, 0.5f, Pluck(0.07f)), 5), 4000)},
                 {MakeTone(W::Sine, 900, 300, 0.0f, 0.6f, Pluck(0.15f))}};
     }},
    {SoundId::SpellHit2, 0.6f,
     []() -> Parts {
         // The pitches stand as 2 to 3 to 4, a fifth and an octave over 600 Hz, and again the
         // higher parts are quieter and shorter.
         return {{MakeTone(W::Triangle, 600, 0, 0.0f, 0.4f, Pluck(0.26f))},
                 {MakeTone(W::Triangle, 900, 0, 0.0f, 0.35f, Pluck(0.22f))},
                 {MakeTone(W::Triangle, 1200, 0, 0.0f, 0.3f, Pluck(0.18f))}};
     }},
    {SoundId::SpellImpact, 0.8f,
     []() -> Parts {
         return {{MakeTone(W::Sine, 220, 45, 0.4f, 0.8f, Held(0.001f, 0.35f, 0.2f, 0.12f))},
                 {Filtered(Seeded(MakeTone(W::Noise, 2000, 0, 0.0f, 0.4f, Pluck(0.2f)), 9), 1500)}};
     }},
    {SoundId::CannonShot, 0.85f,
     []() -> Parts {
         return {{Filtered(Seeded(MakeTone(W::Noise, 3500, 0, 0.0f, 0.6f, Pluck(0.16f)), 13), 2500)},
                 {MakeTone(W::Sine, 160, 45, 0.0f, 0.8f, Pluck(0.38f))}};
     }},
    {SoundId::CannonHit, 0.85f,
     []() -> Parts {
         return {{Filtered(Seeded(MakeTone(W::Noise, 900, 0, 0.0f, 0.7f, Pluck(0.55f)), 17), 700)},
                 {Filtered(Seeded(MakeTone(W::Noise, 4000, 0, 0.0f, 0.4f, Pluck(0.05f)), 19), 3000)},
                 {MakeTone(W::Sine, 80, 35, 0.4f, 0.6f, Pluck(0.45f))}};
     }},
    {SoundId::Impulse, 0.6f,
     []() -> Parts {
         return {{Vibrato(MakeTone(W::Sine, 250, 0, 0.3f, 0.6f, Held(0.01f, 0.1f, 0.8f, 0.08f)), 16, 2)},
                 {Filtered(MakeTone(W::Square, 125, 0, 0.3f, 0.3f, Held(0.01f, 0.1f, 0.8f, 0.08f)), 600)}};
     }},
    {SoundId::ChaoticAttack, 0.55f,
     [] {
         Parts parts;
         const float pitches[] = {880, 523, 1175, 659, 1568, 740};
         // Even steps slide up to 1.4 times their pitch and odd ones down to 0.7: step 0 goes from
         // 880 to 1232, step 1 from 523 to about 366. The duty cycles through 0.25, 0.30 and 0.35.
         // Starts are 0.065 s apart, so the sixth comes in at 0.325 s. The bound has to match the
         // number of pitches.
         for (int i = 0; i < 6; ++i)
             parts.push_back(
                 {Duty(MakeTone(W::Square, pitches[i], pitches[i] * (i % 2 ? 0.7f : 1.4f), 0.04f, 0.45f, Held(0.002f, 0.02f, 0.7f, 0.02f)),
                       0.25f + 0.05f * static_cast<float>(i % 3)),
                  0.065 * i});
         return parts;
     }},
    // Board
    {SoundId::Placement, 0.6f,
     []() -> Parts {
         return {{MakeTone(W::Sine, 320, 160, 0.0f, 0.8f, Pluck(0.1f))},
                 {MakeTone(W::Triangle, 640, 0, 0.0f, 0.3f, Pluck(0.05f))},
                 {Filtered(MakeTone(W::Noise, 5000, 0, 0.0f, 0.3f, Pluck(0.015f)), 4000)}};
     }},
    {SoundId::WoodCrush, 0.75f,
     []() -> Parts {
         // Three cracks at 0, 0.1 and 0.22 s, each duller than the one before (2500, 1800, 1200).
         // Each has its own seed, so the noise is not the same burst repeated. The square thud
         // underneath starts with the first crack.
         return {{Filtered(Seeded(MakeTone(W::Noise, 2500, 0, 0.0f, 0.6f, Pluck(0.09f)), 21), 2000)},
                 {Filtered(Seeded(MakeTone(W::Noise, 1800, 0, 0.0f, 0.6f, Pluck(0.09f)), 23), 2000), 0.1},
                 {Filtered(Seeded(MakeTone(W::Noise, 1200, 0, 0.0f, 0.7f, Pluck(0.14f)), 25), 1600), 0.22},
                 {Filtered(Duty(MakeTone(W::Square, 90, 60, 0.0f, 0.3f, Pluck(0.2f)), 0.3f), 500)}};
     }},
    {SoundId::Bounce, 0.6f,
     []() -> Parts {
         // Both parts triple their pitch over the same time, 260 to 780 and 520 to 1560, so they
         // remain an octave apart throughout.
         return {{Vibrato(MakeTone(W::Triangle, 260, 780, 0.18f, 0.6f, Held(0.005f, 0.1f, 0.7f, 0.08f)), 8, 0.3f)},
                 {MakeTone(W::Sine, 520, 1560, 0.18f, 0.3f, Held(0.005f, 0.1f, 0.7f, 0.08f))}};
     }},
    // Boosters and power-ups
    {SoundId::FirestormActivation, 0.8f,
     []() -> Parts {
         return {{Filtered(Seeded(MakeTone(W::Noise, 600, 3000, 0.7f, 0.6f, Held(0.25f, 0.2f, 0.7f, 0.3f)), 27), 2000)},
                 {Filtered(MakeTone(W::Saw, 90, 360, 0.7f, 0.4f, Held(0.25f, 0.2f, 0.7f, 0.3f)), 1500)},
                 {MakeTone(W::Sine, 60, 0, 0.6f, 0.4f, Held(0.2f, 0.2f, 0.8f, 0.3f))}};
     }},
    {SoundId::FreezeActivation, 0.55f,
     []() -> Parts {
         // 2093, 2637 and 3136 Hz are C, E and G, entering 0.06 s apart. Each later note is 0.05 s
         // shorter, which brings the three to an end almost together: 0.45, 0.46 and 0.47 s before
         // their release.
         return {{Vibrato(MakeTone(W::Sine, 2093, 0, 0.45f, 0.4f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 6, 0.2f)},
                 {Vibrato(MakeTone(W::Sine, 2637, 0, 0.4f, 0.35f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 7, 0.2f), 0.06},
                 {Vibrato(MakeTone(W::Sine, 3136, 0, 0.35f, 0.3f, Held(0.05f, 0.2f, 0.5f, 0.3f)), 5, 0.2f), 0.12},
                 {Filtered(Seeded(MakeTone(W::Noise, 12000, 0, 0.5f, 0.1f, Held(0.1f, 0.2f, 0.6f, 0.25f)), 29), 9000)}};
     }},
    {SoundId::PowerUpAppear, 0.55f,
     []() -> Parts {
         return NoteRun(MakeTone(W::Triangle, 0, 0, 0.04f, 0.5f, Held(0.003f, 0.03f, 0.6f, 0.03f)), {79, 84, 88, 91}, 0.05, 0.15f);
     }},
    {SoundId::PowerUpApply, 0.6f,
     []() -> Parts {
         // The triangle keeps a fifth above the square, 450 over 300 and 1800 over 1200, while
         // both climb two octaves.
         return {
             {Filtered(Vibrato(Duty(MakeTone(W::Square, 300, 1200, 0.4f, 0.45f, Held(0.01f, 0.1f, 0.8f, 0.12f)), 0.25f), 10, 0.6f), 5000)},
             {MakeTone(W::Triangle, 450, 1800, 0.4f, 0.3f, Held(0.01f, 0.1f, 0.8f, 0.12f))}};
     }},
    // Enemies
    {SoundId::SmallJump, 0.45f,
     []() -> Parts { return {{Filtered(MakeTone(W::Square, 400, 850, 0.1f, 0.5f, Held(0.002f, 0.05f, 0.6f, 0.03f)), 3000)}}; }},
    {SoundId::BigEnemyJump, 0.7f,
     []() -> Parts {
         // The thump is placed at 0.2 s, where the rising tone's 0.2 s are up, so the leap is
         // heard first and the landing after it. Change the two numbers together.
         return {{Filtered(MakeTone(W::Square, 110, 260, 0.2f, 0.5f, Held(0.005f, 0.1f, 0.6f, 0.05f)), 1200)},
                 {MakeTone(W::Sine, 60, 40, 0.0f, 0.8f, Pluck(0.12f)), 0.2}};
     }},
    {SoundId::StepSqueak, 0.35f,
     []() -> Parts { return {{Vibrato(MakeTone(W::Sine, 1500, 1900, 0.06f, 0.5f, Held(0.005f, 0.03f, 0.6f, 0.02f)), 40, 0.5f)}}; }},
}};

// Also catches a table that is too short: rows missing at the end are filled with Id 0, which
// differs from their index. Two swapped rows fail in the same way, so indexing by SoundId stays
// correct.
constexpr bool InIdOrder() {
    for (int i = 0; i < SoundIdCount; ++i)
        if (static_cast<int>(Recipes[static_cast<std::size_t>(i)].Id) != i) return false;
    return true;
}
static_assert(InIdOrder(), "the sound recipes must be listed in SoundId order");

// A calm loop: eight bars at 120 beats a minute (16 s), C, Am, F, G, C, Am, Dm, G. Every note ends
// inside the loop, so both ends are silent and the seam does not click.
AudioClip ComposeMusic() {
    constexpr float Bpm = 120;
    constexpr int Bars = 8;
    // 8 bars * 4 beats * 60 / 120 gives the 16 seconds of the loop.
    SynthBuffer buffer(SoundSampleRate, Bars * 4 * 60.0 / Bpm, true);

    struct Chord {
        float Root;                  // bass note
        std::array<float, 3> Tones;  // triad for the arpeggio
    };
    // Pitches are MIDI notes, 60 being middle C. Some triads are inverted to stay near their
    // neighbours: F is 57, 60, 65 (A, C, F), so from Am only the top note moves, by a semitone.
    const std::array<Chord, Bars> chords = {{{48, {60, 64, 67}},
                                             {45, {57, 60, 64}},
                                             {41, {57, 60, 65}},
                                             {43, {55, 59, 62}},
                                             {48, {60, 64, 67}},
                                             {45, {57, 60, 64}},
                                             {50, {62, 65, 69}},
                                             {43, {55, 59, 62}}}};

    // A note is its start and length in beats, its pitch and its loudness. Starts count from the
    // beginning of the loop, not of the bar, hence the bar * 4 below.
    std::vector<Note> bass, arp;
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        const float b = static_cast<float>(bar * 4);
        bass.push_back({b, 2, c.Root, 1.0f});
        // The second half of the bar takes the fifth, 7 semitones up and a little softer: for C,
        // 48 and then 55.
        bass.push_back({b + 2, 2, c.Root + 7, 0.8f});
        // Up the triad to the octave and back down in eighth notes. With the 12 added below, C
        // plays 72, 76, 79, 84, 79, 76, 72, 76. The last note of the last bar starts at beat 31.5
        // and ends at 32, exactly the loop's end.
        const float pattern[] = {c.Tones[0], c.Tones[1], c.Tones[2], c.Tones[0] + 12, c.Tones[2], c.Tones[1], c.Tones[0], c.Tones[1]};
        for (int i = 0; i < 8; ++i) arp.push_back({b + 0.5f * static_cast<float>(i), 0.5f, pattern[i] + 12, i % 2 ? 0.7f : 1.0f});
    }
    // The melody, written in beats of the whole loop, so bar five begins at 16. Loudness is left
    // to the default. The last note ends at 31.5, half a beat before the seam; a longer one must
    // not pass 32.
    const std::vector<Note> lead = {
        {0, 1, 76},  {1, 1, 79},     {2, 0.5f, 81},     {2.5f, 0.5f, 79}, {3, 1, 76},  {4, 1.5f, 72},  {5.5f, 0.5f, 74},  {6, 2, 76},
        {8, 1, 81},  {9, 0.5f, 79},  {9.5f, 0.5f, 77},  {10, 1, 76},      {11, 1, 72}, {12, 1.5f, 74}, {13.5f, 0.5f, 71}, {14, 1, 74},
        {15, 1, 67}, {16, 1, 76},    {17, 1, 79},       {18, 1, 84},      {19, 1, 79}, {20, 1.5f, 81}, {21.5f, 0.5f, 79}, {22, 2, 76},
        {24, 1, 77}, {25, 0.5f, 76}, {25.5f, 0.5f, 74}, {26, 1, 69},      {27, 1, 74}, {28, 1, 71},    {29, 1, 74},       {30, 1.5f, 79},
    };

    // The 440 and the zero length are only fillers, as pitch and length come from the notes. The
    // levels set the balance: bass 0.35, lead 0.16, and the arpeggio at 0.11 to stay behind the
    // melody.
    Tone bassTone = MakeTone(W::Triangle, 440, 0, 0, 0.35f, Held(0.005f, 0.25f, 0.6f, 0.1f));
    Tone arpTone = MakeTone(W::Triangle, 440, 0, 0, 0.11f, Held(0.004f, 0.12f, 0.3f, 0.06f));
    Tone leadTone = Filtered(Vibrato(Duty(MakeTone(W::Square, 440, 0, 0, 0.16f, Held(0.01f, 0.12f, 0.55f, 0.1f)), 0.25f), 5, 0.12f), 3500);
    PlaySequence(buffer, bassTone, bass, Bpm);
    PlaySequence(buffer, arpTone, arp, Bpm);
    PlaySequence(buffer, leadTone, lead, Bpm);

    // Soft drums: a low thump on beats one and three, a hushed tick between beats.
    const Tone kick = MakeTone(W::Sine, 120, 45, 0.0f, 0.3f, Pluck(0.12f));
    const Tone tick = Filtered(MakeTone(W::Noise, 9000, 0, 0.0f, 0.05f, Pluck(0.03f)), 7000);
    const double beat = 60.0 / Bpm;
    // Even beats get the kick, which are one and three of each bar. The tick falls half a beat
    // later: the last is at 31.5 * 0.5 = 15.75 s, leaving its short pluck time to fade before 16
    // s.
    for (int b = 0; b < Bars * 4; ++b) {
        if (b % 2 == 0) buffer.AddTone(kick, b * beat);
        buffer.AddTone(tick, (b + 0.5) * beat);
    }
    // Has to follow the last layer, since it scales what is already in the buffer to a peak of
    // 0.5; a tone added afterwards would go over that level.
    buffer.Normalize(0.5f);
    return buffer.ToClip(std::string(MusicName));
}

}  // namespace

// The span views the static table, so callers may keep it for as long as the program runs.
std::span<const SoundRecipe> SoundRecipes() { return Recipes; }

const SoundRecipe& RecipeOf(SoundId id) {
    // The unsigned cast turns a negative id into a huge index, so one comparison covers both ends.
    // An id outside the table gets row 0, Empty, which has no parts and therefore no sound.
    const auto index = static_cast<std::size_t>(id);
    return index < Recipes.size() ? Recipes[index] : Recipes[0];
}

Engine::AudioClip MakeSound(SoundId id) {
    const SoundRecipe& recipe = RecipeOf(id);
    // Empty has no part function, so it gives a default clip and nothing is rendered.
    if (!recipe.Parts) return {};
    const Parts parts = recipe.Parts();
    return RenderParts(std::string(SoundIdNames().Name(id)), parts, recipe.Peak, SoundSampleRate);
}

Engine::SoundBank MakeGameSoundBank() {
    Engine::SoundBank bank;
    for (const SoundRecipe& recipe : Recipes) {
        if (!recipe.Parts) continue;
        const SoundId id = recipe.Id;
        // The bank is given a function, not a finished clip, so nothing is synthesised in this
        // loop. The id is captured by value because the local is gone by the time the function
        // runs. The key is the enumeration member's name, the one the sound container's voices use
        // to find their clip.
        bank.Add(std::string(SoundIdNames().Name(id)), [id] { return MakeSound(id); });
    }
    // The music is no SoundId and has no row in the table, so it is added by hand under its own
    // name.
    bank.Add(std::string(MusicName), [] { return ComposeMusic(); });
    return bank;
}

}  // namespace Infrastructure
