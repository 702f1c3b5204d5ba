#pragma once
#include "Engine/Scene/Component.h"

namespace Infrastructure {

// The first scene's only job: load the loader scene in the background.
class StartScene final : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Infrastructure
