/*
 * Gives a recycled flying sprite its look and sounds: Init makes it opaque and shows its toggled
 * objects, Deinit hides them again, and both reach the alpha through Group.
 */
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"

#include "Engine/Scene/SceneNode.h"

namespace Infrastructure {

Engine::CanvasGroup& UIFlyElement::Group() {
    if (!_canvasGroup) {
        // A group already on the node is reused, so one is added only when none exists.
        Engine::CanvasGroup* group = Node().GetComponent<Engine::CanvasGroup>();
        _canvasGroup = group ? *group : Node().AddComponent<Engine::CanvasGroup>();
    }
    return *_canvasGroup;
}

void UIFlyElement::Play(SoundId id) {
    if (_soundService && id != SoundId::Empty) _soundService->Play(id);
}

void UIFlyElement::Init(std::optional<glm::vec3> position) {
    Play(soundOnAppear);
    Group().Alpha = 1.0f;
    // Without a position the node stays where it is.
    if (position) Node().SetPosition(*position);
    for (auto& object : objectsToToggle)
        if (object) object->SetActive(true);
}

void UIFlyElement::DieEffect() { Play(soundOnDispose); }

void UIFlyElement::Deinit() {
    for (auto& object : objectsToToggle)
        if (object) object->SetActive(false);
    Group().Alpha = 0.0f;
}

}  // namespace Infrastructure
