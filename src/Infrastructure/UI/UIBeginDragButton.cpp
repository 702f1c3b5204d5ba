/*
 * Passes on a drag's start, OnDragBegin first and the hook second; a missing button blocks
 * nothing.
 */
#include "Infrastructure/UI/UIBeginDragButton.h"

namespace Infrastructure {

void UIBeginDragButton::OnBeginDrag(const Engine::PointerEventData&) {
    if (Engine::Button* engineButton = button.Get(); engineButton && !engineButton->IsInteractable()) return;
    OnDragBegin.Raise();
    OnBeginDrag();
}

}  // namespace Infrastructure
