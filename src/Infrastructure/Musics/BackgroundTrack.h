#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/Synth.h"
#include "Infrastructure/Musics/MusicTrack.h"

#include <vector>

namespace Engine {
class AudioSystem;
}  // namespace Engine

namespace Infrastructure {

// The game's background tracks, synthesised in code (no recorded audio). Each runs well over a
// minute before it repeats: a progression in sections (an opening, a theme, a contrasting part,
// the theme varied, a turn back to the start), with a melody drawn afresh for every bar from the
// chord's tones and a rhythm bank, so no bar repeats another. Loops meet without a click.
class BackgroundTrack {
public:
    static constexpr int SampleRate = 22050;
    static constexpr float Volume = 0.6f;

    struct Score {
        float BeatsPerMinute = 96.0f;
        int Bars = 0;
        std::vector<Engine::Note> Melody, Bass, Pad, Beat;
    };

    // The notes of a track, the same every time.
    static Score Write(MusicTrack track);
    static double LengthSeconds(MusicTrack track);

    // Made on first play and shared (clips are immutable; copies share the samples), so a
    // silent run renders nothing.
    static const Engine::AudioClip& Get(MusicTrack track);
    static Engine::AudioClip Compose(MusicTrack track);
    // Has the audio make both tracks on its worker, the menu's first (a silent one makes none).
    static void Prepare(Engine::AudioSystem& audio);
};

}  // namespace Infrastructure
