#pragma once
#include "Engine/UI/Graphic.h"

#include <vector>

namespace Engine {

enum class ImageShape {
    Rectangle,  // rounded when CornerRadius > 0
    Circle,     // the largest circle inside the rectangle
    Ring,       // that circle's outline, RingThickness wide
    Outline,    // the (rounded) rectangle's outline, RingThickness wide, inside it
    Icon,       // polygons drawn by code
    Texture,    // a renderer texture stretched over the rectangle
};

// One convex polygon of a code-made icon. Points are fractions of the image rectangle
// ((0, 0) top-left, (1, 1) bottom-right); the colour is multiplied by the image's colour.
struct IconPolygon {
    std::vector<glm::vec2> Points;
    Rgba Color = Rgba::White;
};

// What an image shows. Lengths are canvas units.
struct Sprite {
    ImageShape Shape = ImageShape::Rectangle;
    float CornerRadius = 0.0f;
    float RingThickness = 8.0f;
    std::vector<IconPolygon> Icon;
    TextureId Texture;

    static Sprite Rect(float cornerRadius = 0.0f);
    static Sprite Circle();
    static Sprite Ring(float thickness);
    static Sprite Outline(float cornerRadius, float thickness);
    static Sprite MakeIcon(std::vector<IconPolygon> polygons);
    static Sprite FromTexture(TextureId texture);
    friend bool operator==(const Sprite&, const Sprite&);
};

inline bool operator==(const IconPolygon& a, const IconPolygon& b) { return a.Points == b.Points && a.Color == b.Color; }
inline bool operator==(const Sprite& a, const Sprite& b) {
    return a.Shape == b.Shape && a.CornerRadius == b.CornerRadius && a.RingThickness == b.RingThickness && a.Icon == b.Icon &&
           a.Texture == b.Texture;
}

enum class ImageType {
    Simple,  // the whole sprite
    Filled,  // FillAmount of it, by FillMethod
};

// A tinted shape or texture filling its rectangle.
class Image : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    BlendMode Blend = BlendMode::Normal;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Draw(const UIDrawContext& context) override;

private:
    void DrawFilled(IRenderer& renderer, const RectF& rect, float radius, const Rgba& colour);

    Sprite _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
