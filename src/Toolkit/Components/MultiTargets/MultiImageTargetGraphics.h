#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Graphic.h"

#include <vector>

namespace Toolkit {

// The graphics a MultiImageButton tints, filled when the button is built.
class MultiImageTargetGraphics : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Graphic>> TargetGraphics;

    // The live entries whose node has its own active flag set, in order.
    std::vector<Engine::Graphic*> GetTargetGraphics() const;
    // Drops absent and destroyed entries (a design-time tidy-up).
    void RemoveMissing();
};

}  // namespace Toolkit
