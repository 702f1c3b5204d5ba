/*
 * Registers the builder of the daily reward popup: a panel with seven day cells, an open button
 * that shares its place with a countdown, and a hidden overlay where the opened day is claimed.
 * AddCell makes each day from a row of the Week table and joins its looks to a reward component.
 * The builder stores references to the parts in the popup's fields, and it sets only the starting
 * state. Children are added from back to front, so the order of the calls decides what covers
 * what.
 */
#include "Infrastructure/UI/Screens/DailyRewardPopup.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/Rewards/BoosterReward.h"
#include "Infrastructure/Rewards/CoinsReward.h"
#include "Infrastructure/StateMachines/StateButtons/UIBaseComponentStateMachine.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/DailyRewards/PulsingRewardCellView.h"
#include "Mechanics/Misc/CountdownToNextDay.h"

#include <fmt/format.h>

#include <cmath>

namespace Infrastructure {

using namespace Engine;

namespace {

constexpr Rgba ClosedFace = Rgba::FromHex(0xF1E4CC);
constexpr Rgba ClosedEdge = Rgba::FromHex(0xD8C2A0);
constexpr Rgba SelectedFace = Rgba::FromHex(0xFFFBF0);
constexpr Rgba ClaimedFace = Rgba::FromHex(0xDDF1D6);
constexpr Rgba Orange = Rgba::FromHex(0xE8892B);

struct DayReward {
    int Amount;
    BoosterType Booster;  // None: coins
    // Handed on as the reward's spriteShowSizeMultiplier. Only the seventh day's purse departs
    // from 1.
    float IconScale = 1.0f;
};

// A week that grows: coins most days, a booster every other day, a big purse on the seventh.
constexpr DayReward Week[] = {
    {20, BoosterType::None}, {1, BoosterType::Freeze},    {40, BoosterType::None},         {1, BoosterType::PowerUp},
    {60, BoosterType::None}, {1, BoosterType::Firestorm}, {150, BoosterType::None, 1.25f},
};

// None lands in the default and flies as coins. A booster type newly used in Week needs its own
// case here, or its reward would fly as coins too.
FlyEffectType FlyOf(BoosterType type) {
    switch (type) {
        case BoosterType::Freeze: return FlyEffectType::FreezeBooster;
        case BoosterType::Firestorm: return FlyEffectType::FirestormBooster;
        case BoosterType::PowerUp: return FlyEffectType::PowerUp;
        default: return FlyEffectType::Coins;
    }
}

// A rounded face on a darker edge, filling the cell. The edge is an outline just wide enough to
// reach under the face's rounder corners, so the pulsing day does not fill its area twice.
SceneNode& AddLook(SceneNode& cell, std::string name, const Rgba& edge, const Rgba& face, float edgeWidth) {
    RectTransform& root = UIStyle::Stretch(cell, std::move(name));
    Image& rim = UIStyle::AddImage(root.Node(), edge, UIStyle::CornerMedium);
    // The factor comes from the corners. The face is inset by the edge width e, but its radius
    // shrinks by only e / 2, so along the diagonal the gap is e * 1.414 - e / 2 * 0.414, about
    // 1.21 * e. Rounded up with one more unit, an edge of 6 gives an outline of 9, and an edge of
    // 10 gives 14.
    rim.SetSprite(Sprite::Outline(UIStyle::CornerMedium, std::ceil(edgeWidth * 1.21f) + 1.0f));
    rim.RaycastTarget = false;
    RectTransform& inner = UIStyle::Stretch(root.Node(), "Face", edgeWidth);
    UIStyle::AddImage(inner.Node(), face, UIStyle::CornerMedium - edgeWidth * 0.5f).RaycastTarget = false;
    return root.Node();
}

// The band hangs on the look and not on the cell, so each look carries its own colours and the
// caption comes and goes with it. An empty `text` gives "DAY n"; any other text replaces that.
void AddDayCaption(SceneNode& look, int day, glm::vec2 size, const Rgba& band, const Rgba& ink, std::string text = {}) {
    RectTransform& bandRect = UIStyle::Place(look, "Band", {0.5f, 0.0f}, {size.x - 28.0f, 58.0f}, {0.0f, 44.0f});
    UIStyle::AddImage(bandRect.Node(), band, UIStyle::CornerSmall).RaycastTarget = false;
    UIWidgets::AddLabel(bandRect.Node(), "Day", text.empty() ? fmt::format("DAY {0}", day) : std::move(text), {0.5f, 0.5f},
                        {size.x - 40.0f, 54.0f}, UIStyle::SmallSize, ink, true);
}

// Builds the looks first and the icon and amount after them, so one icon and one amount serve all
// four looks and stay above whichever is shown. The tick is a child of the claimed look and
// therefore shows only with it.
Mechanics::RewardCell& AddCell(SceneNode& parent, int day, const DayReward& gift, glm::vec2 size, glm::vec2 offset) {
    RectTransform& rect = UIStyle::Place(parent, fmt::format("Day{0}", day), {0.5f, 0.5f}, size, offset);
    SceneNode& node = rect.Node();

    auto& view = node.AddComponent<Mechanics::PulsingRewardCellView>();
    SceneNode& closed = AddLook(node, "Closed", ClosedEdge, ClosedFace, 6.0f);
    AddDayCaption(closed, day, size, ClosedEdge, UIStyle::InkSoft);
    SceneNode& selected = AddLook(node, "Selected", UIStyle::Gold, SelectedFace, 10.0f);
    AddDayCaption(selected, day, size, UIStyle::Gold, UIStyle::Ink);
    SceneNode& revealed = AddLook(node, "Revealed", Orange, SelectedFace, 10.0f);
    AddDayCaption(revealed, day, size, Orange, UIStyle::Light);
    SceneNode& claimed = AddLook(node, "Claimed", UIStyle::Primary, ClaimedFace, 6.0f);
    AddDayCaption(claimed, day, size, UIStyle::Primary, UIStyle::Light);
    // The view needs all four looks to switch between them. None is turned off here: as built they
    // lie on top of one another, the claimed one uppermost.
    view.closedPanel = closed;
    view.selectedPanel = selected;
    view.revealedPanel = revealed;
    view.claimedPanel = claimed;

    // A wide cell sets the picture and the amount side by side.
    const bool wide = size.x > size.y * 2.0f;
    // Of the sizes used here only the seventh day's is wide: 862 > 270 * 2, while 270 is far below
    // 330 * 2. There the icon sits 120 left of the centre and the amount 110 right of it, both 30
    // lower to stay clear of the caption band. In a narrow cell the amount goes under the icon,
    // measured from the bottom edge.
    RectTransform& iconRect =
        UIStyle::Place(node, "Icon", {0.5f, 0.5f}, {130.0f, 130.0f}, wide ? glm::vec2{-120.0f, 30.0f} : glm::vec2{0.0f, 10.0f});
    Image& icon = iconRect.Node().AddComponent<Image>();
    icon.RaycastTarget = false;
    // The icon has no sprite yet and the amount below starts empty; the view holds both so that
    // they can be filled later.
    view.rewardIcon = icon;
    view.amountText = wide ? UIWidgets::AddLabel(node, "Amount", "", {0.5f, 0.5f}, {300.0f, 90.0f}, UIStyle::HeadingSize, UIStyle::Ink,
                                                 true, {110.0f, 30.0f})
                           : UIWidgets::AddLabel(node, "Amount", "", {0.5f, 1.0f}, {size.x - 20.0f, 60.0f}, UIStyle::BodySize, UIStyle::Ink,
                                                 true, {0.0f, -46.0f});

    // A green tick on the days already taken.
    RectTransform& tick = UIStyle::Place(claimed, "Tick", {1.0f, 1.0f}, {74.0f, 74.0f}, {-30.0f, -30.0f});
    Image& tickDisc = tick.Node().AddComponent<Image>();
    tickDisc.SetSprite(Sprite::Circle());
    tickDisc.Color = UIStyle::PrimaryDark;
    tickDisc.RaycastTarget = false;
    Image& tickMark = UIStyle::Stretch(tick.Node(), "Mark", 8.0f).Node().AddComponent<Image>();
    tickMark.SetSprite(RewardIcons::Check());
    tickMark.RaycastTarget = false;

    SceneNode& rewardNode = node.CreateChild("Reward");
    // Points to whichever component the branch adds, so the fields common to both kinds are set
    // once, after it.
    RewardBase* reward = nullptr;
    if (gift.Booster == BoosterType::None) {
        auto& coins = rewardNode.AddComponent<CoinsReward>();
        coins.itemSprite = UIWidgets::CoinIcon();
        coins.rewardNameKey = "COINS";
        reward = &coins;
    } else {
        auto& booster = rewardNode.AddComponent<BoosterReward>();
        booster.boosterType = gift.Booster;
        booster.itemSprite = RewardIcons::Booster(gift.Booster);
        // The key is the type's name in BoosterTypeNames, so a changed name there changes the key
        // as well.
        booster.rewardNameKey = std::string(BoosterTypeNames.Name(gift.Booster));
        reward = &booster;
    }
    // Day 4 gets amount 1, scale 1 and the power-up flight; day 7 gets 150, 1.25 and the coin
    // flight.
    reward->rewardAmount = gift.Amount;
    reward->spriteShowSizeMultiplier = gift.IconScale;
    // Must agree with the "x2" that AddOpenPanel writes on its advertisement button, as that
    // caption is fixed text.
    reward->multiplyValue = 2;
    reward->flyEffect = FlyOf(gift.Booster);

    // Ties together the two halves made above, what the day grants and how it looks, and is what
    // the popup keeps in RewardItems.
    auto& cell = node.AddComponent<Mechanics::RewardCell>();
    cell.reward = *reward;
    cell.view = view;
    return cell;
}

void AddRibbon(SceneNode& panel, std::string caption) {
    RectTransform& ribbon = UIStyle::Place(panel, "Ribbon", {0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, 4.0f});
    UIStyle::AddImage(ribbon.Node(), Rgba::FromHex(0xC98A12), UIStyle::CornerMedium).RaycastTarget = false;
    RectTransform& face = UIStyle::Stretch(ribbon.Node(), "Face");
    // Lifts the lower edge of the face by 12, so the darker plate behind shows as a lip along the
    // bottom.
    face.SetOffsetMax({0.0f, -12.0f});
    UIStyle::AddImage(face.Node(), UIStyle::Gold, UIStyle::CornerMedium).RaycastTarget = false;
    UIWidgets::AddLabel(face.Node(), "Caption", std::move(caption), {0.5f, 0.5f}, {620.0f, 100.0f}, UIStyle::HeadingSize, UIStyle::Light,
                        true);
}

// Builds the overlay on the popup's root instead of the panel, so that it covers the whole screen.
// It returns the panel component and also fills popup.OpenPanelSlot, which is why it takes the
// popup.
Mechanics::RewardOpenPanel& AddOpenPanel(SceneNode& root, DailyRewardPopup& popup) {
    RectTransform& area = UIStyle::Stretch(root, "OpenPanel");
    UIStyle::AddImage(area.Node(), UIStyle::Dim.WithAlpha(0.35f));  // takes the taps meant for the days beneath
    auto& panel = area.Node().AddComponent<Mechanics::RewardOpenPanel>();

    // Soft rings of light behind the opened day.
    for (int i = 0; i < 3; ++i) {
        // Diameters run 620, 470, 320 while the opacity rises 0.16, 0.26, 0.36. The largest ring
        // comes first, so the smaller ones lie over it and the light gathers towards the middle.
        const float d = 620.0f - static_cast<float>(i) * 150.0f;
        RectTransform& ring = UIStyle::Place(area.Node(), fmt::format("Glow{0}", i), {0.5f, 0.43f}, {d, d});
        Image& glow = ring.Node().AddComponent<Image>();
        glow.SetSprite(Sprite::Circle());
        glow.Color = Rgba::FromHex(0xFFE7A0, 0.16f + 0.1f * static_cast<float>(i));
        glow.RaycastTarget = false;
    }
    UIWidgets::AddLabel(area.Node(), "Title", "YOUR GIFT!", {0.5f, 0.26f}, {900.0f, 120.0f}, UIStyle::TitleSize, UIStyle::Light, true);
    // A point without size, at the same anchor as the rings, so what is placed on it sits in the
    // middle of the light. Move the two together.
    popup.OpenPanelSlot = UIStyle::Place(area.Node(), "OpenPanelSlot", {0.5f, 0.43f}, {0.0f, 0.0f}).Node();

    UIButton& claim = UIWidgets::AddUIButton(area.Node(), "ClaimButton", "CLAIM", {0.5f, 0.62f}, {560.0f, 150.0f}, UIStyle::Primary,
                                             UIStyle::PrimaryDark);
    claim.soundOnClick = SoundId::Purchase;
    // The leading spaces push the caption to the right, away from the badge at the button's left
    // end.
    UIButton& multiply = UIWidgets::AddUIButton(area.Node(), "MultiplyButton", "   WATCH AD  x2", {0.5f, 0.71f}, {560.0f, 130.0f},
                                                UIStyle::Secondary, UIStyle::SecondaryDark);
    RectTransform& badge = UIStyle::Place(multiply.Node(), "AdBadge", {0.0f, 0.5f}, {76.0f, 76.0f}, {62.0f, -6.0f});
    Image& play = badge.Node().AddComponent<Image>();
    play.SetSprite(UIWidgets::PlayIcon());
    play.RaycastTarget = false;
    panel.claimButton = claim;
    panel.multiplyButton = multiply;
    // Switched off only once everything is wired. Whoever opens a gift has to activate this node.
    area.Node().SetActive(false);
    return panel;
}

}  // namespace

// Has to run before a popup is requested by PrefabPath. The builder captures nothing, so each
// popup is made from the root it is given and the constants above.
void DailyRewardPopup::RegisterPrefab() {
    Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<DailyRewardPopup>();
        popup.animator = &root.AddComponent<Animator>();
        popup.layer = ScreenLayer::Popup;
        popup.soundOnOpen = SoundId::UIAppear;
        // Added first to lie behind the panel. The overlay's own dimming of 0.35 comes on top of
        // it later, and together they let through 0.38 * 0.65, about a quarter of what is behind.
        UIWidgets::AddDimmer(root).Color = UIStyle::Dim.WithAlpha(0.62f);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.5f}, {980.0f, 1420.0f});
        SceneNode& face = UIStyle::FaceOf(panel.Node());
        AddRibbon(panel.Node(), "DAILY REWARD");
        Text& hint = UIWidgets::AddLabel(face, "Hint", "Come back every day for a bigger gift", {0.5f, 0.0f}, {860.0f, 60.0f},
                                         UIStyle::SmallSize, UIStyle::InkSoft, false, {0.0f, 150.0f});

        RectTransform& days = UIStyle::Stretch(face, "Days");
        const glm::vec2 small{270.0f, 330.0f};
        // Two rows of three: i % 3 gives x of -296, 0 and 296, and the rows are centred at -330
        // and 24. With cells of 270 by 330 this leaves gaps of 26 across and 24 down, so a new
        // cell size needs new steps.
        for (int i = 0; i < 6; ++i) {
            const float x = (static_cast<float>(i % 3) - 1.0f) * 296.0f;
            const float y = i < 3 ? -330.0f : 24.0f;
            popup.RewardItems.emplace_back(AddCell(days.Node(), i + 1, Week[i], small, {x, y}));
        }
        // As wide as the three columns above it, 2 * 296 + 270 = 862. Its top is at 346 - 135 =
        // 211, just below the second row's foot at 24 + 165 = 189.
        popup.RewardItems.emplace_back(AddCell(days.Node(), 7, Week[6], {862.0f, 270.0f}, {0.0f, 346.0f}));

        popup.OpenButton = UIWidgets::AddUIButton(face, "OpenButton", "OPEN", {0.5f, 1.0f}, {560.0f, 150.0f}, UIStyle::Primary,
                                                  UIStyle::PrimaryDark, {0.0f, -110.0f});
        // Once today's gift is taken: how long until the next one (local midnight), once a second.
        popup.ComeBackText = UIWidgets::AddLabel(face, "ComeBackText", "Your next gift comes in", {0.5f, 1.0f}, {860.0f, 60.0f},
                                                 UIStyle::SmallSize, UIStyle::InkSoft, false, {0.0f, -165.0f});
        // A child of the come-back line, so showing or hiding that one node handles both texts.
        // The time stands 70 below the line.
        Text& left = UIWidgets::AddLabel(popup.ComeBackText->Node(), "Countdown", "00:00:00", {0.5f, 0.5f}, {860.0f, 80.0f},
                                         UIStyle::HeadingSize, UIStyle::Ink, true, {0.0f, 70.0f});
        popup.NextGiftCountdown = popup.ComeBackText->Node().AddComponent<Mechanics::CountdownToNextDay>();
        popup.NextGiftCountdown->countdownText = left;
        // The line and its countdown take up the same strip as the open button, so only one of the
        // two may show at a time. The popup starts with the button.
        popup.ComeBackText->Node().SetActive(false);
        // The state closes the offer, so that whoever queued it goes on.
        UIButton& close = UIWidgets::AddIconButton(panel.Node(), "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f,
                                                   UIStyle::Danger, Rgba::FromHex(0xA8362D), {-24.0f, 24.0f});
        popup.CloseButton = close;
        // Going back uses the same button as the cross, so both ways out end alike.
        popup.BackButton = close;
        // The days node is the parent of all seven cells, so hiding it hides them all; a cell
        // meant to stay in sight must be moved out from under it. The ribbon is not in the list
        // and stays.
        popup.ObjectsToHideOnOpen = {days.Node(), close.Node(), hint.Node(), popup.OpenButton->Node()};
        // Comes last, so that the overlay lies above the panel and its cells when it is activated.
        popup.OpenPanel = AddOpenPanel(root, popup);
    });
}

}  // namespace Infrastructure
