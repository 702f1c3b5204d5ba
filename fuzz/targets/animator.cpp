// An animator file, checked as units need it; a controller that is accepted is also played, so a
// length that passes the check but floods or stalls the frame shows up as a hang.
#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "FuzzSupport.h"
#include "Mechanics/GridObjects/UnitAnimators.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = Fuzz::ParseJson(Fuzz::Bytes(data, size));
    if (!document) return 0;
    auto controller = Engine::AnimatorController::FromJsonChecked(*document, "fuzz", Mechanics::UnitAnimatorNeeds());
    if (!controller) return 0;

    static Engine::Runtime runtime;
    auto& node = runtime.ActiveScene().CreateNode("Unit");
    auto& animator = node.AddComponent<Engine::Animator>(std::move(*controller));
    for (const char* trigger : {"Attack", "Move", "Idle"}) {
        animator.SetTrigger(trigger);
        runtime.StepFrames(2, 0.25);
        animator.ResetTrigger(trigger);
    }
    animator.SetTrigger("Die");
    // The check promises that "Die" leads to the death clip and that the clip ends.
    int frames = 0;
    while (!(animator.GetCurrentStateInfo().IsTag("Unit_Die") && animator.GetCurrentStateInfo().NormalizedTime >= 1.0f)) {
        if (++frames > 600) __builtin_trap();
        runtime.Step(0.25);
    }
    Engine::Destroy(node);
    runtime.Step(0.0);
    return 0;
}
