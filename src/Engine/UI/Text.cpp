/*
 * Breaks, shortens and sizes text by measuring it through the renderer, then draws the result.
 * Draw turns canvas units into output pixels, picks a font size, and either wraps the string or
 * cuts it with an ellipsis. That layout is kept in _laidOut and reused by later draws until an
 * input compared by SameAs changes or SetText clears its renderer.
 */
#include "Engine/UI/Text.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <vector>

namespace Engine {

// Fills each line greedily, measuring the whole candidate line again for every word added.
// Newlines in the text are kept, so blank lines survive.
std::string WrapText(IRenderer& renderer, std::string_view text, float fontSizePx, bool bold, float widthPx) {
    std::string out;
    std::size_t start = 0;
    // The test includes text.size() so that text ending in a newline still gets its last, empty
    // line; the break below ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string_view word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            if (line.empty()) {
                line = word;
                continue;
            }
            std::string candidate = line + ' ' + std::string(word);
            if (renderer.MeasureText(candidate, fontSizePx, bold).x <= widthPx) {
                line = std::move(candidate);
            } else {
                out += line;
                out += '\n';
                line = word;
            }
        }
        out += line;
        if (end >= text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::string EllipsizeText(IRenderer& renderer, std::string_view text, float fontSizePx, bool bold, float widthPx) {
    // Half a pixel of slack keeps rounding in the measurement from cutting text that fits.
    if (renderer.MeasureText(text, fontSizePx, bold).x <= widthPx + 0.5f) return std::string(text);
    // Where each code point starts, so a cut never splits one.
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: a two-byte character adds
    // one entry.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto cut = [&](std::size_t keep) {
        return std::string(text.substr(0, keep < starts.size() ? starts[keep] : text.size())) + "\u2026";
    };
    // Binary search on the number of code points kept, assuming width grows with length. Zero is
    // never measured, so a very narrow box still gets the ellipsis alone.
    std::size_t lo = 0, hi = starts.size();
    while (lo < hi) {
        // Rounded up so that lo = mid always advances: with lo 3 and hi 4, rounding down would try
        // 3 forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (renderer.MeasureText(cut(mid), fontSizePx, bold).x <= widthPx + 0.5f)
            lo = mid;
        else
            hi = mid - 1;
    }
    return cut(lo);
}

std::string Text::LayoutLines(IRenderer& renderer, float fontSizePx, float widthPx) const {
    if (!Wrap) return _text;
    return WrapText(renderer, _text, fontSizePx, Bold, widthPx);
}

float Text::ResolvedFontSize(IRenderer& renderer, float pixelsPerUnit) const {
    if (!BestFit) return FontSize;
    const RectF rect = Rect().Rect();
    // Wrapping depends on the size, so each trial lays the lines out afresh, in pixels.
    const auto fits = [&](float size) {
        const float px = size * pixelsPerUnit;
        const glm::vec2 measured = renderer.MeasureText(LayoutLines(renderer, px, rect.W * pixelsPerUnit), px, Bold);
        return measured.x <= rect.W * pixelsPerUnit + 0.5f && measured.y <= rect.H * pixelsPerUnit + 0.5f;
    };
    // Whole sizes, largest that fits.
    int lo = static_cast<int>(std::ceil(MinFontSize)), hi = static_cast<int>(std::floor(MaxFontSize));
    // No whole size lies in the range, as with 10.5 to 10.9, which gives lo 11 and hi 10.
    if (hi < lo) return MinFontSize;
    if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void Text::Draw(const UIDrawContext& context) {
    if (_text.empty()) return;
    const Rgba colour = DrawColor(context.Alpha);
    if (colour.A <= 0.0f) return;
    const RectF rect = context.Map(ScreenRect());
    const float unit = std::abs(Node().LossyScale().y) * context.Scale;
    // Written as a negation so that a NaN scale is rejected too.
    if (!(unit > 0) || rect.W <= 0) return;
    IRenderer& renderer = *context.Renderer;
    const RectF own = Rect().Rect();
    LaidOut wanted;
    wanted.Renderer = &renderer;
    wanted.Unit = unit;
    wanted.Width = rect.W;
    wanted.OwnWidth = own.W;
    wanted.OwnHeight = own.H;
    wanted.FontSize = FontSize;
    wanted.MinFontSize = MinFontSize;
    wanted.MaxFontSize = MaxFontSize;
    wanted.Bold = Bold;
    wanted.Wrap = Wrap;
    wanted.BestFit = BestFit;
    wanted.Ellipsis = Ellipsis;
    // The string itself is not compared; SetText resets the stored renderer, which makes SameAs
    // fail.
    if (!_laidOut.SameAs(wanted)) {
        wanted.Px = ResolvedFontSize(renderer, unit) * unit;
        // Shrunk as far as allowed first, then cut.
        if (wanted.Px > 0)
            wanted.Lines =
                Ellipsis && !Wrap ? EllipsizeText(renderer, _text, wanted.Px, Bold, rect.W) : LayoutLines(renderer, wanted.Px, rect.W);
        // Stored even when the size is not positive, so that result is not worked out again each
        // frame.
        _laidOut = std::move(wanted);
    }
    if (!(_laidOut.Px > 0)) return;
    renderer.DrawText(_laidOut.Lines, _laidOut.Px, rect, colour, HorizontalAlign, VerticalAlign, Bold);
}

bool Text::LaidOut::SameAs(const LaidOut& other) const {
    // Position, colour and alignment are left out because they don't affect line breaks: a moving
    // or fading text keeps its layout.
    return Renderer && Renderer == other.Renderer && Unit == other.Unit && Width == other.Width && OwnWidth == other.OwnWidth &&
           OwnHeight == other.OwnHeight && FontSize == other.FontSize && MinFontSize == other.MinFontSize &&
           MaxFontSize == other.MaxFontSize && Bold == other.Bold && Wrap == other.Wrap && BestFit == other.BestFit &&
           Ellipsis == other.Ellipsis;
}

}  // namespace Engine
