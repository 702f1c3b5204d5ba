#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/PointerEvents.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform;

enum class ScrollMovement {
    Unrestricted,  // the content may leave the viewport
    Elastic,       // it may be pulled past the edges and springs back
    Clamped,       // it stays inside
};

// A viewport that shows part of a larger content rectangle, moved by dragging. After a drag the
// content glides on (Inertia) and slows down by DecelerationRate per second; an Elastic content
// pulled past an edge springs back within about Elasticity seconds. Runs on unscaled time, so
// it scrolls while the game is paused.
//
// Content must be a child of the viewport (Viewport unset: this node's rectangle). Normalized
// positions are 0..1 of the scrollable room: horizontally 0 shows the left edge, vertically 1
// shows the top edge and 0 the bottom edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;

    // Raised with NormalizedPosition() whenever the content moved during a frame.
    EventSource<glm::vec2> OnValueChanged;

    // Canvas units of the content per second.
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return _dragging; }

    glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnInitializePotentialDrag(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 Min{0.0f};
        glm::vec2 Max{0.0f};
        glm::vec2 Size() const { return Max - Min; }
    };

    RectTransform& ViewRect() const;
    // In the viewport's local space.
    Bounds ViewBounds() const;
    // The content's bounds, grown to the viewport's size about its pivot when it is smaller.
    Bounds ContentBounds() const;
    // The shift (viewport units) that brings the content, moved by delta, back inside.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // Viewport units to units of the content's parent.
    glm::vec2 ViewToContent() const;
    void SetContentPosition(glm::vec2 anchored);
    void SetNormalized(int axis, float value);

    glm::vec2 _velocity{0.0f};
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    bool _dragging = false;
};

}  // namespace Engine
