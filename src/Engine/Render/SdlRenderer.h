#pragma once
#include "Engine/Render/IRenderer.h"
#include "Engine/Render/PictureAtlas.h"
#include "Engine/Render/Tessellator.h"
#include "Engine/Render/TextCache.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

struct RendererSettings {
    // Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf; empty: $TM_FONT_DIR, else the system folder.
    std::filesystem::path FontDirectory;
    // Rendered text lines kept as textures.
    std::size_t TextCacheCapacity = 256;
    // Side in pixels of the texture that keeps pictures (see IRenderer::DrawPicture).
    int PictureAtlasSide = 2048;
};

// The drawing shared by both back ends, over an SDL_Renderer: shapes become triangles for
// SDL_RenderGeometry (or whole-pixel rectangles for SDL_RenderFillRects). Consecutive shapes with
// the same texture and blend mode (and, for rectangles, the same colour) go to SDL as one call;
// anything that needs the pixels (a clip change, a target switch, a read-back, the present) sends
// what is held first.
class SdlRenderer : public IRenderer {
public:
    // Takes ownership of renderer and, when given, of the surface it draws into (freed after it).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, const RendererSettings& settings);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Begin(const Rgba& clear) override;
    void End() override;
    // The current target's size, else the frame's.
    glm::ivec2 OutputSize() const final;
    const DrawStats& Stats() const override { return _stats; }
    std::uint64_t FrameNumber() const override { return _frameNumber; }
    bool KeepPreviousFrame() override;

    void SetClip(const std::optional<RectF>& rect) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    std::optional<RectF> Clip() const override { return _clip; }

    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgbaPixels) override;
    TextureId CreateTexture(SDL_Surface& surface) override;
    TextureId LoadImage(const std::filesystem::path& path) override;
    void DestroyTexture(TextureId id) override;
    std::optional<glm::ivec2> TextureSize(TextureId id) const override;

    TextureId CreateRenderTarget(int width, int height) override;
    bool BeginTarget(TextureId target, const Rgba& clear) override;
    void EndTarget() override;
    std::uint64_t TargetGeneration() const override { return _targetGeneration; }
    // Called when the platform reports that render targets lost their pixels.
    void MarkTargetsLost() { ++_targetGeneration; }

    PictureUse DrawPicture(std::uint64_t key, glm::ivec2 size, glm::ivec2 topLeft, float alpha = 1) override;
    std::optional<glm::vec2> BeginPicture(std::uint64_t key, glm::ivec2 size) override;
    std::optional<glm::vec2> BeginFramePicture(glm::ivec2 size) override;
    void EndPicture(glm::ivec2 topLeft, float alpha = 1) override;
    const PictureAtlas& Pictures() const { return _pictures; }

    bool SaveScreenshot(const std::filesystem::path& path) override;

protected:
    void DoFillRect(const RectF& rect, const Rgba& colour, float cornerRadius, BlendMode blend) override;
    void DoStrokeRect(const RectF& rect, const Rgba& colour, float thickness, float cornerRadius, BlendMode blend) override;
    void DoFillCircle(glm::vec2 centre, float radius, const Rgba& colour, BlendMode blend) override;
    void DoRing(glm::vec2 centre, float radius, float thickness, const Rgba& colour, BlendMode blend) override;
    void DoLine(glm::vec2 a, glm::vec2 b, float width, const Rgba& colour, LineCap cap, BlendMode blend) override;
    void DoPolyline(std::span<const glm::vec2> points, std::span<const float> widths, std::span<const Rgba> colours,
                    BlendMode blend) override;
    void DoTrail(std::span<const glm::vec2> points, float startWidth, float endWidth, const Rgba& startColour, const Rgba& endColour,
                 BlendMode blend) override;
    void DoFillPolygon(std::span<const glm::vec2> points, const Rgba& colour, BlendMode blend) override;
    void DoFillPolygonGradient(std::span<const glm::vec2> points, const LinearGradient& gradient, BlendMode blend) override;
    void DoFillRectAmount(const RectF& rect, const Rgba& colour, float cornerRadius, float amount, FillMethod method,
                          BlendMode blend) override;
    void DoDrawTexture(TextureId id, const RectF& dest, const Rgba& tint, float rotationDegrees, BlendMode blend) override;
    void DoDrawText(std::string_view utf8, float fontSizePx, const RectF& rect, const Rgba& colour, HAlign hAlign, VAlign vAlign, bool bold,
                    BlendMode blend) override;
    glm::vec2 DoMeasureText(std::string_view utf8, float fontSizePx, bool bold) override;

    SDL_Renderer* NativeRenderer() const { return _renderer.get(); }
    // Sends the shapes held back for batching; call before touching NativeRenderer() directly.
    void FlushDraws();
    // The size of what a frame draws into.
    virtual glm::ivec2 FrameSize() const;
    // Whether what a frame draws into keeps its pixels after the present (an image, an off-screen
    // canvas; not a window's back buffer).
    virtual bool FramePersists() const { return _target != nullptr; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TextureEntry {
        SDL_Texture* Texture;
        int Width;
        int Height;
        bool IsTarget = false;
        // For a render target on the software rasteriser: the rectangle in which every pixel is
        // opaque (empty: none found), known once looked for after the target was last drawn into.
        bool OpaqueKnown = false;
        std::uint64_t OpaqueGeneration = 0;
        SDL_Rect Opaque{0, 0, 0, 0};
        // The opaque middle's pixels, copied from its own texture: switching one texture between
        // blending and copying would make SDL rebuild its blitter every time.
        SDL_Texture* OpaqueCopy = nullptr;
    };
    // What BeginTarget put aside, given back by EndTarget.
    struct OpenTarget {
        std::uint32_t Id;
        glm::ivec2 Size;
        SDL_Texture* Previous;
        std::optional<RectF> Clip;
        std::vector<std::optional<RectF>> ClipStack;
    };

    // Takes what the tessellator holds into the batch (sending the batch first when it cannot join),
    // then empties it.
    void Submit(SDL_Texture* texture, BlendMode blend);
    void ApplyClip();
    // BeginTarget that clears and draws inside region only (the whole target when nullopt).
    bool BeginTarget(TextureId target, const Rgba& clear, const std::optional<RectF>& region);
    // Drops every clip and fills the current target with the colour.
    void ClearUnclipped(const Rgba& colour);
    // Bad input is a caller's bug that repeats every frame: say so once per kind.
    void WarnOnce(std::string_view what);
    TextureId Register(SDL_Texture* texture, int width, int height, bool isTarget = false);
    // The texture the kept pictures sit in, made on first use; nullptr when the back end has none.
    SDL_Texture* PictureTexture();
    // The one for pictures of this frame only. Fading art is copied from it, apart from the kept ones:
    // SDL's software rasteriser rebuilds a texture's blitter (allocating) whenever its copies switch
    // between faded and not, so only a flash's silhouettes do that to the kept pictures.
    SDL_Texture* FramePictureTexture();
    void CopyPicture(SDL_Texture* texture, int textureHeight, const PictureAtlas::Place& place, glm::ivec2 topLeft, float alpha);
    // Starts painting the place of the picture texture (BeginPicture and BeginFramePicture).
    std::optional<glm::vec2> PaintPlace(TextureId texture, const PictureAtlas::Place& place);
    // Finds the opaque middle of a render target (reading its pixels back).
    void FindOpaqueArea(TextureEntry& entry);
    // Shows a target 1:1 with its opaque middle copied outright and only its rim blended; false when
    // it has no opaque middle worth it.
    bool DrawTargetSplit(TextureEntry& entry, const RectF& dest);
    static bool WorthSplitting(const TextureEntry& entry);

    // Declared in this order so the surface outlives the renderer and the text cache goes first.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> _target;
    std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
    TextCache _text;
    Tessellator _tessellator;
    DrawStats _stats;
    std::optional<RectF> _clip;
    std::vector<std::optional<RectF>> _clipStack;
    bool _clipEmpty = false;
    std::unordered_map<std::uint32_t, TextureEntry> _textures;
    std::uint32_t _nextTextureId = 1;
    std::vector<OpenTarget> _openTargets;
    std::uint64_t _targetGeneration = 0;
    std::uint64_t _frameNumber = 0;
    // The previous frame's pixels are still there to keep (see KeepPreviousFrame).
    bool _previousFrameThere = false;
    std::uint64_t _generationAtBegin = 0;
    // Begin's clear waits for the first drawing, so that KeepPreviousFrame can drop it.
    std::optional<Rgba> _pendingClear;
    std::unordered_set<std::string_view> _warned;
    // SDL's software rasteriser draws here: blending costs per pixel, so opaque areas are copied.
    bool _software = false;
    std::vector<std::uint32_t> _readBack;
    std::vector<glm::ivec2> _runs;
    PictureAtlas _pictures;
    TextureId _pictureTexture, _framePictureTexture;
    bool _framePicture = false;  // the picture being painted is one for this frame
    bool _picturesUnavailable = false;
    std::uint64_t _picturesGeneration = 0;
    // The place BeginPicture paints (after DrawPicture said Paint), and whether it is being painted.
    std::optional<PictureAtlas::Place> _picturePlace;
    std::uint64_t _pictureKey = 0;
    bool _paintingPicture = false;
    std::vector<float> _trailWidths;
    std::vector<Rgba> _trailColours;
    // Shapes held back to go to SDL as one call.
    struct Batch {
        enum class Kind { None, Triangles, Rects };
        Kind Holds = Kind::None;
        SDL_Texture* Texture = nullptr;
        BlendMode Blend = BlendMode::Normal;
        Mesh Shapes;
    } _batch;
};

// A window's renderer: accelerated without vsync, else SDL's software renderer; nullptr (logged) when
// neither can be made. The window stays the caller's and must outlive the renderer.
std::unique_ptr<IRenderer> MakeWindowRenderer(SDL_Window* window, const RendererSettings& settings = {});

}  // namespace Engine
