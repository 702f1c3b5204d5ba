/*
 * Builds the three main menu popups as templates and writes the texts of the hearts popup. Each
 * RegisterPrefab gives the running engine's registry a path and a builder, so an engine runtime
 * must be current before the call. A builder adds the screen component to the root, lets
 * AddMenuPopup put up the shared frame, then fills the returned panel and stores references to the
 * widgets in the component. Later updates of the hearts popup go through those references and skip
 * a widget that is gone.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Infrastructure/Collectors/CurrencyPresenters.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectsLayer.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/Screens/ChooseNameScreen.h"
#include "Infrastructure/UI/Screens/MenuPopupPrefabs.h"
#include "Infrastructure/UI/Screens/MoreHeartsScreen.h"
#include "Infrastructure/UI/Screens/SettingPopup.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <fmt/format.h>

namespace Infrastructure {

using namespace Engine;

namespace {

inline constexpr Rgba CloseShade = Rgba::FromHex(0xA93A31);
inline constexpr Rgba Well = Rgba::FromHex(0xF3E6CF);

// A popup over the main menu: the dimmer, a panel with its title ribbon and a close button back
// to where the player came from (none when the popup is left another way).
template <class TScreen>
SceneNode& AddMenuPopup(SceneNode& root, TScreen& screen, std::string title, glm::vec2 panelSize, const Rgba& ribbon,
                        const Rgba& ribbonShade, bool withClose) {
    // The dimmer is added before the panel because later siblings are drawn on top; swapped, it
    // would darken the panel as well.
    UIWidgets::StretchRoot(root);
    screen.animator = &root.AddComponent<Animator>();
    screen.layer = ScreenLayer::Popup;
    UIWidgets::AddDimmer(root);
    // Vertical anchors run from 0 at the top to 1 at the bottom, so 0.46 sets the panel slightly
    // above the middle.
    RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.46f}, panelSize);
    UIWidgets::AddTitleRibbon(panel.Node(), std::move(title), ribbon, ribbonShade);
    // The test happens at compile time for each screen type, so a type without a CloseButton
    // member still compiles and gets neither button. With withClose false, BackButton just copies
    // whatever CloseButton holds.
    if constexpr (requires { screen.CloseButton; }) {
        if (withClose)
            screen.CloseButton = UIWidgets::AddStateIconButton(panel.Node(), "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f,
                                                               UIStyle::Danger, CloseShade, {-30.0f, 30.0f}, ButtonStateMode::Previous, "");
        screen.BackButton = screen.CloseButton;
    }
    // Callers get the panel rather than the root, so their anchors and offsets are measured
    // against the panel. What must lie over the panel goes under the root instead.
    return panel.Node();
}

// Icons ignore raycasts, so one lying on a button does not take the press meant for that button.
Image& AddIcon(SceneNode& parent, std::string name, Sprite sprite, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0}) {
    RectTransform& rect = UIStyle::Place(parent, std::move(name), anchor, size, offset);
    Image& image = rect.Node().AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.RaycastTarget = false;
    return image;
}

}  // namespace

Prefab SettingPopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        auto& popup = root.AddComponent<SettingPopup>();
        SceneNode& p = AddMenuPopup(root, popup, "SETTINGS", {840.0f, 700.0f}, UIStyle::Secondary, UIStyle::SecondaryDark, true);
        // The rows are 150 apart. A fourth at 640 would run into the version line, which sits 52
        // above the bottom of the 700 high panel, at 648, so a new row needs a taller panel.
        popup.MusicToggle = UIWidgets::AddSettingRow(p, "Music", "Music", 190.0f);
        popup.SoundToggle = UIWidgets::AddSettingRow(p, "Sound", "Sound", 340.0f);
        popup.HapticToggle = UIWidgets::AddSettingRow(p, "Haptic", "Vibration", 490.0f);
        // Anchored to the bottom edge, unlike the rows, so it stays at the foot when the panel's
        // height changes.
        popup.versionText = UIWidgets::AddLabel(p, "VersionText", "", {0.5f, 1.0f}, {600.0f, 44.0f}, UIStyle::SmallSize - 6.0f,
                                                UIStyle::InkSoft, false, {0.0f, -52.0f});
    });
}

Prefab ChooseNameScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        auto& screen = root.AddComponent<ChooseNameScreen>();
        SceneNode& p = AddMenuPopup(root, screen, "YOUR NAME", {840.0f, 820.0f}, UIStyle::Secondary, UIStyle::SecondaryDark, true);

        // Offsets in this popup are centres measured down from the panel's top. The avatar, 170
        // high at 215, covers 130 to 300, and the prompt, 60 high at 350, covers 320 to 380;
        // moving one piece means checking its neighbours the same way.
        RectTransform& badge = UIStyle::Place(p, "Avatar", {0.5f, 0.0f}, {170.0f, 170.0f}, {0.0f, 215.0f});
        Image& badgeImage = badge.Node().AddComponent<Image>();
        badgeImage.Color = UIStyle::Secondary;
        badgeImage.SetSprite(Sprite::Circle());
        badgeImage.RaycastTarget = false;
        AddIcon(badge.Node(), "Icon", UIWidgets::PersonIcon(), {0.5f, 0.5f}, {130.0f, 130.0f});

        UIWidgets::AddLabel(p, "Prompt", "What shall the leaderboard call you?", {0.5f, 0.0f}, {720.0f, 60.0f}, UIStyle::BodySize - 6.0f,
                            UIStyle::InkSoft, false, {0.0f, 350.0f});

        // The field: a white well with a soft edge; the text is shown as typed.
        RectTransform& edge = UIStyle::Place(p, "NameInputField", {0.5f, 0.0f}, {680.0f, 124.0f}, {0.0f, 460.0f});
        // The edge carries the InputField, so its image is the one left to catch taps. The well
        // and both texts above it turn raycasts off to let the tap through.
        UIStyle::AddImage(edge.Node(), UIStyle::PanelEdge, UIStyle::CornerMedium);
        RectTransform& well = UIStyle::Stretch(edge.Node(), "Well", 6.0f);
        // The well is inset by 6, and its corner radius is smaller by the same 6, which keeps the
        // border evenly wide around the corners.
        UIStyle::AddImage(well.Node(), Rgba::White, UIStyle::CornerMedium - 6.0f).RaycastTarget = false;
        Text& placeholder = UIWidgets::AddLabel(well.Node(), "Placeholder", "Tap to type", {0.5f, 0.5f}, {620.0f, 80.0f}, UIStyle::BodySize,
                                                UIStyle::InkSoft.WithAlpha(0.6f));
        placeholder.RaycastTarget = false;
        Text& typed =
            UIWidgets::AddLabel(well.Node(), "Text", "", {0.5f, 0.5f}, {620.0f, 80.0f}, UIStyle::BodySize + 4.0f, UIStyle::Ink, true);
        typed.RaycastTarget = false;
        // A long name stays on one line and shrinks to fit, from BodySize + 4 down to SmallSize -
        // 6, instead of breaking into a second line that the well has no room for.
        typed.Wrap = false;
        typed.BestFit = true;
        typed.MaxFontSize = UIStyle::BodySize + 4.0f;
        typed.MinFontSize = UIStyle::SmallSize - 6.0f;
        auto& field = edge.Node().AddComponent<InputField>();
        field.TextComponent = typed;
        field.Placeholder = placeholder;
        field.SetCharacterLimit(CharacterLimit);
        screen.NameInputField = field;

        // The upper number follows the limit set on the field; the 2 is a literal of this text and
        // has to be changed by hand.
        UIWidgets::AddLabel(p, "Hint", fmt::format("2 to {0} characters", CharacterLimit), {0.5f, 0.0f}, {600.0f, 44.0f},
                            UIStyle::SmallSize - 4.0f, UIStyle::InkSoft.WithAlpha(0.8f), false, {0.0f, 560.0f});
        screen.ConfirmButton = UIWidgets::AddUIButton(p, "ConfirmButton", "OK", {0.5f, 0.0f}, {520.0f, 140.0f}, UIStyle::Primary,
                                                      UIStyle::PrimaryDark, {0.0f, 690.0f});
    });
}

Prefab MoreHeartsScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        auto& screen = root.AddComponent<MoreHeartsScreen>();
        SceneNode& p = AddMenuPopup(root, screen, "MORE HEARTS", {840.0f, 910.0f}, UIStyle::Danger, CloseShade, true);

        // A big heart in a soft well with the stock on it.
        RectTransform& glow = UIStyle::Place(p, "HeartWell", {0.5f, 0.0f}, {330.0f, 330.0f}, {0.0f, 320.0f});
        Image& glowImage = glow.Node().AddComponent<Image>();
        glowImage.Color = Well;
        glowImage.SetSprite(Sprite::Circle());
        glowImage.RaycastTarget = false;
        // The count is a child of the heart and the heart a child of the well, so the three move
        // as one.
        Image& heart = AddIcon(glow.Node(), "Heart", RewardIcons::Heart(), {0.5f, 0.5f}, {280.0f, 280.0f}, {0.0f, 6.0f});
        Text& count =
            UIWidgets::AddLabel(heart.Node(), "Count", "", {0.5f, 0.45f}, {220.0f, 80.0f}, UIStyle::BodySize + 4.0f, UIStyle::Light, true);
        auto& presenter = heart.Node().AddComponent<PresenterHearts>();
        // The callback keeps its own copy of the reference and tests it at each call, so a value
        // arriving after the text is destroyed is dropped. Capturing count by address would leave
        // it dangling.
        Ref<Text> countTarget = count;
        presenter.SetTextTarget([countTarget](const std::string& value) {
            if (countTarget) countTarget->SetText(value);
        });

        RectTransform& timer = UIStyle::Place(p, "TimerPill", {0.5f, 0.0f}, {640.0f, 96.0f}, {0.0f, 545.0f});
        // A radius of 48 is half the pill's height of 96, which makes the ends fully round; change
        // the two together.
        UIStyle::AddImage(timer.Node(), Well, 48.0f).RaycastTarget = false;
        screen.RecoverTimerText = UIWidgets::AddLabel(timer.Node(), "RecoverTimerText", "", {0.5f, 0.5f}, {600.0f, 70.0f},
                                                      UIStyle::BodySize - 4.0f, UIStyle::Ink, true);

        UIWidgets::AddLabel(p, "Offer", "Watch a short video for one more heart", {0.5f, 0.0f}, {720.0f, 60.0f}, UIStyle::SmallSize,
                            UIStyle::InkSoft, false, {0.0f, 650.0f});
        UIButton& ad = UIWidgets::AddUIButton(p, "AdHeartButton", "+1", {0.5f, 0.0f}, {600.0f, 150.0f}, UIStyle::Secondary,
                                              UIStyle::SecondaryDark, {0.0f, 770.0f});
        SceneNode& face = UIStyle::FaceOf(ad.Node());
        // The button's own label is squeezed into a slot to make room for the rest. On a face 600
        // wide the play icon covers 38 to 122, "+1" starts at 150, the heart covers 222 to 298 and
        // the uses left cover 325 to 575.
        if (SceneNode* label = face.Find("Label")) {
            RectTransform& rect = RectOf(*label);
            rect.SetOffsetMin({150.0f, 0.0f});
            rect.SetOffsetMax({-300.0f, 0.0f});
            label->GetComponent<Text>()->HorizontalAlign = HAlign::Left;
        }
        AddIcon(face, "PlayIcon", UIWidgets::PlayIcon(), {0.0f, 0.5f}, {84.0f, 84.0f}, {80.0f, 0.0f});
        // Kept in a variable because the flying heart starts from this icon.
        Image& adHeart = AddIcon(face, "HeartIcon", RewardIcons::Heart(UIStyle::Light), {0.0f, 0.5f}, {76.0f, 76.0f}, {260.0f, 0.0f});
        screen.AdHeartButtonText = UIWidgets::AddLabel(face, "AdHeartButtonText", "", {1.0f, 0.5f}, {250.0f, 80.0f}, UIStyle::BodySize,
                                                       UIStyle::Light, true, {-150.0f, 0.0f});
        screen.AdHeartButton = ad;

        // Last child of the popup, so the won heart flies over the panel.
        RectTransform& flight = UIStyle::Stretch(root, "HeartFlight");
        auto& effect = flight.Node().AddComponent<SpriteFlyUIEffect>();
        // The effect's type and the sprite template are set separately and must name the same
        // type.
        effect.effectType = FlyEffectType::Heart;
        effect.effectsUIParen = flight;
        effect.spritePrefab = FlyEffectsLayer::SpritePrefab(FlyEffectType::Heart);
        effect.defaultScreenStart = adHeart.Node();
        effect.defaultScreenTarget = heart.Node();
        screen.HeartFlyUIEffect = effect;
    });
}

std::string MoreHeartsScreen::AdButtonText(std::pair<int, int> account) {
    // The pair holds uses spent first, then the limit: (1, 5) gives "4/5 Free". The difference is
    // not clamped, so the caller keeps the first number within the second.
    return fmt::format("{0}/{1} Free", account.second - account.first, account.second);
}

std::string MoreHeartsScreen::RecoverTimeText(int secondsRemaining, bool isFull, bool withHours) {
    // Fullness is tested first, so full hearts win whatever the seconds say. Zero and negative
    // seconds then share one message, and the divisions below see positive values only.
    if (isFull) return "All hearts recovered!";
    if (secondsRemaining <= 0) return "Giving +1 heart...";
    const int seconds = secondsRemaining % 60;
    // For 3725 seconds: 3725 / 3600 is 1, 3725 / 60 % 60 is 62 % 60, so 2, and 5 seconds remain,
    // giving "01:02:05".
    if (withHours) return fmt::format("Next heart in: {0:02}:{1:02}:{2:02}", secondsRemaining / 3600, secondsRemaining / 60 % 60, seconds);
    // Minutes wrap at 60 here too, so 3725 would read "02:05"; waits of an hour or more need
    // withHours.
    return fmt::format("Next heart in: {0:02}:{1:02}", secondsRemaining / 60 % 60, seconds);
}

void MoreHeartsScreen::UpdateAdButtonState(std::pair<int, int> account, bool canOffer) {
    // Both conditions must hold for a press, while the text is refreshed regardless: at (5, 5) the
    // button is off and reads "0/5 Free".
    if (UIButton* button = AdHeartButton.Get()) button->SetInteractable(canOffer && account.first < account.second);
    if (Text* text = AdHeartButtonText.Get()) text->SetText(AdButtonText(account));
}

void MoreHeartsScreen::UpdateRecoverTimeText(int secondsRemaining, bool isFull, bool withHours) {
    if (Text* text = RecoverTimerText.Get()) text->SetText(RecoverTimeText(secondsRemaining, isFull, withHours));
}

void RegisterMenuPopupPrefabs() {
    // The three templates do not refer to one another, so their order is free.
    SettingPopup::RegisterPrefab();
    ChooseNameScreen::RegisterPrefab();
    MoreHeartsScreen::RegisterPrefab();
}

}  // namespace Infrastructure
