#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"

#include <cstdint>
#include <vector>

namespace Mechanics {

// Turns a horizontal scroll view into pages: a drag ends snapped to the item nearest the middle,
// the middle item is enlarged and its page dot lit. Without items it does nothing; a content no
// wider than its viewport cannot scroll, so every page sits at position 0.
class CarouselSwipeController final : public Engine::Component,
                                      public Engine::IBeginDragHandler,
                                      public Engine::IDragHandler,
                                      public Engine::IEndDragHandler {
public:
    // Set by the template.
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    std::vector<Engine::Ref<Engine::RectTransform>> items;
    float snapDuration = 0.25f;
    float scaleFocused = 1.0f;
    float scaleUnfocused = 0.8f;
    Engine::Ref<Engine::ToggleGroup> toggleGroup;
    std::vector<Engine::Ref<Engine::Toggle>> toggles;

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
    void OnScroll(glm::vec2 position);

    void UpdateScaling();
    void SnapToClosestItem();
    float CalculateNormalizedPosition(int index) const;
    void UpdateToggleGroup();

    int CurrentIndex() const { return _currentIndex; }
    // Raised with the page a drag came to rest on, when the snap starts.
    Engine::OwnedEvent<CarouselSwipeController, int> OnSnapped;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::RectTransform* ViewportRect() const;

    int _currentIndex = 0;
    bool _isDragging = false;
    Engine::ScopedConnection _scrollSubscription;
    Engine::Tween _snap;
};

}  // namespace Mechanics
