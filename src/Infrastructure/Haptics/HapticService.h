#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Saving/SaveKey.h"

namespace Infrastructure {

// Plays one-shot patterns on the device's haptics facility while the persisted switch is on.
class HapticService final : public IHapticService {
public:
    static constexpr SaveKey KEY = SaveKey::HapticState;
    static constexpr bool DEFAULT_STATE = true;

    using Inject = Engine::Deps<Engine::IHapticsPlayer>;
    explicit HapticService(Engine::IHapticsPlayer& player);

    void Play(HapticKind type) override;
    void SetState(bool isPlay) override;
    bool IsPlay() const override { return _isPlay; }
    void PlaySoft() override { Play(HapticKind::SoftImpact); }

private:
    Engine::IHapticsPlayer& _player;
    bool _isPlay = DEFAULT_STATE;
};

}  // namespace Infrastructure
