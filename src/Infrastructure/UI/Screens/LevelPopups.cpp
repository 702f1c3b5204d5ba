/*
 * Builds the templates of two short-lived popups, one for a level's start and one for a change of
 * round. Both take the same steps: stretch the root, add the popup component, set its layer,
 * sounds and hide time, lay a dimmed tap area over the root and then put the visible piece on top.
 * The texts that vary are stored in the popup's fields so that they can be filled in when it is
 * shown.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/UI/Screens/LevelInfoPopup.h"
#include "Infrastructure/UI/Screens/RoundChangePopup.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

namespace Infrastructure {

using namespace Engine;

namespace {

// The dimmer doubles as the tap-to-close area.
Button& AddCloseArea(SceneNode& root, float dimAlpha) {
    // The dimmer's own node carries the button, so the area that darkens and the area that takes
    // the tap are the same.
    Image& dim = UIWidgets::AddDimmer(root);
    dim.Color = UIStyle::Dim.WithAlpha(dimAlpha);
    Button& area = dim.Node().AddComponent<Button>();
    // With no transition and a pressed scale of 1, a press leaves the dimmer as it is. Otherwise
    // the whole backdrop would tint or shrink under the finger.
    area.Transition = SelectableTransition::None;
    area.PressedScale = 1.0f;
    return area;
}

}  // namespace

// Positions inside the panel are fractions of its height, 520: the name at 0.48 is centred about
// 250 from the top, the goal at 0.72 about 374 and the hint at 0.89 about 463.
Prefab LevelInfoPopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<LevelInfoPopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.soundOnOpen = SoundId::UIAppear;
        popup.autoHideSeconds = 2.2f;
        popup.closeArea = AddCloseArea(root, 0.55f);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.42f}, {820.0f, 520.0f});
        // popIn names the panel and not the root, which leaves the dimmer out of it.
        popup.popIn = panel.Node();
        // The image is used without a null test, so this depends on AddPanel putting one on the
        // panel's own node.
        panel.Node().GetComponent<Image>()->RaycastTarget = false;  // a tap on the panel closes it too
        // A ribbon across the top edge carries the caption.
        RectTransform& ribbon = UIStyle::Place(panel.Node(), "Ribbon", {0.5f, 0.0f}, {560.0f, 120.0f}, {0.0f, 6.0f});
        UIStyle::AddImage(ribbon.Node(), UIStyle::SecondaryDark, UIStyle::CornerMedium).RaycastTarget = false;
        RectTransform& ribbonFace = UIStyle::Stretch(ribbon.Node(), "Face");
        // Lifts the face's bottom edge by 10. The ribbon is 120 high, so the face is 110 and the
        // darker colour shows below it as a lip.
        ribbonFace.SetOffsetMax({0.0f, -10.0f});
        UIStyle::AddImage(ribbonFace.Node(), UIStyle::Secondary, UIStyle::CornerMedium).RaycastTarget = false;
        UIWidgets::AddLabel(ribbonFace.Node(), "Caption", "LEVEL", {0.5f, 0.5f}, {540.0f, 90.0f}, UIStyle::HeadingSize, UIStyle::Light,
                            true);

        // Left empty here, since the name depends on the level being started.
        popup.LevelNameText =
            UIWidgets::AddLabel(panel.Node(), "LevelNameText", "", {0.5f, 0.48f}, {720.0f, 160.0f}, UIStyle::TitleSize, UIStyle::Ink, true);
        UIWidgets::AddLabel(panel.Node(), "Goal", "Hold the line!", {0.5f, 0.72f}, {720.0f, 60.0f}, UIStyle::BodySize, UIStyle::InkSoft);
        UIWidgets::AddLabel(panel.Node(), "Hint", "Get ready...", {0.5f, 0.89f}, {720.0f, 50.0f}, UIStyle::SmallSize,
                            UIStyle::InkSoft.WithAlpha(0.8f));
    });
}

// Differs from the level popup in being quicker and lighter: 1.4 seconds instead of 2.2, and a
// dimmer at 0.3 instead of 0.55, so more of the board stays visible.
Prefab RoundChangePopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<RoundChangePopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.soundOnOpen = SoundId::NextRound;
        popup.soundOnHide = SoundId::Empty;
        popup.autoHideSeconds = 1.4f;
        popup.closeArea = AddCloseArea(root, 0.3f);

        // A wide banner across the middle of the board.
        RectTransform& banner = UIStyle::Place(root, "Banner", {0.5f, 0.45f}, {1080.0f, 260.0f});
        popup.popIn = banner.Node();
        // A corner radius of 0 keeps the banner's ends straight.
        UIStyle::AddImage(banner.Node(), Rgba::FromHex(0xC98A12), 0.0f).RaycastTarget = false;
        RectTransform& face = UIStyle::Stretch(banner.Node(), "Face");
        // The face is 10 short at the top and at the bottom, so of the 260 units 240 are gold and
        // the darker colour forms a rim along both long edges.
        face.SetOffsetMin({0.0f, 10.0f});
        face.SetOffsetMax({0.0f, -10.0f});
        UIStyle::AddImage(face.Node(), UIStyle::Gold, 0.0f).RaycastTarget = false;
        // "Round 1" is a starting text; the field lets it be replaced with the actual round.
        popup.RoundText = UIWidgets::AddLabel(face.Node(), "RoundText", "Round 1", {0.5f, 0.42f}, {1000.0f, 140.0f},
                                              UIStyle::TitleSize + 16.0f, UIStyle::Ink, true);
        popup.HintText = UIWidgets::AddLabel(face.Node(), "Hint", "Enemies grow stronger", {0.5f, 0.82f}, {1000.0f, 50.0f},
                                             UIStyle::SmallSize, UIStyle::Ink.WithAlpha(0.75f));
    });
}

}  // namespace Infrastructure
