#pragma once
#include "Infrastructure/Haptics/IHapticService.h"

namespace TestSupport {

// A haptics service that does nothing, for widgets that need one.
class QuietHaptics final : public Infrastructure::IHapticService {
public:
    void Play(Infrastructure::HapticKind) override {}
    void SetState(bool) override {}
    bool IsPlay() const override { return true; }
    void PlaySoft() override {}
};

}  // namespace TestSupport
