/*
 * Keeps a painted picture in a render target and copies it to the frame, repainting only when the
 * copy is stale. Draw settles the renderer first, then the texture, then its contents, and each
 * step relies on the one before. Only size and key are compared, so whatever else changes the
 * picture must change the key or go through Invalidate.
 */
#include "Engine/Render/CachedDrawing.h"

namespace Engine {

bool CachedDrawing::SameRenderer(const IRenderer& renderer) const {
    // A renderer made where a dead one was is another renderer: its token is new.
    return _renderer == &renderer && !_rendererAlive.expired();
}

void CachedDrawing::Release() {
    if (_texture.IsValid() && _renderer && !_rendererAlive.expired()) _renderer->DestroyTexture(_texture);
    _texture = {};
    _renderer = nullptr;
    _rendererAlive.reset();
    _painted = false;
    _direct = false;
}

void CachedDrawing::Draw(IRenderer& renderer, glm::ivec2 size, std::uint64_t key, const Paint& paint, glm::vec2 topLeft, BlendMode blend) {
    if (size.x <= 0 || size.y <= 0 || !paint) return;
    if (!SameRenderer(renderer)) {
        Release();
        // Set after Release, which clears both fields.
        _renderer = &renderer;
        _rendererAlive = renderer.Lifetime();
    }
    if (_direct) return paint(renderer, topLeft);
    if (_texture.IsValid() && _size != size) {
        renderer.DestroyTexture(_texture);
        _texture = {};
    }
    if (!_texture.IsValid()) {
        _texture = renderer.CreateRenderTarget(size.x, size.y);
        _size = size;
        _painted = false;
        if (!_texture.IsValid()) {
            _direct = true;
            return paint(renderer, topLeft);
        }
    }
    if (!_painted || _key != key || _generation != renderer.TargetGeneration()) {
        // On failure _painted is left alone, so the next Draw tries the target again.
        if (!renderer.BeginTarget(_texture, Rgba::Transparent)) return paint(renderer, topLeft);
        // The target has its own origin. A 200x100 picture for (30, 40) is painted at (0, 0) and
        // then copied to the rectangle 30, 40, 200, 100.
        paint(renderer, {0.0f, 0.0f});
        renderer.EndTarget();
        _painted = true;
        _key = key;
        _generation = renderer.TargetGeneration();
        ++_paintCount;
    }
    renderer.DrawTexture(_texture, {topLeft.x, topLeft.y, static_cast<float>(size.x), static_cast<float>(size.y)}, Rgba::White, 0, blend);
}

}  // namespace Engine
