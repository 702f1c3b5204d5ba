/*
 * Puts haptic patterns behind a saved switch: the constructor reads it, SetState changes and
 * stores it, and Play looks up the kind's name and hands it to the player.
 */
#include "Infrastructure/Haptics/HapticService.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

HapticService::HapticService(Engine::IHapticsPlayer& player) : _player(player) {
    if (SaveService::HasKey(KEY)) {
        _isPlay = SaveService::LoadBool(KEY, DEFAULT_STATE);
    } else {
        // Nothing is stored yet, so the default is written and later starts find the key.
        SaveService::SaveBool(KEY, DEFAULT_STATE);
        _isPlay = DEFAULT_STATE;
    }
}

void HapticService::Play(HapticKind type) {
    if (!_isPlay) return;
    // None names no pattern: nothing to play.
    if (type == HapticKind::None) return;
    const std::string_view pattern = HapticKindNames().Name(type);
    // A kind without a name is logged and dropped before it reaches the player.
    if (pattern.empty()) {
        Engine::Log::Warning("[HapticService] Unknown haptic pattern {0}", static_cast<int>(type));
        return;
    }
    _player.Play(pattern);
}

void HapticService::SetState(bool isPlay) {
    _isPlay = isPlay;
    SaveService::SaveBool(KEY, isPlay);
}

}  // namespace Infrastructure
