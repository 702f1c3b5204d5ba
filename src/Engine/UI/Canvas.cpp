/*
 * Fits a canvas to the screen and lists a scene's outermost canvases in sort order. UpdateLayout
 * derives the viewport and scale factor from the screen size and an optional CanvasScaler, then
 * writes them to the node's transform; Size reads the same two values, so it reflects the last
 * layout and not a screen size set since.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Canvas::SetScreenSize(glm::vec2 pixels) {
    // Written as a negated test so that NaN is refused as well. The previous size stays, and
    // UpdateLayout can divide by the height.
    if (!(pixels.x > 0 && pixels.y > 0)) {
        Log::Warning("Canvas '{0}': screen size {1} x {2} ignored", Node().Name(), pixels.x, pixels.y);
        return;
    }
    _screenSize = pixels;
}

// In canvas units: a viewport 1920 pixels wide at a scale factor of 1.5 is 1280 wide.
glm::vec2 Canvas::Size() const { return _viewport.Size() / _scaleFactor; }

RectTransform& Canvas::Rect() { return RectOf(Node()); }

// Any canvas further up counts, with no check whether it is enabled.
bool Canvas::IsRootCanvas() const {
    for (const SceneNode* n = Node().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::Of(const SceneNode& node) { return node.GetComponentInParent<Canvas>(); }

void Canvas::UpdateLayout() {
    _viewport = {0, 0, _screenSize.x, _screenSize.y};
    _scaleFactor = 1.0f;
    if (const auto* scaler = Node().GetComponent<CanvasScaler>()) {
        const glm::vec2 reference = scaler->ReferenceResolution;
        if (reference.x > 0 && reference.y > 0) {
            if (scaler->Letterbox) {
                const float aspect = reference.x / reference.y;
                glm::vec2 size = _screenSize;
                // A screen wider than the reference loses width, otherwise height. With a
                // reference of 800 x 600, a 1920 x 1080 screen gives a 1440 x 1080 viewport
                // starting at x = 240. Both ratios below are then 1.8, so the match value makes no
                // difference.
                if (_screenSize.x / _screenSize.y > aspect)
                    size.x = _screenSize.y * aspect;
                else
                    size.y = _screenSize.x / aspect;
                _viewport = {(_screenSize.x - size.x) * 0.5f, (_screenSize.y - size.y) * 0.5f, size.x, size.y};
            }
            // Blend in log space so that a match of 0.5 treats halving and doubling alike.
            const float match = std::clamp(scaler->MatchWidthOrHeight, 0.0f, 1.0f);
            const float logWidth = std::log2(_viewport.W / reference.x);
            const float logHeight = std::log2(_viewport.H / reference.y);
            // With a reference of 1000 x 1000 and a 2000 x 500 viewport the logs are 1 and -1; a
            // match of 0.5 gives 0, so a factor of 1, where averaging the ratios would give 1.25.
            _scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * match);
        } else {
            Log::Warning("CanvasScaler on '{0}': reference resolution must be positive", Node().Name());
        }
    }

    SceneNode& node = Node();
    RectTransform& rect = Rect();
    const glm::vec2 centre = _viewport.Centre();
    glm::vec3 local(centre, node.LocalPosition().z);
    // The viewport centre is a world position, so under a parent it is converted to the parent's
    // space, with the node's world z going in. Without a parent the local z is used as it is.
    if (SceneNode* parent = node.Parent()) local = glm::vec3(parent->WorldToLocal() * glm::vec4(centre, node.Position().z, 1.0f));
    node.SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    if (rect.AnchorMin() != glm::vec2(0.0f) || rect.AnchorMax() != glm::vec2(0.0f)) rect.SetAnchors({0, 0}, {0, 0});
    if (rect.Pivot() != glm::vec2(0.5f)) rect.SetPivot({0.5f, 0.5f});
    // Dividing by the factor cancels the scale set on the node, so the scaled rectangle covers
    // exactly the viewport.
    const glm::vec2 size = _viewport.Size() / _scaleFactor;
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    // With an empty parent rectangle the anchored position is the local position.
    rect.SetAnchoredPosition(glm::vec2(local));
    rect.ApplyLayout();
}

namespace {

// A template so that the std and pmr vectors share one implementation.
template <class List>
void CollectRootCanvases(const Scene& scene, List& out) {
    out.clear();
    for (Canvas* canvas : scene.AllComponents<Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    // A stable insertion sort: a handful of canvases, and no scratch buffer.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        std::size_t j = i;
        // The strict comparison stops at equal orders, so such canvases keep the order the scene
        // listed them in: 2, 0, 2, 1 becomes 0, 1, 2, 2 with the two 2s unswapped.
        for (; j > 0 && out[j - 1]->SortOrder > canvas->SortOrder; --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

}  // namespace

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    CollectRootCanvases(scene, out);
    return out;
}

// Replaces whatever the list held and reuses its capacity, so a caller that keeps the list can
// avoid allocating on each call.
void Canvas::RootCanvases(const Scene& scene, std::pmr::vector<Canvas*>& out) { CollectRootCanvases(scene, out); }

}  // namespace Engine
