#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <string>

namespace Infrastructure {

// Plays a designer-chosen sound when scene events (animation events and the like) call it.
class SoundPlayer final : public Engine::Component {
public:
    SoundId soundToPlay = SoundId::Empty;
    std::string description = "Enemy Footstep";

    void Construct(ISoundService& soundService) { _soundService = &soundService; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void PlaySound() { PlaySound(soundToPlay); }
    void PlaySound(SoundId sound) {
        if (_soundService) _soundService->Play(sound);
    }

private:
    ISoundService* _soundService = nullptr;
};

}  // namespace Infrastructure
