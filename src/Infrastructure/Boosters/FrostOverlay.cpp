/*
 * Builds a frost overlay from plain UI images and fades it through one CanvasGroup. Build
 * assembles the node tree and attaches the component with its Group set. Show then stores a
 * predicate that Update asks each frame, raising the alpha while it holds and lowering it
 * afterwards.
 */
#include "Infrastructure/Boosters/FrostOverlay.h"

#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/UI/UIStyle.h"

#include <algorithm>

namespace Infrastructure {

using namespace Engine;

namespace {

inline constexpr Rgba Tint = Rgba::FromHex(0x9ED8FF, 0.22f);
inline constexpr Rgba Ice = Rgba::FromHex(0xBFE9FF, 0.7f);
inline constexpr Rgba Rime = Rgba::FromHex(0xFFFFFF, 0.6f);
// The frost covers the play area between the top bar and the bottom tray.
inline constexpr float TopInset = 238.0f;
// The insets are taken off the parent's height: a parent 1920 units tall leaves 1920 - 238 - 412 =
// 1270 for the frost.
inline constexpr float BottomInset = 412.0f;

// Adds one strip along an edge. Where the anchors differ on an axis, size is added to the parent's
// length: {220, -160} on a side edge is 220 wide and 160 shorter than the overlay.
void Band(SceneNode& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, const Rgba& colour, float corner) {
    RectTransform& rect = CreateUINode(parent, name);
    rect.SetAnchors(anchorMin, anchorMax);
    // The midpoint of the anchors keeps the strip inside its edge: anchors (1,0) and (1,1) give
    // pivot (1, 0.5), so the right band grows leftward.
    rect.SetPivot({(anchorMin.x + anchorMax.x) * 0.5f, (anchorMin.y + anchorMax.y) * 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    UIStyle::AddImage(rect.Node(), colour, corner).RaycastTarget = false;
}

// A cluster of ice crystals in a corner: soft discs of rime over a bigger one of ice.
void Crystals(SceneNode& parent, const char* name, glm::vec2 corner, glm::vec2 inward) {
    RectTransform& rect = CreateUINode(parent, name);
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta({260.0f, 260.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    struct Disc {
        glm::vec2 At;
        float Size;
        Rgba Colour;
    };
    // Offsets are written for the top left corner, with positive values pointing into the overlay.
    // The large ice disc comes first so that the later rime discs draw over it.
    const Disc discs[] = {{{-30.0f, -30.0f}, 200.0f, Ice.WithAlpha(0.5f)},
                          {{110.0f, 20.0f}, 64.0f, Rime},
                          {{30.0f, 120.0f}, 52.0f, Rime},
                          {{135.0f, 120.0f}, 30.0f, Rime},
                          {{190.0f, 40.0f}, 22.0f, Rime},
                          {{50.0f, 200.0f}, 20.0f, Rime}};
    for (const Disc& disc : discs) {
        RectTransform& dot = CreateUINode(rect.Node(), "Crystal");
        dot.SetAnchors(corner, corner);
        dot.SetSizeDelta({disc.Size, disc.Size});
        // The signs in inward mirror the layout: at the top right, {110, 20} times {-1, 1} becomes
        // {-110, 20}.
        dot.SetAnchoredPosition(disc.At * inward);
        // A corner radius of half the size turns the square into a circle, such as 32 for a size
        // of 64.
        UIStyle::AddImage(dot.Node(), disc.Colour, disc.Size * 0.5f).RaycastTarget = false;
    }
}

}  // namespace

FrostOverlay& FrostOverlay::Build(SceneNode& parent) {
    RectTransform& root = UIStyle::Stretch(parent, "FrostOverlay");
    root.SetOffsetMin({0.0f, TopInset});
    root.SetOffsetMax({0.0f, -BottomInset});
    root.Node().SetSiblingIndex(0);
    auto& group = root.Node().AddComponent<CanvasGroup>();
    group.Alpha = 0.0f;
    // The group lets touches through, as does RaycastTarget = false on every image, so the buttons
    // stay usable under a visible frost.
    group.BlocksRaycasts = false;
    group.Interactable = false;
    UIStyle::AddImage(UIStyle::Stretch(root.Node(), "Tint").Node(), Tint).RaycastTarget = false;
    // Frozen edges, a wide band of ice with a thin line of rime inside it.
    Band(root.Node(), "Top", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 36.0f}, Ice, 18.0f);
    Band(root.Node(), "Bottom", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 36.0f}, Ice, 18.0f);
    Band(root.Node(), "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {120.0f, 0.0f}, Ice, 0.0f);
    Band(root.Node(), "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {120.0f, 0.0f}, Ice, 0.0f);
    Band(root.Node(), "RimeLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {220.0f, -160.0f}, Rime.WithAlpha(0.28f), 80.0f);
    Band(root.Node(), "RimeRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {220.0f, -160.0f}, Rime.WithAlpha(0.28f), 80.0f);
    Crystals(root.Node(), "TopLeft", {0.0f, 0.0f}, {1.0f, 1.0f});
    Crystals(root.Node(), "TopRight", {1.0f, 0.0f}, {-1.0f, 1.0f});
    Crystals(root.Node(), "BottomLeft", {0.0f, 1.0f}, {1.0f, -1.0f});
    Crystals(root.Node(), "BottomRight", {1.0f, 1.0f}, {-1.0f, -1.0f});
    auto& overlay = root.Node().AddComponent<FrostOverlay>();
    overlay.Group = group;
    return overlay;
}

// Alpha is left as it is, so a Show during a fade-out climbs from the current value. A new
// predicate replaces the old one.
void FrostOverlay::Show(std::function<bool()> isHeld) { _isHeld = std::move(isHeld); }

void FrostOverlay::HideNow() {
    // Dropping the predicate as well keeps the next Update from fading the frost back in.
    _isHeld = nullptr;
    if (CanvasGroup* group = Group.Get()) group->Alpha = 0.0f;
}

float FrostOverlay::Alpha() const {
    const CanvasGroup* group = Group.Get();
    return group ? group->Alpha : 0.0f;
}

void FrostOverlay::Update() {
    CanvasGroup* group = Group.Get();
    if (!group) return;
    // Once the predicate answers false it is released and not asked again, and the fade-out starts
    // in this same frame.
    if (_isHeld && !_isHeld()) _isHeld = nullptr;
    // Unscaled time keeps the fade running at its normal speed when game time is slowed or paused.
    // A frame of 0.07 s gives a step of 0.07 / 0.35 = 0.2, so a full fade takes five such frames.
    const float step = Time::UnscaledDeltaTime() / FadeSeconds;
    group->Alpha = std::clamp(group->Alpha + (_isHeld ? step : -step), 0.0f, 1.0f);
}

}  // namespace Infrastructure
