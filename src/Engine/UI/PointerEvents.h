#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneNode.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// What a pointer is doing, handed to every pointer handler. Positions are screen pixels.
struct PointerEventData {
    std::int64_t PointerId = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};          // movement since the previous frame
    glm::vec2 PressPosition{0.0f};  // where the current press began
    Ref<SceneNode> PointerEnter;    // the node under the pointer (the topmost raycast hit)
    Ref<SceneNode> PointerPress;    // the node that took the press
    Ref<SceneNode> PointerDrag;     // the node that takes the drag
    bool Dragging = false;
    bool EligibleForClick = false;
};

// Any component may take pointer events by implementing these. An event goes to the nearest node
// at or above the hit that has a handler for it, and there to every active handler on that node.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Released over the node that took the press, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Sent on press to the node that would take a drag (a scroll view stops its glide here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Selection (keyboard focus): a click selects a node; a press elsewhere deselects it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace UIEvents {

// Whether a node has an active and enabled component implementing H.
template <class H>
bool HasHandler(const SceneNode* node) {
    if (!node || node->IsDestroyed() || !node->ActiveInHierarchy()) return false;
    for (auto& c : node->Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest node at or above `from` with an active and enabled component implementing H.
template <class H>
SceneNode* FindHandler(SceneNode* from) {
    for (SceneNode* n = from; n; n = n->Parent())
        if (HasHandler<H>(n)) return n;
    return nullptr;
}

// Calls f on every active and enabled H of a node (the node's list as it was before the call).
// Returns whether any handler was called.
template <class H, class F>
bool Execute(SceneNode* node, F&& f) {
    if (!node || node->IsDestroyed()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : node->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        f(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

}  // namespace UIEvents

}  // namespace Engine
