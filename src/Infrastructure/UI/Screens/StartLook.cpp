/*
 * Builds the shared start look from fixed anchors and sizes. AddBackdrop comes first, so that the
 * rest is drawn over it. AddTitleAndBar returns plain pointers for the caller to update; the
 * widgets live under the parent, so the pointers must not be used after it is gone.
 */
#include "Infrastructure/UI/Screens/StartLook.h"

#include "Engine/UI/Scrollbar.h"
#include "Infrastructure/UI/UIStyle.h"

namespace Infrastructure::StartLook {

using namespace Engine;

namespace {
// Shared by the bar and the percentage, which sits 90 below it, so both move together.
constexpr glm::vec2 BarAnchor{0.5f, 0.78f};
constexpr glm::vec2 BarSize{760.0f, 56.0f};
}  // namespace

void AddBackdrop(SceneNode& parent) {
    auto& background = UIStyle::Stretch(parent, "Background");
    UIStyle::AddImage(background.Node(), UIStyle::Backdrop);
}

Parts AddTitleAndBar(SceneNode& parent) {
    auto& title = UIStyle::Place(parent, "Title", {0.5f, 0.38f}, {960.0f, 160.0f});
    UIStyle::AddText(title.Node(), "Tower Merge", UIStyle::TitleSize, UIStyle::Gold, HAlign::Centre, true);
    auto& tagline = UIStyle::Place(parent, "Tagline", {0.5f, 0.38f}, {960.0f, 80.0f}, {0.0f, 120.0f});
    UIStyle::AddText(tagline.Node(), "Merge towers. Hold the line.", UIStyle::BodySize, UIStyle::Light.WithAlpha(0.8f));
    Parts parts;
    parts.Bar = &UIStyle::AddSizeBar(parent, "Bar", BarAnchor, BarSize);
    auto& percent = UIStyle::Place(parent, "Percent", BarAnchor, {400.0f, 80.0f}, {0.0f, 90.0f});
    parts.Percent = &UIStyle::AddText(percent.Node(), "0%", UIStyle::HeadingSize, UIStyle::Light, HAlign::Centre, true);
    return parts;
}

Parts AddFinishedLoader(SceneNode& parent) {
    Parts parts = AddTitleAndBar(parent);
    // Size is a fraction, so 1.0 fills the bar.
    parts.Bar->SetSize(1.0f);
    parts.Percent->SetText("100%");
    return parts;
}

}  // namespace Infrastructure::StartLook
