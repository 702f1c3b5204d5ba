#include "Infrastructure/StateMachines/GlobalStateMachine.h"

#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"

namespace Infrastructure {

GlobalStateMachine::GlobalStateMachine() {
    OnChange.Add([](IExitableState* state) {
        if (state) {
            Engine::Log::Info("[GlobalStateMachine] Entered {0}", Engine::SimpleTypeName(typeid(*state)));
        } else {
            Engine::Log::Info("[GlobalStateMachine] Entered no state");
        }
    });
}

}  // namespace Infrastructure
