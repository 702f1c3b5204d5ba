/*
 * Recentres the pivot of each rectangle and shifts its node by the same distance to compensate.
 */
#include "Toolkit/Components/DesignTime/PivotCenterHelperFigma.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/RectTransform.h"

namespace Toolkit {

void PivotCenterHelperFigma::Execute(Engine::Scene& scene) {
    for (Engine::RectTransform* rect : scene.FindComponents<Engine::RectTransform>(true)) {
        const glm::vec2 pivot = rect->Pivot();
        const glm::vec2 size = rect->Size();
        // From pivot to centre in local units: width 100 with pivot x 0 gives +50.
        const glm::vec3 localShift(size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f);
        Engine::SceneNode& node = rect->Node();
        // With w = 0 the matrix applies rotation and scale but no translation, as an offset needs.
        const glm::vec3 worldShift = glm::vec3(node.LocalToWorld() * glm::vec4(localShift, 0.0f));
        const glm::vec3 position = node.Position();
        rect->SetPivot({0.5f, 0.5f});
        node.SetPosition(position + worldShift);
    }
}

}  // namespace Toolkit
