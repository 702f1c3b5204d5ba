/*
 * Turns each frame's touches or mouse position into calls on widget handlers. Tick runs as a
 * runtime stage callback and gives the input to ProcessInput, which lets one pointer drive through
 * ProcessPointer and sends other touches to Track. Both lay out the canvases before hit testing
 * and update a record in _pointers that lives between frames. ProcessPointer settles hover first,
 * then compares the new state with the stored Pressed to choose Press, Move or Release. Records
 * not seen during a frame are ended and erased by Forget.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Input/Input.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Mask.h"

#include <algorithm>

namespace Engine {

namespace {

// Graphics below a node, in the order they draw (parents before children, earlier siblings first).
void CollectGraphics(SceneNode& node, std::vector<Graphic*>& out) {
    // An inactive or destroyed node cuts off its whole subtree, so nothing below it can be hit.
    if (node.IsDestroyed() || !node.ActiveInHierarchy()) return;
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed()) out.push_back(g);
    for (auto& child : node.Children()) CollectGraphics(*child, out);
}

// Enabled masks on the node and its ancestors all have to contain the point, so nested masks
// intersect: a point inside an inner mask but outside an outer one is rejected.
bool MasksAllow(const SceneNode& node, glm::vec2 point) {
    for (const SceneNode* n = &node; n; n = n->Parent())
        if (auto* mask = n->GetComponent<RectMask>(); mask && mask->Enabled() && !mask->ContainsScreenPoint(point)) return false;
    return true;
}

// One of the three drag interfaces is enough, so a node that only handles the end of a drag still
// becomes the drag target.
SceneNode* FindDragHandler(SceneNode* hit) {
    for (SceneNode* n = hit; n; n = n->Parent()) {
        if (UIEvents::HasHandler<IBeginDragHandler>(n) || UIEvents::HasHandler<IDragHandler>(n) || UIEvents::HasHandler<IEndDragHandler>(n))
            return n;
    }
    return nullptr;
}

bool Contains(const std::vector<Ref<SceneNode>>& list, const SceneNode* node) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<SceneNode>& r) { return r.Get() == node; });
}

}  // namespace

void EventSystem::OnEnable() {
    if (_registered || !Runtime::HasCurrent()) return;
    // The callback captures this, so it must be removed before the component goes away;
    // _registered keeps a second enable from adding another one.
    _callbackId = Runtime::Current().AddStageCallback(FrameStage::UiEvents, [this] { Tick(); });
    _registered = true;
}

void EventSystem::OnDisable() {
    if (_registered && Runtime::HasCurrent()) Runtime::Current().RemoveStageCallback(_callbackId);
    // Reset even when no runtime is left, so that a later OnEnable can register again.
    _registered = false;
    // No events while going away: the widgets may be going too.
    _pointers.clear();
}

void EventSystem::Tick() {
    if (Input::HasCurrent()) ProcessInput(Input::Current());
}

EventSystem* EventSystem::Current() {
    if (!Runtime::HasCurrent()) return nullptr;
    Scene* scene = Runtime::Current().Scenes().Active();
    if (!scene) return nullptr;
    for (EventSystem* system : scene->AllComponents<EventSystem>())
        if (system->IsActiveAndEnabled()) return system;
    return nullptr;
}

// Hit tests depend on the current rectangles. This runs for each pointer handled, so three touches
// lay out the canvases three times in a frame.
void EventSystem::LayoutCanvases() const {
    Canvas::RootCanvases(Node().GetScene(), _canvases);
    for (Canvas* canvas : _canvases) canvas->UpdateLayout();
}

namespace {

// The walk up through the masks comes last, so it runs only for graphics whose own area contains
// the point.
bool Hits(Graphic& g, glm::vec2 screenPoint) { return g.IsRaycastable() && g.HitTest(screenPoint) && MasksAllow(g.Node(), screenPoint); }

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    Canvas::RootCanvases(Node().GetScene(), _canvases);
    _drawOrder.clear();
    for (Canvas* canvas : _canvases) CollectGraphics(canvas->Node(), _drawOrder);
    std::vector<Graphic*> hits;
    // _drawOrder runs from bottom to top, so reading it backwards gives the topmost graphic first.
    for (auto it = _drawOrder.rbegin(); it != _drawOrder.rend(); ++it)
        if (Hits(**it, screenPoint)) hits.push_back(*it);
    return hits;
}

// Walks the same order as RaycastAll but stops at the first hit and builds no result list.
Graphic* EventSystem::Raycast(glm::vec2 screenPoint) const {
    Canvas::RootCanvases(Node().GetScene(), _canvases);
    _drawOrder.clear();
    for (Canvas* canvas : _canvases) CollectGraphics(canvas->Node(), _drawOrder);
    for (auto it = _drawOrder.rbegin(); it != _drawOrder.rend(); ++it)
        if (Hits(**it, screenPoint)) return *it;
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& entry) { return entry.second.OverWidget; });
}

bool EventSystem::IsPointerOverWidget(std::int64_t pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.OverWidget;
}

void EventSystem::SetSelected(SceneNode* node) {
    if (_selected.Get() == node) return;
    Ref<SceneNode> previous = _selected;
    // Changed before any handler runs, so OnDeselect already sees the new selection through
    // Selected().
    _selected = node;
    if (previous) UIEvents::Execute<IDeselectHandler>(previous.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself change the selection; a node that has been replaced in the meantime
    // gets no OnSelect.
    if (node && _selected.Get() == node) UIEvents::Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SubmitTextInput(const std::string& utf8) {
    SceneNode* node = _selected.Get();
    if (!node) return;
    if (auto* field = node->GetComponent<InputField>(); field && field->IsActiveAndEnabled()) field->OnTextInput(utf8);
}

void EventSystem::ProcessInput(const Input& input) {
    // Clear the marks here, let ProcessPointer and Track set them, and forget whatever is still
    // unmarked at the end.
    for (auto& [id, p] : _pointers) p.SeenThisFrame = false;
    if (input.TouchCount() > 0) {
        // The finger that drives keeps driving until it lifts; after it only a new press drives,
        // so a finger resting from before never presses a widget it did not press itself.
        int driver = -1;
        for (int i = 0; i < input.TouchCount() && driver < 0; ++i) {
            const auto it = _pointers.find(input.GetTouch(i).FingerId);
            // Pressed still holds the previous frame's state, so a finger that lifts now is chosen
            // once more and its release is delivered.
            if (it != _pointers.end() && it->second.Driven && it->second.Pressed) driver = i;
        }
        for (int i = 0; i < input.TouchCount() && driver < 0; ++i)
            if (input.GetTouch(i).Phase == TouchPhase::Began) driver = i;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            if (i != driver) {
                Track(touch.FingerId, touch.Position);
                continue;
            }
            PointerState state;
            state.PointerId = touch.FingerId;
            state.Position = touch.Position;
            // Any other phase leaves Pressed false, which ProcessPointer treats as a release if
            // the pointer was held.
            state.Pressed = touch.Phase == TouchPhase::Began || touch.Phase == TouchPhase::Moved || touch.Phase == TouchPhase::Stationary;
            state.Canceled = touch.Phase == TouchPhase::Canceled;
            ProcessPointer(state);
        }
    } else {
        // A mouse that has moved hovers (on a desktop); a mouse never used does not.
        if (input.MousePosition() != _lastMouse) _mouseSeen = true;
        // Pressed is false here, so this call only hovers, or releases a press still stored under
        // the mouse's id.
        if (_mouseSeen) ProcessPointer({Input::MouseFingerId, input.MousePosition(), false, false});
    }
    // Stored on touch frames too, so a position change during a touch does not count later as the
    // mouse having moved.
    _lastMouse = input.MousePosition();

    // Ids are collected first because Forget erases from the map, which would invalidate the
    // iterator of this loop.
    std::vector<std::int64_t> gone;
    for (auto& [id, p] : _pointers)
        if (!p.SeenThisFrame) gone.push_back(id);
    for (auto id : gone) Forget(id);
}

void EventSystem::Track(std::int64_t id, glm::vec2 position) {
    LayoutCanvases();
    Pointer& p = _pointers[id];
    p.SeenThisFrame = true;
    if (p.Driven) {
        // It drove the events until now: end its press quietly as a cancel.
        if (p.Pressed) Release(p, nullptr, true);
        UpdateHover(p, nullptr);
        p.Driven = false;
    }
    // Written after the release above, so those handlers still receive the last position at which
    // the pointer drove.
    p.Data.PointerId = id;
    p.Data.Position = position;
    p.OverWidget = Raycast(position) != nullptr;
}

void EventSystem::Forget(std::int64_t id) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    Pointer& p = it->second;
    // A pointer that was only tracked has sent no events, so it needs no closing ones.
    if (p.Driven) {
        if (p.Pressed) Release(p, nullptr, true);
        UpdateHover(p, nullptr);
    }
    _pointers.erase(id);
}

void EventSystem::ProcessPointer(const PointerState& state) {
    LayoutCanvases();
    auto [it, isNew] = _pointers.try_emplace(state.PointerId);
    Pointer& p = it->second;
    p.SeenThisFrame = true;
    p.Driven = true;
    PointerEventData& data = p.Data;
    data.PointerId = state.PointerId;
    // Must be computed before Position is overwritten. Moving from (100, 200) to (104, 200) gives
    // (4, 0); a new pointer has no earlier position and gets zero.
    data.Delta = isNew ? glm::vec2(0.0f) : state.Position - data.Position;
    data.Position = state.Position;

    Graphic* graphic = Raycast(state.Position);
    SceneNode* hit = graphic ? &graphic->Node() : nullptr;
    p.OverWidget = hit != nullptr;
    data.PointerEnter = hit;
    // Hover is settled before the press, so a finger that lands on a widget sends enter before
    // pointer down.
    UpdateHover(p, hit);

    // A cancel wins over Pressed. When the pointer is neither down now nor was before, only hover
    // changes.
    const bool down = state.Pressed && !state.Canceled;
    if (down && !p.Pressed)
        Press(p, hit);
    else if (down)
        Move(p);
    else if (p.Pressed)
        Release(p, hit, state.Canceled);
}

// The hovered list is the hit and its ancestors, every one alive.
static bool SameChain(const std::vector<Ref<SceneNode>>& list, SceneNode* hit) {
    std::size_t i = 0;
    for (SceneNode* n = hit; n; n = n->Parent(), ++i)
        if (i >= list.size() || list[i].Get() != n) return false;
    // Catches a list longer than the new chain; with no hit, only an empty list matches.
    return i == list.size();
}

void EventSystem::UpdateHover(Pointer& p, SceneNode* hit) {
    // Still over the same chain: nobody enters or leaves.
    if (SameChain(p.Hovered, hit)) return;
    std::vector<Ref<SceneNode>> chain;
    for (SceneNode* n = hit; n; n = n->Parent()) chain.emplace_back(n);
    // The old list is moved aside and the new one stored before handlers run. Going from one
    // button to its sibling on the same panel sends exit to the first and enter to the second,
    // while the panel, present in both chains, gets neither.
    const std::vector<Ref<SceneNode>> previous = std::move(p.Hovered);
    p.Hovered = chain;
    for (const auto& old : previous)
        if (old && !Contains(chain, old.Get()))
            UIEvents::Execute<IPointerExitHandler>(old.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p.Data); });
    for (const auto& now : chain)
        if (now && !Contains(previous, now.Get()))
            UIEvents::Execute<IPointerEnterHandler>(now.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.Data); });
}

void EventSystem::Press(Pointer& p, SceneNode* hit) {
    PointerEventData& data = p.Data;
    data.PressPosition = data.Position;
    data.Delta = glm::vec2(0.0f);
    data.Dragging = false;
    data.EligibleForClick = true;

    // Pressing a child of the selected node keeps the selection, because the search goes upwards
    // from the hit.
    if (_selected && _selected.Get() != UIEvents::FindHandler<ISelectHandler>(hit)) SetSelected(nullptr);

    SceneNode* down = UIEvents::FindHandler<IPointerDownHandler>(hit);
    p.ClickTarget = UIEvents::FindHandler<IPointerClickHandler>(hit);
    // Without a down handler the click handler owns the press, so Move can still tell whether the
    // drag belongs to another node.
    data.PointerPress = down ? down : p.ClickTarget.Get();
    data.PointerDrag = FindDragHandler(hit);
    p.Pressed = true;

    UIEvents::Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    UIEvents::Execute<IInitializePotentialDragHandler>(data.PointerDrag.Get(),
                                                       [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& data = p.Data;
    // Measured from the press point, not per frame. With a threshold of 10, an offset of (6, 8)
    // has length exactly 10 and does not start a drag, while (6, 9) does. Without a drag handler
    // the press stays eligible for a click however far it moves.
    if (!data.Dragging && data.PointerDrag && glm::length(data.Position - data.PressPosition) > DragThreshold) {
        data.Dragging = true;
        data.EligibleForClick = false;
        UIEvents::Execute<IBeginDragHandler>(data.PointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag belongs to another node (a scroll view around a button): the press ends here.
        if (data.PointerPress && data.PointerPress.Get() != data.PointerDrag.Get()) {
            // Cleared before the handler runs, so Release will not send a second pointer up to
            // this node.
            Ref<SceneNode> press = data.PointerPress;
            data.PointerPress = nullptr;
            UIEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        // The frame that begins a drag also sends its first drag event.
        UIEvents::Execute<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    if (data.Dragging && data.Delta != glm::vec2(0.0f))
        UIEvents::Execute<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, SceneNode* hit, bool canceled) {
    PointerEventData& data = p.Data;
    // Copies keep the targets fixed while the handlers below run.
    const Ref<SceneNode> press = data.PointerPress;
    const Ref<SceneNode> drag = data.PointerDrag;
    const Ref<SceneNode> clickTarget = p.ClickTarget;
    // The release must lead to the same click handler as the press. Sliding off and back still
    // clicks; Track and Forget pass no hit and a cancel, so they never do.
    const bool click =
        !canceled && data.EligibleForClick && clickTarget && UIEvents::FindHandler<IPointerClickHandler>(hit) == clickTarget.Get();
    p.Pressed = false;

    if (data.Dragging) UIEvents::Execute<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    UIEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click) UIEvents::Execute<IPointerClickHandler>(clickTarget.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });

    // Reset only after the handlers, which can still read Dragging and the press and drag targets.
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
    p.ClickTarget = nullptr;
}

}  // namespace Engine
