#include "Infrastructure/PowerUps/PowerUpFlight.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/NodeTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UITweens.h"
#include "Infrastructure/Screens/HUDContainer.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Infrastructure/UI/UIWidgets.h"

namespace Infrastructure {

glm::vec3 PowerUpFlight::DefaultStart() const {
    const Engine::RectF rect = Engine::RectOf(_hud.LayerNode(ScreenLayer::Popup)).ScreenRect();
    return {rect.X + rect.W * 0.5f, rect.Y + rect.H * 0.5f, 0.0f};
}

glm::vec3 PowerUpFlight::DefaultTarget() const {
    if (GameplayScreen* screen = _screenService.GetScreen<GameplayScreen>(false))
        if (UIBeginDragButton* button = screen->StartTowerSpawnButton.Get()) {
            const glm::vec3 at = button->Node().Position();
            return {at.x, at.y, 0.0f};
        }
    return DefaultStart();
}

Engine::Task<> PowerUpFlight::Fly(std::optional<glm::vec3> screenStart, std::optional<glm::vec3> screenTarget) {
    const glm::vec3 start = screenStart ? glm::vec3(screenStart->x, screenStart->y, 0.0f) : DefaultStart();
    const glm::vec3 target = screenTarget ? glm::vec3(screenTarget->x, screenTarget->y, 0.0f) : DefaultTarget();

    // Over the screens, under the popups' dimmers would hide it: the popup layer draws last but one.
    Engine::SceneNode& star = _hud.LayerNode(ScreenLayer::Popup).CreateChild("PowerUpStar");
    Engine::RectTransform& rect = Engine::RectOf(star);
    rect.SetSizeDelta({120.0f, 120.0f});
    Engine::Image& image = star.AddComponent<Engine::Image>();
    image.SetSprite(UIWidgets::StarIcon());
    image.RaycastTarget = false;
    rect.SetAnchoredPosition(UIStyle::AnchoredPositionAt(rect, glm::vec2(start)));
    star.SetLocalScale(glm::vec3(0.0f));
    _soundService.Play(SoundId::PowerUpAppear);

    const Engine::Ref<Engine::SceneNode> alive(star);
    co_await Engine::Tweens::Scale(star, 1.2f, PopDuration).SetEase(Engine::Ease::OutBack).SetLink(star).AwaitCompletion();
    if (!alive) co_return;
    co_await Engine::Tweens::AnchoredPosition(rect, UIStyle::AnchoredPositionAt(rect, glm::vec2(target)), FlightDuration)
        .SetEase(Engine::Ease::InOutSine)
        .SetLink(star)
        .AwaitCompletion();
    if (!alive) co_return;
    _soundService.Play(SoundId::PowerUpApply);
    co_await Engine::Tweens::Scale(star, 0.0f, LandDuration).SetEase(Engine::Ease::InQuad).SetLink(star).AwaitCompletion();
    if (alive) Engine::Destroy(*alive);
}

}  // namespace Infrastructure
