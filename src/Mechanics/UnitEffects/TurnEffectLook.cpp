/*
 * Turns the animator's current state into a scale and a flash and applies them to the shapes every
 * frame. MakeController builds the state machine whose state names LateUpdate tests, so the two
 * must change together. The sizes and alphas captured in Awake are the base that each frame
 * multiplies, so scaling does not build up from frame to frame.
 */
#include "Mechanics/UnitEffects/TurnEffectLook.h"

#include <algorithm>
#include <cmath>

namespace Mechanics {

namespace {
constexpr float Pi = 3.14159265f;
}

Engine::AnimatorController TurnEffectLook::MakeController(std::string name) {
    Engine::AnimatorController controller;
    controller.Name = std::move(name);
    controller.Entry = "Hidden";
    // The tags must equal the strings TurnEffectBase waits for.
    controller.States = {
        {"Hidden", "", 1.0f, true},
        {"Activate", "Activate", 0.3f, false, "Active"},
        {"Active", "", 1.2f, true},
        {"OnBeforeTurn", "OnBeforeTurn", 0.3f, false, "Active"},
        {"OnAfterTurn", "OnAfterTurn", 0.2f, false, "Active"},
        {"Deactivate", "Deactivate", 0.25f, false, "Hidden"},
    };
    // Starting from any state lets Deactivate cut into a pulse or an unfinished activation.
    for (const char* trigger : {"Activate", "OnBeforeTurn", "OnAfterTurn", "Deactivate"})
        controller.Transitions.push_back({std::string(Engine::AnimatorTransition::AnyState), trigger, trigger});
    controller.Validate();
    return controller;
}

void TurnEffectLook::Awake() {
    _bases.clear();
    // An empty slot gets a placeholder so that _bases and Shapes keep matching indices.
    for (const auto& shape : Shapes) _bases.push_back(shape ? Base{shape->Size, shape->Colour.A} : Base{{1.0f, 1.0f}, 1.0f});
}

void TurnEffectLook::LateUpdate() {
    if (_bases.size() != Shapes.size()) Awake();
    // Stays 0 without a controller or in the Hidden state, which switches the shapes off below.
    float scale = 0.0f;
    float flash = 0.0f;
    if (EffectAnimator && EffectAnimator->HasController()) {
        const Engine::AnimatorStateInfo state = EffectAnimator->GetCurrentStateInfo();
        const float t = std::clamp(state.NormalizedTime, 0.0f, 1.0f);
        if (state.IsName("Activate")) {
            scale = t;
            flash = 1.0f - t;
        } else if (state.IsName("Active")) {
            // A slow breath so a frozen unit reads as frozen at a glance.
            scale = 1.0f + 0.04f * std::sin(state.NormalizedTime * 2.0f * Pi);
        } else if (state.IsName("OnBeforeTurn") || state.IsName("OnAfterTurn")) {
            // Half a sine wave: at t = 0.5 the scale peaks at 1.2 and the flash at 0.6, and at
            // both ends they are back at 1 and 0.
            scale = 1.0f + 0.2f * std::sin(t * Pi);
            flash = 0.6f * std::sin(t * Pi);
        } else if (state.IsName("Deactivate")) {
            scale = 1.0f - t;
        }
    }
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        Engine::ShapeRenderer* shape = Shapes[i].Get();
        if (!shape) continue;
        shape->SetEnabled(scale > 0.001f);
        shape->Size = _bases[i].Size * scale;
        // Capped so that a pulse enlarges the shape without raising its alpha above the base; at
        // scale 0.25 the alpha is a quarter of it.
        shape->Colour.A = _bases[i].Alpha * std::min(scale, 1.0f);
        shape->Flash = flash;
    }
}

}  // namespace Mechanics
