/*
 * Supplies the animator controller for units: one loaded by name and checked against the needs
 * listed here, or else one built in code.
 */
#include "Mechanics/GridObjects/UnitAnimators.h"

#include "Engine/Core/Log.h"

#include <array>

namespace Mechanics {

std::span<const Engine::AnimatorNeed> UnitAnimatorNeeds() {
    // Static, because the returned span only points at the array.
    static const std::array<Engine::AnimatorNeed, 1> needs{{{"Die", "Unit_Die"}}};
    return needs;
}

Engine::AnimatorController DefaultUnitAnimator(std::string name) {
    Engine::AnimatorController controller;
    controller.Name = std::move(name);
    controller.Entry = "Idle";
    controller.States = {
        {"Idle", "", 1.0f, true},
        {"Attack", "Unit_Attack", 0.35f, false, "Idle"},
        {"Move", "Unit_Move", 0.4f, true},
        {"Die", "Unit_Die", 0.4f},
    };
    // Every trigger from each living state; the death clip is never left.
    for (const char* from : {"Idle", "Attack", "Move"}) {
        // Each state's name doubles as its trigger, which is how SetTrigger("Die") in
        // GridObjectBase reaches the death clip. Three states by four triggers make 12
        // transitions, a state to itself included.
        for (const char* to : {"Attack", "Move", "Idle", "Die"}) controller.Transitions.push_back({from, to, to});
    }
    return controller;
}

Engine::AnimatorController LoadUnitAnimator(std::string_view name) {
    if (auto loaded = Engine::AnimatorController::Load(name, UnitAnimatorNeeds())) return std::move(*loaded);
    Engine::Log::Warning("Animator '{0}': using the built-in unit animator", name);
    return DefaultUnitAnimator(std::string(name));
}

}  // namespace Mechanics
