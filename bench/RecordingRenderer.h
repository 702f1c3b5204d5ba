/*
 * Stands in for a real drawing backend by adding one to a counter for each primitive it is asked
 * to draw. Begin() clears the counter and the protected Do hooks raise it through Count(), so
 * Stats() covers what came since the last Begin(). Resource calls keep nothing and answer with
 * empty ids, nullopt or false, so callers must cope with having no textures. Text measuring is the
 * one hook that returns a computed result.
 */
#pragma once
// A renderer for benchmarks that counts draw calls and draws nothing, so a figure is the engine's
// own work per frame. Text is measured at a fixed advance per character.
#include "Engine/Render/IRenderer.h"

#include <optional>

namespace Bench {

using namespace Engine;

class RecordingRenderer final : public IRenderer {
public:
    void Begin(const Rgba&) override { _stats = {}; }
    void End() override {}
    glm::ivec2 OutputSize() const override { return {1080, 1920}; }
    const DrawStats& Stats() const override { return _stats; }
    // The clip is one remembered rectangle that Clip() hands back. Count() does not consult it, so
    // a call that reaches a Do hook is counted whatever the clip.
    void SetClip(const std::optional<RectF>& rect) override { _clip = rect; }
    void PushClip(const RectF& rect) override { _clip = rect; }
    void PopClip() override { _clip.reset(); }
    std::optional<RectF> Clip() const override { return _clip; }
    TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return {}; }
    TextureId CreateTexture(SDL_Surface&) override { return {}; }
    TextureId LoadImage(const std::filesystem::path&) override { return {}; }
    void DestroyTexture(TextureId) override {}
    std::optional<glm::ivec2> TextureSize(TextureId) const override { return std::nullopt; }
    // No targets: cached pictures are drawn straight through, so their cost shows in every frame.
    TextureId CreateRenderTarget(int, int) override { return {}; }
    bool BeginTarget(TextureId, const Rgba&) override { return false; }
    void EndTarget() override {}
    std::uint64_t TargetGeneration() const override { return 0; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

protected:
    // Counts calls, not geometry: a polyline of 200 points adds 1, the same as a single rectangle.
    void Count() { ++_stats.DrawCalls; }
    void DoFillRect(const RectF&, const Rgba&, float, BlendMode) override { Count(); }
    void DoStrokeRect(const RectF&, const Rgba&, float, float, BlendMode) override { Count(); }
    void DoFillCircle(glm::vec2, float, const Rgba&, BlendMode) override { Count(); }
    void DoRing(glm::vec2, float, float, const Rgba&, BlendMode) override { Count(); }
    void DoLine(glm::vec2, glm::vec2, float, const Rgba&, LineCap, BlendMode) override { Count(); }
    void DoPolyline(std::span<const glm::vec2>, std::span<const float>, std::span<const Rgba>, BlendMode) override { Count(); }
    void DoTrail(std::span<const glm::vec2>, float, float, const Rgba&, const Rgba&, BlendMode) override { Count(); }
    void DoFillPolygon(std::span<const glm::vec2>, const Rgba&, BlendMode) override { Count(); }
    void DoFillPolygonGradient(std::span<const glm::vec2>, const LinearGradient&, BlendMode) override { Count(); }
    void DoFillRectAmount(const RectF&, const Rgba&, float, float, FillMethod, BlendMode) override { Count(); }
    void DoDrawTexture(TextureId, const RectF&, const Rgba&, float, BlendMode) override { Count(); }
    void DoDrawText(std::string_view, float, const RectF&, const Rgba&, HAlign, VAlign, bool, BlendMode) override { Count(); }
    glm::vec2 DoMeasureText(std::string_view text, float size, bool) override {
        // Five letters at size 20 measure 5 * 20 * 0.55 = 55 wide and 24 high. size() counts
        // bytes, so a two-byte UTF-8 letter is as wide as two ASCII ones, and the height is one
        // line's whatever the text.
        return {static_cast<float>(text.size()) * size * 0.55f, size * 1.2f};
    }

private:
    DrawStats _stats;
    std::optional<RectF> _clip;
};

}  // namespace Bench
