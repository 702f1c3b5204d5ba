#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/World/WorldSprites.h"

#include <string>
#include <vector>

namespace Mechanics {

// The look of a turn effect on its unit: a shape that follows the effect's animator. Hidden while
// the effect is off, it grows in on "Activate", pulses on each turn step and shrinks away on
// "Deactivate".
class TurnEffectLook : public Engine::Component {
public:
    // What shows the effect (an overlay, a badge); each keeps its own size and alpha as the base.
    std::vector<Engine::Ref<Engine::ShapeRenderer>> Shapes;
    Engine::Ref<Engine::Animator> EffectAnimator;

    // The state machine every turn effect plays: Hidden -> Activate -> Active, Active ->
    // OnBeforeTurn / OnAfterTurn -> Active, any -> Deactivate -> Hidden. Each step's state is
    // tagged with its trigger's name.
    static Engine::AnimatorController MakeController(std::string name);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Base {
        glm::vec2 Size;
        float Alpha;
    };
    std::vector<Base> _bases;
};

}  // namespace Mechanics
