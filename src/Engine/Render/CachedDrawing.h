#pragma once
#include "Engine/Render/IRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

// A costly drawing that rarely changes (a backdrop), painted once into a render target and shown
// from there every frame. It is painted again when its size or key changes, when it is shown
// through another renderer, or when that renderer lost its targets. A renderer without render
// targets gets the drawing painted straight onto the frame every time.
class CachedDrawing {
public:
    // Draws the picture with its top-left corner at origin (pixels of whatever it draws into).
    using Paint = std::function<void(IRenderer& renderer, glm::vec2 origin)>;

    CachedDrawing() = default;
    ~CachedDrawing() { Release(); }
    CachedDrawing(const CachedDrawing&) = delete;
    CachedDrawing& operator=(const CachedDrawing&) = delete;

    // Shows the picture of size pixels with its top-left corner at topLeft, painting it first when
    // needed. A picture that covers all of its size can be shown with BlendMode::Opaque, far cheaper
    // for a software renderer.
    void Draw(IRenderer& renderer, glm::ivec2 size, std::uint64_t key, const Paint& paint, glm::vec2 topLeft,
              BlendMode blend = BlendMode::Normal);
    // The next Draw paints again.
    void Invalidate() { _painted = false; }
    // Frees the texture now (the next Draw makes a new one).
    void Release();

    // How often the picture was painted into its texture.
    int PaintCount() const { return _paintCount; }
    bool IsCached() const { return _texture.IsValid(); }

private:
    bool SameRenderer(const IRenderer& renderer) const;

    IRenderer* _renderer = nullptr;
    std::weak_ptr<const void> _rendererAlive;
    TextureId _texture;
    glm::ivec2 _size{0, 0};
    std::uint64_t _key = 0;
    std::uint64_t _generation = 0;
    bool _painted = false;
    // The renderer refused a target: paint straight through rather than ask every frame.
    bool _direct = false;
    int _paintCount = 0;
};

}  // namespace Engine
