/*
 * Registers the board's generator and field with the container; a generator that no longer exists
 * is logged and left unbound, while GridField is bound regardless.
 */
#include "Mechanics/Grid/GridFieldInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Mechanics/Grid/GridField.h"

namespace Mechanics {

void GridFieldInstaller::InstallBindings(Engine::Container& container) {
    if (_fieldGenerator)
        container.BindInstance<FieldGenerator>(*_fieldGenerator);
    else
        Engine::Log::Error("[GridFieldInstaller] The field generator is missing");
    container.Bind<GridField>();
}

}  // namespace Mechanics
