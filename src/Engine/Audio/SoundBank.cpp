/*
 * Keeps clips by name and leaves their synthesis to the deferred clip, so adding, finding and
 * counting them runs no recipe.
 */
#include "Engine/Audio/SoundBank.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine {

void SoundBank::Add(std::string name, Recipe recipe) {
    // name is copied here because the next line still moves it into the map key.
    AudioClip clip = AudioClip::Deferred(name, std::move(recipe));
    _clips.insert_or_assign(std::move(name), std::move(clip));
}

bool SoundBank::Has(std::string_view name) const { return _clips.find(name) != _clips.end(); }

const AudioClip& SoundBank::Get(std::string_view name) const {
    // Static, so the returned reference stays valid.
    static const AudioClip none;
    const auto it = _clips.find(name);
    if (it != _clips.end()) return it->second;
    Log::Warning("[Audio] No sound named '{0}'", name);
    return none;
}

std::size_t SoundBank::MadeCount() const {
    return static_cast<std::size_t>(std::count_if(_clips.begin(), _clips.end(), [](const auto& c) { return c.second.IsMade(); }));
}

}  // namespace Engine
