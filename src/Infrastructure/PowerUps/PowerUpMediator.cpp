/*
 * Runs a power-up in two steps, the sprite's flight and then the power increase, as a task owned
 * by the mediator's scope. The public methods prepare the start point and the owner, and Run does
 * the work.
 */
#include "Infrastructure/PowerUps/PowerUpMediator.h"

#include "Engine/Camera/Camera.h"
#include "Infrastructure/PowerUps/IPowerUpFlight.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

namespace Infrastructure {

PowerUpMediator* PowerUpMediator::Instance = nullptr;

PowerUpMediator::PowerUpMediator(IPowerUpFlight& flight, Mechanics::NextTowerPowerModel& nextTowerModel)
    : _flight(flight), _nextTowerModel(nextTowerModel) {
    Instance = this;
}

PowerUpMediator::~PowerUpMediator() {
    // Run uses members after its wait, so flights are stopped before those members go.
    _flights.Stop();
    // A newer mediator may have taken Instance over; the older one's end must not clear it.
    if (Instance == this) Instance = nullptr;
}

Engine::Task<> PowerUpMediator::DoPowerUpFromWorldAsync(glm::vec3 worldStart, std::optional<glm::vec3> screenTarget, int powerAmount) {
    std::optional<glm::vec3> screenStart;
    if (const Engine::Camera* camera = Engine::Camera::Main()) screenStart = camera->WorldToScreenPoint(worldStart);
    return DoPowerUpAsync(screenStart, screenTarget, powerAmount);
}

Engine::Task<> PowerUpMediator::DoPowerUpAsync(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int powerAmount,
                                               Engine::CancellationToken token) {
    // This is not a coroutine itself, so owner is in place only while Run is called and its task
    // created.
    const Engine::TaskScope::Use owner(_flights);
    return Run(screenStart, screenTarget, powerAmount, std::move(token));
}

Engine::Task<> PowerUpMediator::Run(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget, int powerAmount,
                                    Engine::CancellationToken token) {
    co_await _flight.Fly(screenStart, screenTarget);
    if (token.IsCancellationRequested()) co_return;
    // An amount of 3 makes three calls, eight times the power; zero or less grants nothing.
    for (int i = 0; i < powerAmount; ++i) _nextTowerModel.IncreasePower();
}

}  // namespace Infrastructure
