#pragma once
#include "Engine/Container/Container.h"

#include <cstdint>

namespace Infrastructure {

// Hooks a container's tick, fixed tick and late tick into the running frame loop.
class ContainerTicker {
public:
    ContainerTicker() = default;
    ~ContainerTicker() { Detach(); }
    ContainerTicker(const ContainerTicker&) = delete;
    ContainerTicker& operator=(const ContainerTicker&) = delete;

    void Attach(Engine::Container& container);
    void Detach();

private:
    std::uint64_t _tick = 0, _fixed = 0, _late = 0;
};

}  // namespace Infrastructure
