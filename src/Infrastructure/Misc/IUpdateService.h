#pragma once
#include "Engine/Core/Event.h"

namespace Infrastructure {

// Frame callbacks for plain services, which have none of their own. Add and remove handlers on
// the events; a raise calls the handlers present when it began, in the order they were added.
class IUpdateService {
public:
    virtual ~IUpdateService() = default;
    virtual Engine::Event<>& OnUpdate() = 0;
    virtual Engine::Event<>& OnFixedUpdate() = 0;
    virtual Engine::Event<>& OnLateUpdate() = 0;
};

}  // namespace Infrastructure
