#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/PowerUps/IPowerUpFlight.h"

namespace Infrastructure {

class HUDContainer;
class IScreenService;
class ISoundService;

// A gold star that pops up, flies over the HUD to the spawn button (where the next tower's power
// shows) and shrinks away there. Its default start is the middle of the screen.
class PowerUpFlight final : public IPowerUpFlight {
public:
    using Inject = Engine::Deps<HUDContainer, IScreenService, ISoundService>;
    PowerUpFlight(HUDContainer& hud, IScreenService& screenService, ISoundService& soundService)
        : _hud(hud), _screenService(screenService), _soundService(soundService) {}

    static constexpr float PopDuration = 0.2f;
    static constexpr float FlightDuration = 0.5f;
    static constexpr float LandDuration = 0.15f;

    Engine::Task<> Fly(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget) override;

private:
    glm::vec3 DefaultStart() const;
    glm::vec3 DefaultTarget() const;

    HUDContainer& _hud;
    IScreenService& _screenService;
    ISoundService& _soundService;
};

}  // namespace Infrastructure
