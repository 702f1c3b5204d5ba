/*
 * Builds the templates of three popups that pause the game, the pause menu, the booster purchase
 * and the booster introduction, and fills the two booster ones from a BoosterConfig. Each
 * RegisterPrefab stores a builder that adds the popup component first and then writes references
 * to the labels, images and buttons it creates into that component. Init and SetConfig later reach
 * the widgets through those references, replacing the placeholder texts and the empty pictures.
 * Sizes and offsets are fixed numbers measured from the panel's edges, so moving one row means
 * checking its neighbours.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Boosters/PresenterCountBooster.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/Screens/BoosterGuidePopup.h"
#include "Infrastructure/UI/Screens/BuyBoosterPopup.h"
#include "Infrastructure/UI/Screens/PausePopup.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <fmt/format.h>

namespace Infrastructure {

using namespace Engine;

// Writes "v" and the application's version into the version label. Without a label it does
// nothing.
void SettingButtonScreen::ShowHook() {
    if (Text* text = versionText.Get()) text->SetText(fmt::format("v{0}", ApplicationVersion));
}

namespace {

// The fill behind the booster's picture, shared by the purchase and introduction popups.
inline constexpr Rgba RowColour = Rgba::FromHex(0xF3E6CF);

}  // namespace

Prefab PausePopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<PausePopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.isPauseGame = true;
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.48f}, {840.0f, 1150.0f});
        SceneNode& p = panel.Node();
        UIWidgets::AddTitleRibbon(p, "PAUSED", UIStyle::Secondary, UIStyle::SecondaryDark);

        // The setting rows step by 148 units (185, 333, 481) and the buttons below by 164 (650,
        // 814, 978). At 140 high, the buttons are 24 apart and the last one ends at 1048 in a
        // panel of 1150, which leaves the strip at the bottom for the version label.
        popup.MusicToggle = UIWidgets::AddSettingRow(p, "Music", "Music", 185.0f);
        popup.SoundToggle = UIWidgets::AddSettingRow(p, "Sound", "Sound", 333.0f);
        popup.HapticToggle = UIWidgets::AddSettingRow(p, "Haptic", "Vibration", 481.0f);

        // Resume doubles as the back button, so leaving by either reference enters the same
        // "GameplayState".
        popup.BackButton = popup.ResumeButton =
            UIWidgets::AddStateButton(p, "ResumeButton", "Resume", {0.5f, 0.0f}, {600.0f, 140.0f}, UIStyle::Primary, UIStyle::PrimaryDark,
                                      {0.0f, 650.0f}, ButtonStateMode::Enter, "GameplayState");
        popup.RestartButton = UIWidgets::AddStateButton(p, "RestartButton", "Restart", {0.5f, 0.0f}, {600.0f, 140.0f}, UIStyle::Secondary,
                                                        UIStyle::SecondaryDark, {0.0f, 814.0f}, ButtonStateMode::Enter, "RestartState");
        // Unlike Resume and Restart, this button carries no state to enter. Its press has to be
        // handled by code that holds ToMainButton.
        UIButton& toMain = UIWidgets::AddUIButton(p, "ToMainButton", "Main Menu", {0.5f, 0.0f}, {600.0f, 140.0f}, UIStyle::Danger,
                                                  Rgba::FromHex(0xA93A31), {0.0f, 978.0f});
        // Leaving the level costs a heart, as surrender does: the same heart and "-1" on the button.
        SceneNode& toMainFace = *toMain.Node().Find("Face");
        // The heart is placed on the face, which was found by name, as the label is below. Both
        // lookups depend on the child names "Face" and "Label" that AddUIButton gives, so renaming
        // them there breaks this template.
        RectTransform& heartIcon = UIStyle::Place(toMainFace, "Icon", {0.0f, 0.5f}, {84.0f, 84.0f}, {80.0f, 0.0f});
        Image& heartImage = heartIcon.Node().AddComponent<Image>();
        heartImage.SetSprite(RewardIcons::Heart(UIStyle::Light));
        heartImage.RaycastTarget = false;
        // Starts the label's rectangle 110 units in from the left to make room for the heart, and
        // passes the old vertical offset back unchanged, since SetOffsetMin sets both axes.
        if (auto* label = toMainFace.Find("Label")->GetComponent<RectTransform>()) label->SetOffsetMin({110.0f, label->OffsetMin().y});
        // The cost is fixed text, not read from the rule that takes the heart, so the two have to
        // be changed together.
        UIWidgets::AddLabel(toMain.Node(), "Cost", "-1", {1.0f, 0.5f}, {90.0f, 60.0f}, UIStyle::BodySize, UIStyle::Light, true,
                            {-70.0f, -6.0f});
        popup.ToMainButton = toMain;
        popup.versionText = UIWidgets::AddLabel(p, "VersionText", "", {0.5f, 1.0f}, {600.0f, 44.0f}, UIStyle::SmallSize - 6.0f,
                                                UIStyle::InkSoft, false, {0.0f, -40.0f});
    });
}

// The title, description, price and picture made here are placeholders until Init runs with a
// booster's config. The stock number is separate: it belongs to the count presenter on the badge.
Prefab BuyBoosterPopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<BuyBoosterPopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.isPauseGame = true;
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.48f}, {840.0f, 1100.0f});
        SceneNode& p = panel.Node();
        // The ribbon is assembled here piece by piece, which gives direct access to its label:
        // Init has to replace that text with the booster's name.
        RectTransform& ribbon = UIStyle::Place(p, "Ribbon", {0.5f, 0.0f}, {620.0f, 124.0f}, {0.0f, 4.0f});
        UIStyle::AddImage(ribbon.Node(), Rgba::FromHex(0xC98A12), UIStyle::CornerMedium).RaycastTarget = false;
        RectTransform& ribbonFace = UIStyle::Stretch(ribbon.Node(), "Face");
        ribbonFace.SetOffsetMax({0.0f, -10.0f});
        UIStyle::AddImage(ribbonFace.Node(), UIStyle::Gold, UIStyle::CornerMedium).RaycastTarget = false;
        popup.titleText = UIWidgets::AddLabel(ribbonFace.Node(), "TitleText", "Booster", {0.5f, 0.5f}, {600.0f, 96.0f},
                                              UIStyle::HeadingSize, UIStyle::Ink, true);

        // The close button is also the back button, so both ways out of the popup are one control.
        // Its centre lies 30 units in from the panel's top right corner, and at 110 wide it sticks
        // out past both edges by 25.
        popup.BackButton = popup.CloseButton = UIWidgets::AddIconButton(p, "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f,
                                                                        UIStyle::Danger, Rgba::FromHex(0xA93A31), {-30.0f, 30.0f});

        // The booster's picture in a soft frame, its stock on a badge at the corner.
        RectTransform& frame = UIStyle::Place(p, "IconFrame", {0.5f, 0.0f}, {300.0f, 300.0f}, {0.0f, 330.0f});
        // A corner radius of 150 on a 300-unit square turns the frame into a full circle.
        UIStyle::AddImage(frame.Node(), RowColour, 150.0f).RaycastTarget = false;
        // The 50-unit inset leaves a 200-unit square for the picture. No sprite is set here; Init
        // supplies it from the config's icon name.
        RectTransform& icon = UIStyle::Stretch(frame.Node(), "IconImage", 50.0f);
        popup.iconImage = icon.Node().AddComponent<Image>();
        popup.iconImage->RaycastTarget = false;
        // The badge is centred at 276, 276 in the 300-unit frame, about 178 from the middle, so it
        // lies just outside the circle of radius 150 and, with its own radius of 55, overlaps the
        // rim.
        RectTransform& badge = UIStyle::Place(frame.Node(), "StockBadge", {1.0f, 1.0f}, {110.0f, 110.0f}, {-24.0f, -24.0f});
        Image& badgeImage = badge.Node().AddComponent<Image>();
        badgeImage.Color = UIStyle::Secondary;
        badgeImage.SetSprite(Sprite::Circle());
        badgeImage.RaycastTarget = false;
        popup.countText =
            UIWidgets::AddLabel(badge.Node(), "Count", "0", {0.5f, 0.5f}, {100.0f, 70.0f}, UIStyle::BodySize + 4.0f, UIStyle::Light, true);
        // The namespace is needed here: the popup has a member called PresenterCountBooster, and
        // inside its own methods the bare name finds that member instead of the type.
        auto& presenter = badge.Node().AddComponent<Infrastructure::PresenterCountBooster>();
        // The presenter and the popup's countText refer to the same label, so text written through
        // one replaces what the other wrote.
        presenter.text = popup.countText;
        popup.PresenterCountBooster = presenter;

        popup.descriptionText = UIWidgets::AddLabel(p, "DescriptionText", "One more booster for the fight ahead.", {0.5f, 0.0f},
                                                    {700.0f, 150.0f}, UIStyle::BodySize, UIStyle::InkSoft, false, {0.0f, 600.0f});

        // Buy for coins: the price beside a coin on the button's face.
        UIButton& coin = UIWidgets::AddUIButton(p, "CoinButton", "", {0.5f, 0.0f}, {600.0f, 150.0f}, UIStyle::Primary, UIStyle::PrimaryDark,
                                                {0.0f, 780.0f});
        SceneNode& coinFace = UIStyle::FaceOf(coin.Node());
        RectTransform& coinIcon = UIStyle::Place(coinFace, "Coin", {0.5f, 0.5f}, {84.0f, 84.0f}, {-70.0f, 0.0f});
        Image& coinImage = coinIcon.Node().AddComponent<Image>();
        coinImage.SetSprite(UIWidgets::CoinIcon());
        coinImage.RaycastTarget = false;
        // The price is left-aligned and its box starts at the face's centre (110 less half of
        // 220), while the coin ends 28 units left of it (-70 + 42). A longer price therefore grows
        // to the right and keeps its distance from the coin.
        popup.priceText = UIWidgets::AddLabel(coinFace, "PriceText", "0", {0.5f, 0.5f}, {220.0f, 90.0f}, UIStyle::HeadingSize,
                                              UIStyle::Light, true, {110.0f, 0.0f}, HAlign::Left);
        popup.CoinButton = coin;

        UIButton& ads = UIWidgets::AddUIButton(p, "AdsButton", "Watch ad", {0.5f, 0.0f}, {600.0f, 150.0f}, UIStyle::Secondary,
                                               UIStyle::SecondaryDark, {0.0f, 950.0f});
        SceneNode& adsFace = UIStyle::FaceOf(ads.Node());
        // The label is looked up on the finished button, and the font size is changed only if one
        // is found.
        if (Text* label = UIStyle::LabelOf(adsFace)) label->FontSize = UIStyle::HeadingSize - 8.0f;
        RectTransform& play = UIStyle::Place(adsFace, "PlayIcon", {0.0f, 0.5f}, {84.0f, 84.0f}, {90.0f, 0.0f});
        Image& playImage = play.Node().AddComponent<Image>();
        playImage.SetSprite(UIWidgets::PlayIcon());
        playImage.RaycastTarget = false;
        popup.AdsButton = ads;
    });
}

// Copies one booster's name, description, price and icon into the widgets. Each reference is
// checked separately, so a template lacking one of them still gets the rest. The stock count isn't
// touched, and neither button is given anything to do here.
void BuyBoosterPopup::Init(const BoosterConfig& config) {
    if (Text* text = titleText.Get()) text->SetText(config.name);
    if (Text* text = descriptionText.Get()) text->SetText(config.description);
    if (Text* text = priceText.Get()) text->SetText(fmt::format("{0}", config.price));
    if (Image* image = iconImage.Get()) image->SetSprite(RewardIcons::BoosterByName(config.icon));
}

// The introduction's counterpart of Init: the same name, description and icon, but no price, since
// nothing is sold here.
void BoosterGuidePopup::SetConfig(const BoosterConfig& config) {
    if (Image* image = boosterImage.Get()) image->SetSprite(RewardIcons::BoosterByName(config.icon));
    if (Text* text = titleText.Get()) text->SetText(config.name);
    if (Text* text = descriptionText.Get()) text->SetText(config.description);
}

Prefab BoosterGuidePopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<BoosterGuidePopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.isPauseGame = true;
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.48f}, {840.0f, 1000.0f});
        SceneNode& p = panel.Node();
        UIWidgets::AddTitleRibbon(p, "NEW BOOSTER", UIStyle::Secondary, UIStyle::SecondaryDark);
        // The ribbon above keeps its fixed heading, so the booster's name gets a label of its own
        // below it. SetConfig replaces this text and the empty description.
        popup.titleText = UIWidgets::AddLabel(p, "TitleText", "Booster", {0.5f, 0.0f}, {700.0f, 90.0f}, UIStyle::HeadingSize, UIStyle::Ink,
                                              true, {0.0f, 210.0f});

        RectTransform& frame = UIStyle::Place(p, "IconFrame", {0.5f, 0.0f}, {300.0f, 300.0f}, {0.0f, 430.0f});
        UIStyle::AddImage(frame.Node(), RowColour, 150.0f).RaycastTarget = false;
        RectTransform& icon = UIStyle::Stretch(frame.Node(), "BoosterImage", 50.0f);
        popup.boosterImage = icon.Node().AddComponent<Image>();
        popup.boosterImage->RaycastTarget = false;

        popup.descriptionText = UIWidgets::AddLabel(p, "DescriptionText", "", {0.5f, 0.0f}, {700.0f, 150.0f}, UIStyle::BodySize,
                                                    UIStyle::InkSoft, false, {0.0f, 680.0f});
        // OK is the only button in this popup and serves as the back button too. It enters no
        // state by itself, so its press is handled by code holding the reference.
        popup.BackButton = popup.OkButton = UIWidgets::AddUIButton(p, "OkButton", "OK", {0.5f, 0.0f}, {500.0f, 140.0f}, UIStyle::Primary,
                                                                   UIStyle::PrimaryDark, {0.0f, 860.0f});
    });
}

}  // namespace Infrastructure
