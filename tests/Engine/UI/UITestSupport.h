#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Engine {

inline void PrintTo(const RectF& r, std::ostream* os) { *os << "RectF(" << r.X << ", " << r.Y << ", " << r.W << ", " << r.H << ")"; }

inline ::testing::AssertionResult RectNear(const RectF& actual, const RectF& expected, float tolerance = 0.01f) {
    if (std::abs(actual.X - expected.X) <= tolerance && std::abs(actual.Y - expected.Y) <= tolerance &&
        std::abs(actual.W - expected.W) <= tolerance && std::abs(actual.H - expected.H) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << actual.X << ", " << actual.Y << ", " << actual.W << ", " << actual.H
                                         << ") expected (" << expected.X << ", " << expected.Y << ", " << expected.W << ", " << expected.H
                                         << ")";
}

// Writes every pointer event it gets as "<tag> <event>".
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    EventLog(std::vector<std::string>& lines, std::string tag) : _lines(lines), _tag(std::move(tag)) {}
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    void OnDrag(const PointerEventData&) override { Write("drag"); }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }

private:
    void Write(const char* what) { _lines.push_back(_tag + " " + what); }
    std::vector<std::string>& _lines;
    std::string _tag;
};

// A scene with a portrait canvas (1080 x 1920 reference, letterboxed) on a screen of the
// reference size, and an event system fed by hand.
class UITest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 60.0;

    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasNode.AddComponent<CanvasScaler>();
    EventSystem& events = scene.CreateNode("EventSystem").AddComponent<EventSystem>();

    void SetUp() override { canvas.UpdateLayout(); }

    // A rectangle under parent (the canvas by default).
    RectTransform& Box(const std::string& name, glm::vec2 position, glm::vec2 size, SceneNode* parent = nullptr,
                       glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
        RectTransform& rect = CreateUINode(parent ? *parent : canvasNode, name);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    Image& ImageBox(const std::string& name, glm::vec2 position, glm::vec2 size, SceneNode* parent = nullptr) {
        return Box(name, position, size, parent).Node().AddComponent<Image>();
    }
    // Screen point of a canvas point measured from the canvas centre (the reference screen has
    // the canvas centre at 540, 960).
    static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(540.0f, 960.0f) + fromCentre; }

    // Pointer frames: each feeds the event system, then steps the runtime one frame.
    void Press(glm::vec2 screen, std::int64_t id = 0) { Feed({id, screen, true, false}); }
    void MoveTo(glm::vec2 screen, std::int64_t id = 0) { Feed({id, screen, true, false}); }
    void Release(glm::vec2 screen, std::int64_t id = 0) { Feed({id, screen, false, false}); }
    void Tap(glm::vec2 screen) {
        Press(screen);
        Release(screen);
    }
    // Press at from, move in `steps` even frames to to, release at to.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    void Feed(const PointerState& state) {
        events.ProcessPointer(state);
        runtime.Step(Dt);
    }
};

}  // namespace Engine
