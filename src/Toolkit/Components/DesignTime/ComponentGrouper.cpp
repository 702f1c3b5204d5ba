/*
 * Searches the groups in order by component address. The returned pointer refers into Groups, so
 * adding or removing groups can invalidate it.
 */
#include "Toolkit/Components/DesignTime/ComponentGrouper.h"

#include "Toolkit/Extensions/Collections/CollectionsExtensions.h"

namespace Toolkit {

ComponentGroup* ComponentGrouper::FindGroup(const Engine::Component* component) {
    for (ComponentGroup& group : Groups) {
        for (const auto& member : group.Components)
            if (member.Get() == component) return &group;
    }
    return nullptr;
}

}  // namespace Toolkit
