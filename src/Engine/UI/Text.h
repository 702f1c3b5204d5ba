#pragma once
#include "Engine/UI/Graphic.h"

#include <string>
#include <string_view>

namespace Engine {

// A text drawn inside its rectangle. Font sizes are canvas units. With Wrap, lines break between
// words to fit the rectangle's width; with BestFit the size is the largest one from MinFontSize
// to MaxFontSize at which the text fits the rectangle (MinFontSize when none does). With Ellipsis
// (and no Wrap), a line still wider than the rectangle is cut and ends in "…".
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        _laidOut.Renderer = nullptr;
    }

    float FontSize = 36.0f;
    bool Bold = false;
    HAlign HorizontalAlign = HAlign::Left;
    VAlign VerticalAlign = VAlign::Top;
    bool Wrap = true;
    bool BestFit = false;
    float MinFontSize = 10.0f;
    float MaxFontSize = 60.0f;
    bool Ellipsis = false;

    void Draw(const UIDrawContext& context) override;

    // The lines as drawn at a pixel size into a width (no wrapping when Wrap is off).
    std::string LayoutLines(IRenderer& renderer, float fontSizePx, float widthPx) const;
    // The font size in canvas units that Draw uses for this rectangle.
    float ResolvedFontSize(IRenderer& renderer, float pixelsPerUnit) const;

private:
    // What the last Draw laid out, kept while nothing it depends on changes: measuring and breaking
    // text is the costly part of drawing it.
    struct LaidOut {
        const IRenderer* Renderer = nullptr;  // none: nothing laid out
        float Unit = 0, Width = 0, OwnWidth = 0, OwnHeight = 0;
        float FontSize = 0, MinFontSize = 0, MaxFontSize = 0;
        bool Bold = false, Wrap = false, BestFit = false, Ellipsis = false;
        float Px = 0;
        std::string Lines;
        bool SameAs(const LaidOut& other) const;
    };

    std::string _text;
    LaidOut _laidOut;
};

// The longest start of text (whole code points) that, followed by "…", is no wider than width;
// the text itself when it fits.
std::string EllipsizeText(IRenderer& renderer, std::string_view text, float fontSizePx, bool bold, float widthPx);

// Breaks text into lines no wider than width (a word wider than that keeps a line of its own).
std::string WrapText(IRenderer& renderer, std::string_view text, float fontSizePx, bool bold, float widthPx);

}  // namespace Engine
