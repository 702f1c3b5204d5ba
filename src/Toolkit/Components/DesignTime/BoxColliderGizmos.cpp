/*
 * Computes the world-space corners of a box collider for drawing its outline. Refresh must have
 * stored the collider before OutlineCorners can use its centre and size.
 */
#include "Toolkit/Components/DesignTime/BoxColliderGizmos.h"

#include "Engine/Scene/SceneNode.h"

namespace Toolkit {

void BoxColliderGizmos::Refresh() { BoxCollider = Engine::Ref<Engine::BoxCollider>(Node().GetComponent<Engine::BoxCollider>()); }

std::array<glm::vec3, 8> BoxColliderGizmos::OutlineCorners() const {
    std::array<glm::vec3, 8> corners{};
    const glm::mat4 toWorld = Node().LocalToWorld();
    const Engine::BoxCollider* box = BoxCollider.Get();
    const glm::vec3 center = box ? box->Center() : glm::vec3(0.0f);
    const glm::vec3 half = box ? box->Size() * 0.5f : glm::vec3(0.0f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (+1, -1, +1).
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(center + half * sign, 1.0f));
    }
    return corners;
}

}  // namespace Toolkit
