#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"

namespace Infrastructure {

GlobalStateMachine::GlobalStateMachine() {
    OnChange.Add([this](IExitableState* state) {
        if (state) {
            const std::string_view name = NameOf(state);
            Engine::Log::Info("[GlobalStateMachine] Entered {0}", name.empty() ? Engine::SimpleTypeName(typeid(*state)) : std::string(name));
        } else {
            Engine::Log::Info("[GlobalStateMachine] Entered no state");
        }
    });
}

}  // namespace Infrastructure
