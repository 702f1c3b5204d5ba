#pragma once
#include "Engine/Camera/BoxCollider.h"
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <glm/glm.hpp>

#include <array>

namespace Toolkit {

// A design-time outline of the box collider beside it; it never draws in the game.
class BoxColliderGizmos : public Engine::Component {
public:
    Engine::Rgba Color = Engine::Rgba::Green;
    Engine::Ref<Engine::BoxCollider> BoxCollider;

    // Picks up the box collider of the same node (an editor does this when the designer edits it).
    void Refresh();
    // The eight world corners of the outline; all at the node's position without a collider.
    std::array<glm::vec3, 8> OutlineCorners() const;
};

}  // namespace Toolkit
