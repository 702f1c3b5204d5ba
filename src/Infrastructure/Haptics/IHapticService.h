#pragma once
#include "Infrastructure/Haptics/HapticKind.h"

namespace Infrastructure {

// Plays a haptic pattern when the persisted haptics switch is on.
class IHapticService {
public:
    virtual ~IHapticService() = default;

    virtual void Play(HapticKind type) = 0;
    virtual void SetState(bool isPlay) = 0;
    virtual bool IsPlay() const = 0;
    virtual void PlaySoft() = 0;
};

}  // namespace Infrastructure
