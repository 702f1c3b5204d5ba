/*
 * Registers each listed resizer with the container, in order, under both its base class and its
 * interface.
 */
#include "Mechanics/FieldResizing/ResizableInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"

namespace Mechanics {

void ResizableInstaller::InstallBindings(Engine::Container& container) {
    for (auto& resizable : _resizables) {
        // An empty slot is skipped with a warning, so the rest still get bound.
        if (!resizable) {
            Engine::Log::Warning("[ResizableInstaller] A listed resizer is missing");
            continue;
        }
        container.BindInstance<ResizableBase, IResizable>(*resizable);
    }
}

}  // namespace Mechanics
