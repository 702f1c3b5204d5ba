/*
 * Paints a picture only once two successive calls bring the same key.
 */
#include "Engine/UI/CachedLayer.h"

namespace Engine {

bool StableDrawing::Draw(IRenderer& renderer, glm::ivec2 size, std::uint64_t key, const CachedDrawing::Paint& paint, glm::vec2 topLeft,
                         BlendMode blend) {
    const bool held = _seen && key == _lastKey;
    _lastKey = key;
    _seen = true;
    // Keys A, A, B, A give false, true, false, true: the shown key returns without waiting.
    if (!(_shown && key == _shownKey) && !held) return false;
    _picture.Draw(renderer, size, key, paint, topLeft, blend);
    _shownKey = key;
    _shown = true;
    return true;
}

}  // namespace Engine
