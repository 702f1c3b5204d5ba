#pragma once
#include "Infrastructure/Sounds/SoundId.h"

#include <span>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class SoundBank;
struct TonePart;
}  // namespace Engine

namespace Infrastructure {

inline constexpr int SoundSampleRate = 44100;
// The background loop's name in the bank, next to the sound-effect names.
inline constexpr std::string_view MusicName = "Music";

// How a sound effect is synthesised: the tones it mixes, normalised to Peak. Empty has no parts.
struct SoundRecipe {
    SoundId Id = SoundId::Empty;
    float Peak = 0.0f;
    std::vector<Engine::TonePart> (*Parts)() = nullptr;
};

// Every sound's recipe, indexed by SoundId.
std::span<const SoundRecipe> SoundRecipes();
// The clip of one sound effect, synthesised now; Empty and an unknown id give an empty clip.
Engine::AudioClip MakeSound(SoundId id);
// A bank of every sound effect (under its SoundId name) and the music; each is synthesised the
// first time it is played or read, never at start.
Engine::SoundBank MakeGameSoundBank();

}  // namespace Infrastructure
