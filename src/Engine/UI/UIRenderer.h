#pragma once
#include "Engine/Render/RenderTypes.h"

#include <optional>

namespace Engine {

class Canvas;
class IRenderer;
class Scene;

// Draws the user interface through a renderer, after the world. Every active root canvas of the
// scene is laid out on the renderer's output and drawn, lowest sort order first; inside a canvas
// nodes draw in scene order (parents before children, later siblings over earlier ones), with
// canvas-group opacity, rectangle masks as clips and press punches of buttons applied. Canvases
// that keep the reference shape leave bars on the other sides, filled with the bar colour.
class UIRenderer {
public:
    // aloneOnFrame: nothing else was drawn in this frame (the world was hidden under an opaque
    // rectangle of the interface), so pictures may stand for what holds still: the whole interface
    // (on the lowest root canvas, live branches drawn over it) and what lies beneath the topmost
    // modal backdrop (see ModalBackdrop). Cached layers keep their pictures on any frame.
    static void Draw(IRenderer& renderer, const Scene& scene, const std::optional<Rgba>& barColour = Rgba::Black,
                     bool aloneOnFrame = false);
    static void DrawCanvas(IRenderer& renderer, Canvas& canvas);
    // True when an opaque plain rectangle of the interface covers the whole output, so that nothing
    // drawn before the interface can be seen. Lays the canvases out for the output first.
    static bool CoversOutput(IRenderer& renderer, const Scene& scene);
};

}  // namespace Engine
