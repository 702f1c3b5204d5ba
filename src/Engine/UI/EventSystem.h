#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/UI/PointerEvents.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class Input;

// One pointer as seen in one frame.
struct PointerState {
    std::int64_t PointerId = 0;
    glm::vec2 Position{0.0f};  // screen pixels
    bool Pressed = false;      // held down this frame
    bool Canceled = false;     // the press was called off: it ends without a click
};

// Turns pointers into widget events, once per frame in the UI-events stage.
//
// One finger of the input drives the events from its press to its lift (the mouse while no finger
// touches); the other touches are only tracked for IsPointerOverWidget, and once the driving finger
// lifts only a finger's own press drives again. Widgets are hit topmost first: canvases by
// sort order, inside a canvas later nodes in scene order (they draw on top). Per pointer:
//   press:   pointer down to the nearest down handler at or above the hit; the nearest drag
//            handler is told that a drag may start;
//   moving more than DragThreshold pixels from the press: begin drag to the nearest drag handler
//            (a press handler elsewhere gets its pointer up now and no click), then drag while
//            the pointer moves;
//   release: end drag (after a drag), pointer up to the press handler, and a click when the
//            pointer is over the click handler that the press found and no drag began.
// A press also moves the selection (keyboard focus) away from a node the press is not on.
class EventSystem : public Component {
public:
    float DragThreshold = 10.0f;

    // Handles one frame of one pointer (tests feed these directly).
    void ProcessPointer(const PointerState& state);
    // One frame of the input: the driving finger (or the mouse) drives, the rest is tracked.
    void ProcessInput(const Input& input);

    // Whether any tracked pointer is over a widget that takes pointers.
    bool IsPointerOverUI() const;
    bool IsPointerOverWidget(std::int64_t pointerId) const;

    // Raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
    Graphic* Raycast(glm::vec2 screenPoint) const;

    // The selected node (a focused text field); selecting deselects the previous one.
    SceneNode* Selected() const { return _selected.Get(); }
    void SetSelected(SceneNode* node);

    // Text typed on the keyboard, for the selected node's text field.
    void SubmitTextInput(const std::string& utf8);

    // The enabled event system of the running runtime's active scene; nullptr when none.
    static EventSystem* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData Data;
        bool Pressed = false;
        bool Driven = false;  // sends events (not only tracked)
        bool OverWidget = false;
        bool SeenThisFrame = false;
        Ref<SceneNode> ClickTarget;
        std::vector<Ref<SceneNode>> Hovered;  // the hit and its ancestors
    };

    void LayoutCanvases() const;
    void Track(std::int64_t id, glm::vec2 position);
    void UpdateHover(Pointer& p, SceneNode* hit);
    void Press(Pointer& p, SceneNode* hit);
    void Move(Pointer& p);
    void Release(Pointer& p, SceneNode* hit, bool canceled);
    void Forget(std::int64_t id);
    void Tick();

    // Kept between frames so that a frame's hit tests allocate nothing.
    mutable std::pmr::vector<Canvas*> _canvases;
    mutable std::vector<Graphic*> _drawOrder;
    std::map<std::int64_t, Pointer> _pointers;
    Ref<SceneNode> _selected;
    std::uint64_t _callbackId = 0;
    bool _registered = false;
    bool _mouseSeen = false;
    glm::vec2 _lastMouse{0.0f};
};

}  // namespace Engine
