/*
 * Keeps the scale of the items, the snap and the page dots in step with a scroll view. While a
 * drag runs, scales follow the distance of each item from the viewport's middle; when it ends, the
 * nearest item becomes _currentIndex and a tween scrolls to it. The dots and the OnSnapped
 * listeners get that index as the tween starts, not when it arrives.
 */
#include "Mechanics/SwipeCarousel/CarouselSwipeController.h"

#include "Engine/Scene/SceneNode.h"
#include "Engine/Tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mechanics {

void CarouselSwipeController::OnEnable() {
    if (auto* scroll = scrollRect.Get()) _scrollSubscription = scroll->OnValueChanged.Subscribe([this](glm::vec2 p) { OnScroll(p); });
    // Brings scales and dots up to date at once, since no scroll event need come before the first
    // drag.
    UpdateScaling();
    UpdateToggleGroup();
}

void CarouselSwipeController::OnDisable() { _scrollSubscription.Disconnect(); }

void CarouselSwipeController::OnBeginDrag(const Engine::PointerEventData&) { _isDragging = true; }

void CarouselSwipeController::OnDrag(const Engine::PointerEventData&) { UpdateScaling(); }

void CarouselSwipeController::OnEndDrag(const Engine::PointerEventData&) {
    _isDragging = false;
    SnapToClosestItem();
}

void CarouselSwipeController::OnScroll(glm::vec2) {
    // Outside a drag the snap tween refreshes the scales itself through its OnUpdate.
    if (_isDragging) UpdateScaling();
}

Engine::RectTransform* CarouselSwipeController::ViewportRect() const {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return nullptr;
    // An assigned viewport wins; otherwise the scroll view's own rectangle serves as the window.
    if (auto* view = scroll->Viewport.Get()) return view;
    return scroll->Node().GetComponent<Engine::RectTransform>();
}

void CarouselSwipeController::UpdateScaling() {
    Engine::RectTransform* view = ViewportRect();
    if (!view || items.empty()) return;
    const Engine::RectF screen = view->ScreenRect();
    const float half = screen.W * 0.5f;
    // A viewport without width would make the division below meaningless.
    if (half <= 0.0f) return;
    const float centre = screen.X + half;
    for (const auto& item : items) {
        Engine::RectTransform* rect = item.Get();
        if (!rect) continue;
        // With a viewport at X 0 and W 400, half and centre are both 200. An item at x 300 gets t
        // 0.5 and, with the default scales, a scale of 0.9; from 200 away onwards t stays at 1 and
        // the scale at 0.8.
        const float t = std::clamp(std::abs(rect->Node().Position().x - centre) / half, 0.0f, 1.0f);
        const float scale = scaleFocused + t * (scaleUnfocused - scaleFocused);
        rect->Node().SetLocalScale({scale, scale, scale});
    }
}

void CarouselSwipeController::SnapToClosestItem() {
    Engine::RectTransform* view = ViewportRect();
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!view || !scroll || items.empty()) return;
    const Engine::RectF screen = view->ScreenRect();
    const float centre = screen.X + screen.W * 0.5f;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::RectTransform* rect = items[i].Get();
        if (!rect) continue;
        const float distance = std::abs(rect->Node().Position().x - centre);
        if (distance < best) {  // on a tie the earlier item stays
            best = distance;
            _currentIndex = static_cast<int>(i);
        }
    }
    // A snap still running from an earlier drag would fight the new one over the scroll position.
    _snap.Kill();
    // The tween's callbacks run on later frames, so they hold a Ref and test it each time instead
    // of keeping the raw pointer.
    Engine::Ref<Engine::ScrollRect> target = scroll;
    _snap = Engine::Tweens::To([target] { return target ? target->HorizontalNormalizedPosition() : 0.0f; },
                               [target](const float& value) {
                                   if (target) target->SetHorizontalNormalizedPosition(value);
                               },
                               CalculateNormalizedPosition(_currentIndex), snapDuration)
                .SetEase(Engine::Ease::OutCubic)
                .OnUpdate([this] { UpdateScaling(); })
                .SetLink(Node());
    UpdateToggleGroup();
    OnSnapped.Raise(_currentIndex);
}

float CarouselSwipeController::CalculateNormalizedPosition(int index) const {
    Engine::RectTransform* view = ViewportRect();
    Engine::RectTransform* contentRect = content.Get();
    if (!view || !contentRect || index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(index)])
        return 0.0f;
    const float w = view->Size().x;
    const float room = contentRect->Size().x - w;
    if (room <= 0.0f) return 0.0f;  // nothing to scroll
    const float x = items[static_cast<std::size_t>(index)]->AnchoredPosition().x;
    // Puts the item's x in the middle of the window, taking x from the content's left edge. With w
    // 400 and a content 1200 wide, room is 800, and an item at x 600 gives (600 - 200) / 800 =
    // 0.5. The clamp keeps the first and last items from scrolling past the ends.
    return std::clamp((x - w * 0.5f) / room, 0.0f, 1.0f);
}

void CarouselSwipeController::UpdateToggleGroup() {
    // Set without notifying, so lighting a dot does not set off the toggles' own change listeners.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (auto* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _currentIndex);
}

}  // namespace Mechanics
