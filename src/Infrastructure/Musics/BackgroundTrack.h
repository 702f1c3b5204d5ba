#pragma once
#include "Engine/Audio/AudioClip.h"

namespace Infrastructure {

// The game's one background track, synthesised in code (no recorded audio): a calm loop whose
// ends meet without a click.
class BackgroundTrack {
public:
    static constexpr int SampleRate = 44100;
    static constexpr float BeatsPerMinute = 96.0f;
    static constexpr int Bars = 8;
    static constexpr float Volume = 0.6f;

    // Made on first use and shared (clips are immutable; copies share the samples).
    static const Engine::AudioClip& Get();
    static Engine::AudioClip Compose();
};

}  // namespace Infrastructure
