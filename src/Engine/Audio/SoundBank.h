#pragma once
#include "Engine/Audio/AudioClip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Named clips made from recipes. A clip is synthesised when it is first played or read, not when
// it is added, so start-up pays nothing for sounds that have not sounded yet.
class SoundBank {
public:
    using Recipe = std::function<AudioClip()>;

    // The recipe's clip is named name; a second recipe of a name replaces the first.
    void Add(std::string name, Recipe recipe);

    bool Has(std::string_view name) const;
    // The (deferred) clip of a name; an unknown name gives an empty clip, with a warning.
    const AudioClip& Get(std::string_view name) const;
    const std::map<std::string, AudioClip, std::less<>>& Clips() const { return _clips; }
    // How many clips were synthesised so far.
    std::size_t MadeCount() const;

private:
    std::map<std::string, AudioClip, std::less<>> _clips;
};

}  // namespace Engine
