#pragma once
#include "Engine/Tasks/Task.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Infrastructure {

// The sprite a power-up sends across the screen; completes when it has landed. Without a start
// or a target the flight uses its own default point.
class IPowerUpFlight {
public:
    virtual ~IPowerUpFlight() = default;
    virtual Engine::Task<> Fly(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget) = 0;
};

}  // namespace Infrastructure
