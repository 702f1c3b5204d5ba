#pragma once
#include "Engine/Audio/AudioClip.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Every sound of the game, synthesised once at start: one short clip per sound-effect name and the
// background music loop, keyed by name ("ScreenOpen", "Music").
class SoundBank {
public:
    static constexpr int SampleRate = 44100;
    static constexpr std::string_view MusicName = "Music";
    static constexpr std::string_view EmptyName = "Empty";

    // The sound-effect names in the game's order (the index is the sound's number); the first,
    // "Empty", has no clip.
    static std::span<const std::string_view> SoundNames();

    SoundBank();

    bool Has(std::string_view name) const;
    // The clip of a name. "Empty" gives an empty clip quietly; an unknown name too, with a warning.
    const AudioClip& Get(std::string_view name) const;
    const std::map<std::string, AudioClip, std::less<>>& Clips() const { return _clips; }

private:
    std::map<std::string, AudioClip, std::less<>> _clips;
};

}  // namespace Engine
