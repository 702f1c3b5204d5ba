#pragma once
#include "Engine/Render/SdlRenderer.h"

#include <memory>

namespace Engine {

// SDL's software renderer drawing into an RGBA image in memory: no display needed (it runs with
// SDL_VIDEODRIVER=dummy), and its pixels can be read back by tests and screenshot tools.
class HeadlessRenderer final : public SdlRenderer {
public:
    using SdlRenderer::SdlRenderer;

    // The pixel of the frame drawn so far; transparent black (and a warning) outside the image.
    Rgba ReadPixel(int x, int y);
};

// nullptr (logged) for a size outside 1..16384 or when SDL cannot make the renderer.
std::unique_ptr<HeadlessRenderer> MakeHeadlessRenderer(int width, int height, const RendererSettings& settings = {});

}  // namespace Engine
