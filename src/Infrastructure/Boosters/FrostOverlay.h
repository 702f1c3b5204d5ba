#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <functional>

namespace Engine {
class CanvasGroup;
class SceneNode;
}  // namespace Engine

namespace Infrastructure {

// Frost over the board while a freeze holds: icy edges and a cold tint on the gameplay screen,
// under its buttons and never in the way of a touch. It fades in on Show and out once the hold
// ends; leaving the screen removes it at once.
class FrostOverlay : public Engine::Component {
public:
    static constexpr float FadeSeconds = 0.35f;

    // Set by Build.
    Engine::Ref<Engine::CanvasGroup> Group;

    // Shows the frost until `isHeld` answers false.
    void Show(std::function<bool()> isHeld);
    void HideNow();
    bool IsShown() const { return static_cast<bool>(_isHeld); }
    float Alpha() const;

    // Adds the (hidden) frost as the first child of `parent`, so everything else draws over it.
    static FrostOverlay& Build(Engine::SceneNode& parent);

protected:
    void Update() override;
    void OnDisable() override { HideNow(); }

private:
    std::function<bool()> _isHeld;
};

}  // namespace Infrastructure
