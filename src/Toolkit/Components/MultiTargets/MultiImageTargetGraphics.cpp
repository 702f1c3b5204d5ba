/*
 * Filters a list of graphic references for tinting. GetTargetGraphics leaves the stored list
 * untouched and returns raw pointers for immediate use, while RemoveMissing shrinks the list
 * itself.
 */
#include "Toolkit/Components/MultiTargets/MultiImageTargetGraphics.h"

#include "Engine/Scene/SceneNode.h"

#include <algorithm>

namespace Toolkit {

std::vector<Engine::Graphic*> MultiImageTargetGraphics::GetTargetGraphics() const {
    std::vector<Engine::Graphic*> active;
    for (const auto& graphic : TargetGraphics)
        if (Engine::Graphic* alive = graphic.Get(); alive && alive->Node().ActiveSelf()) active.push_back(alive);
    return active;
}

void MultiImageTargetGraphics::RemoveMissing() {
    std::erase_if(TargetGraphics, [](const Engine::Ref<Engine::Graphic>& graphic) { return !graphic; });
}

}  // namespace Toolkit
