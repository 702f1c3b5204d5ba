#pragma once
#include "Engine/Render/CachedDrawing.h"
#include "Engine/Scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Engine {

class SceneNode;

// A CachedDrawing for pictures of the interface, which change now and then: a new picture is
// painted only once its key held for two frames running. While the key changes every frame (a
// scroll, a tween) Draw refuses and the caller draws straight, so a busy picture costs no more
// than drawing it without a cache.
class StableDrawing {
public:
    // Shows the picture of the key (painted first when the key held since the last frame); false,
    // with nothing drawn, when the caller must draw straight this frame.
    bool Draw(IRenderer& renderer, glm::ivec2 size, std::uint64_t key, const CachedDrawing::Paint& paint, glm::vec2 topLeft,
              BlendMode blend = BlendMode::Normal);
    void Release() {
        _picture.Release();
        _shown = false;
    }

    // How often a picture was painted.
    int PaintCount() const { return _picture.PaintCount(); }

private:
    CachedDrawing _picture;
    std::uint64_t _shownKey = 0;
    std::uint64_t _lastKey = 0;
    bool _shown = false;
    bool _seen = false;
};

// A clipped branch (a RectMask's children, such as a scrolling list) keyed apart from the rest of
// the interface: while only it changes, only its clip is drawn again.
struct ClippedBranch {
    const SceneNode* Node = nullptr;
    std::uint64_t Key = 0;
    RectF Clip{};  // output pixels
};

// What the last frame of the whole interface left on the output.
struct KeptFrame {
    static constexpr std::size_t MaxBranches = 4;

    const IRenderer* Renderer = nullptr;
    std::uint64_t Frame = 0;    // the renderer's frame number
    std::uint64_t Key = 0;      // the whole interface's
    bool Whole = false;         // shown whole (not drawn straight): a frame with the same key may keep it
    std::optional<RectF> Live;  // where live branches were drawn over it
    std::uint64_t RestKey = 0;  // all but the clipped branches
    std::array<ClippedBranch, MaxBranches> Branches{};
    std::size_t BranchCount = 0;
};

// Keeps its node's branch (its own graphics and everything below) as one picture, shown from
// there while nothing in it changes. For branches that cost many pixels and rarely change, such
// as a backdrop of several screen-wide shapes. Live branches inside it are drawn over the picture.
class CachedLayer : public Component {
public:
    // The branch covers all of its bounds: the picture is copied without blending (far cheaper
    // for a software renderer).
    bool Opaque = false;
    StableDrawing Picture;
};

// A component whose branch changes from frame to frame (a pulse) while IsLive: the pictures
// around it (cached layers, the whole interface held still) leave that branch out and draw it
// over themselves each frame. Only for parts that nothing drawn later in the same picture covers.
class ILiveDrawing {
public:
    virtual ~ILiveDrawing() = default;
    virtual bool IsLive() const = 0;
};

}  // namespace Engine
