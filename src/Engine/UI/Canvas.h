#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/CachedLayer.h"

#include <glm/glm.hpp>

#include <memory_resource>
#include <vector>

namespace Engine {

class Scene;
class RectTransform;

// Scales a canvas with the screen: canvas units are chosen so that the reference resolution
// fits the screen, keeping its width (match 0), its height (match 1) or a blend of both. With
// Letterbox the canvas keeps the reference shape and is centred on the screen, with bars on the
// other sides.
class CanvasScaler : public Component {
public:
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;
    bool Letterbox = true;
};

// The root of a screen-space user interface drawn over everything else. The canvas node is
// placed on the screen each layout: its world position is the centre of the area it covers,
// its scale turns canvas units into screen pixels. Canvases with a higher SortOrder draw on top
// of (and take pointers before) lower ones; equal orders keep the scene order.
class Canvas : public Component {
public:
    int SortOrder = 0;
    // Kept by the UI renderer on the lowest root canvas: the whole interface while it holds still,
    // and what the last frame drawn from it left on the output.
    StableDrawing Picture;
    KeptFrame LastFrame;

    // The screen the canvas lays itself out on (logical pixels). The UI renderer sets it from its
    // output every frame; until then it is the reference resolution.
    glm::vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::vec2 pixels);

    // Screen pixels per canvas unit.
    float ScaleFactor() const { return _scaleFactor; }
    // The screen area the canvas covers, in pixels.
    RectF Viewport() const { return _viewport; }
    // The canvas size in canvas units.
    glm::vec2 Size() const;

    // Places the canvas on the screen and lays out every rectangle below it.
    void UpdateLayout();

    RectTransform& Rect();
    // A canvas with no canvas above it.
    bool IsRootCanvas() const;

    // Root canvases of a scene that are active and enabled, bottom first (draw order).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    // The same into out (cleared first): for callers each frame, with a buffer they keep.
    static void RootCanvases(const Scene& scene, std::pmr::vector<Canvas*>& out);
    // The nearest canvas at or above a node.
    static Canvas* Of(const SceneNode& node);

private:
    glm::vec2 _screenSize{1080.0f, 1920.0f};
    float _scaleFactor = 1.0f;
    RectF _viewport{0, 0, 1080.0f, 1920.0f};
};

}  // namespace Engine
