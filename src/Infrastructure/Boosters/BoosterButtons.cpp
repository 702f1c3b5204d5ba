/*
 * Builds the booster buttons into the slots that the gameplay screen hands over. Each public
 * function returns a builder that the screen runs later; it pairs slot and booster kind by index,
 * looks up the kind's configuration and assembles the button, its stock badge and its buy button.
 * Finished buttons are added to the screen's ButtonBoosters, where other code finds them by kind.
 */
#include "Infrastructure/Boosters/BoosterButtons.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/Boosters/UIBoosterButton.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <array>

namespace Infrastructure {

using namespace Engine;

namespace {

// Index i here belongs to slots[i], so reordering this list moves the buttons on screen.
constexpr std::array<BoosterType, 4> SlotOrder{BoosterType::Firestorm, BoosterType::Freeze, BoosterType::PowerUp,
                                               BoosterType::DoubleAttack};

// Kinds without a colour of their own, None among them, fall back to the style's secondary colour.
Rgba FaceColour(BoosterType type) {
    switch (type) {
        case BoosterType::Firestorm: return Rgba::FromHex(0xE8623A);
        case BoosterType::Freeze: return Rgba::FromHex(0x3FA7E0);
        case BoosterType::PowerUp: return Rgba::FromHex(0x8E5BD8);
        case BoosterType::DoubleAttack: return Rgba::FromHex(0xE0A526);
        default: return UIStyle::Secondary;
    }
}

void AddBoosterButton(SceneNode& slot, const BoosterConfig& config, GameplayScreen& screen) {
    RectTransform& root = UIStyle::Stretch(slot, "BoosterButton", 6.0f);
    const Rgba colour = FaceColour(config.type);
    Image& lip =
        UIStyle::AddImage(root.Node(), Rgba{colour.R * 0.7f, colour.G * 0.7f, colour.B * 0.7f, 1.0f}, UIStyle::CornerMedium - 6.0f);
    RectTransform& face = UIStyle::Stretch(root.Node(), "Face");
    // Pulls the face's lower edge up by 8 units, so the darker lip shows beneath it as a rim. The
    // face and icon ignore raycasts, which leaves the lip, the button's target graphic, to receive
    // the press.
    face.SetOffsetMax({0.0f, -8.0f});
    UIStyle::AddImage(face.Node(), colour, UIStyle::CornerMedium - 6.0f).RaycastTarget = false;
    RectTransform& icon = UIStyle::Stretch(face.Node(), "Icon", 18.0f);
    Image& iconImage = icon.Node().AddComponent<Image>();
    iconImage.SetSprite(RewardIcons::Booster(config.type));
    iconImage.RaycastTarget = false;

    Button& engineButton = root.Node().AddComponent<Button>();
    engineButton.TargetGraphic = lip;
    root.Node().AddComponent<CanvasGroup>();
    auto& booster = root.Node().AddComponent<UIBoosterButton>();
    booster.button = engineButton;
    booster.config = config;

    // The stock on a badge at the top corner.
    auto& view = root.Node().AddComponent<BoosterButtonView>();
    // Badge and buy button are children of the slot, not of the button root, so they lie outside
    // the root's CanvasGroup.
    RectTransform& badge = UIStyle::Place(slot, "CountBadge", {1.0f, 0.0f}, {64.0f, 64.0f}, {-8.0f, 8.0f});
    Image& badgeImage = badge.Node().AddComponent<Image>();
    badgeImage.Color = UIStyle::Light;
    badgeImage.SetSprite(Sprite::Circle());
    badgeImage.RaycastTarget = false;
    view.text = UIWidgets::AddLabel(badge.Node(), "Count", "0", {0.5f, 0.5f}, {60.0f, 50.0f}, UIStyle::SmallSize, UIStyle::Ink, true);
    booster.view = view;

    // The small buy button at the bottom corner.
    UIButton& add = UIWidgets::AddIconButton(slot, "AddButton", UIWidgets::PlusIcon(), {1.0f, 1.0f}, 58.0f, UIStyle::Primary,
                                             UIStyle::PrimaryDark, {-6.0f, -6.0f});
    booster.addButton = add;
    // PowerUpBooster searches this list for the button its sprite starts from.
    screen.ButtonBoosters.emplace_back(booster);
}

}  // namespace

GameplayScreen::BoosterBuilder BoosterButtonsBuilder() {
    return [](GameplayScreen& screen, std::vector<SceneNode*>& slots) {
        // Loaded each time the builder runs, not when it is created. An unreadable file gives an
        // empty configuration, so each slot is then logged and left empty.
        std::optional<RootBoosterConfig> config = RootBoosterConfig::Load();
        BoosterButtonsBuilder(config ? std::move(*config) : RootBoosterConfig())(screen, slots);
    };
}

GameplayScreen::BoosterBuilder BoosterButtonsBuilder(RootBoosterConfig config) {
    return [config = std::move(config)](GameplayScreen& screen, std::vector<SceneNode*>& slots) {
        // Stops at the shorter of the two: with three slots DoubleAttack gets no button, and a
        // fifth slot would stay untouched.
        for (std::size_t i = 0; i < slots.size() && i < SlotOrder.size(); ++i) {
            const BoosterConfig* found = config.Find(SlotOrder[i]);
            if (!found) {
                Log::Error("[BoosterButtons] No booster data for {0}: its slot stays empty", BoosterTypeNames.Name(SlotOrder[i]));
                // Skipping keeps the index in step, so later boosters still land in their own
                // slots.
                continue;
            }
            AddBoosterButton(*slots[i], *found, screen);
        }
    };
}

}  // namespace Infrastructure
