/*
 * Builds the win, defeat and lose screen templates and refreshes the defeat screen's revive
 * controls. Small helpers in the unnamed namespace make the shared parts, namely the dimmed panel
 * with its ribbon, the result rows and the button icons, and each RegisterPrefab hands the prefab
 * registry a builder that puts them together. A builder adds the screen component first and then
 * stores its buttons and texts in that component's fields as it makes them. The update methods of
 * the defeat screen work through those same fields, so the pip order and the names set up in the
 * builder matter to them.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Collectors/CurrencyPresenters.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/Screens/DefeatScreen.h"
#include "Infrastructure/UI/Screens/LoseScreen.h"
#include "Infrastructure/UI/Screens/WinScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <fmt/format.h>

#include <algorithm>

namespace Infrastructure {

using namespace Engine;

// Shows one pip for each allowed attempt and fills those still unused, the filled ones first. With
// used 1 and limit 3, pips 0 to 2 show, 0 and 1 are filled and 2 is left pale; their x positions
// are -1, 0 and 1 times PipSpacing.
void DefeatScreen::UpdateReviveAttempts(std::pair<int, int> usedAndLimit) {
    const auto [used, limit] = usedAndLimit;
    // The row is centred on the pips that can really show, so a limit above the number of toggles
    // counts as that number and a negative one as zero.
    const int shown = std::clamp(limit, 0, static_cast<int>(Toggles.size()));
    for (std::size_t i = 0; i < Toggles.size(); ++i) {
        Toggle* pip = Toggles[i].Get();
        // An empty reference is skipped but still uses up its index, so the other pips keep their
        // places.
        if (!pip) continue;
        const int index = static_cast<int>(i);
        pip->Node().SetActive(index < limit);
        // Set without notifying, as this is a display refresh and not a choice by the player. Once
        // used reaches limit, no index passes the test and every pip is pale.
        pip->SetIsOnWithoutNotify(index < limit - used);
        // The pips that show stand centred in their row.
        if (auto* rect = pip->Node().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({(static_cast<float>(index) - (static_cast<float>(shown) - 1.0f) / 2.0f) * PipSpacing, 0.0f});
    }
}

// Each control is guarded on its own, so a template that leaves one out still has the others
// updated.
void DefeatScreen::UpdateButtonsStates(bool hasInInventory, std::pair<int, int> usedAndLimit, bool isAdReady) {
    const auto [used, limit] = usedAndLimit;
    if (UIButton* button = InventoryReviveButton.Get()) button->SetInteractable(hasInInventory);
    // An advertisement revive needs both an attempt left and an advertisement ready: with 2 of 3
    // used the button works as soon as isAdReady is true, with 3 of 3 it stays off whatever
    // isAdReady says.
    if (UIButton* button = AdReviveButton.Get()) button->SetInteractable(used < limit && isAdReady);
    if (Text* text = AdRevivesCountText.Get()) text->SetText(fmt::format("{0}", limit - used));
    // The template starts this note hidden. It appears when nothing is left, for example at 3 used
    // of 3.
    if (limit - used <= 0)
        if (SceneNode* timer = AdTimer.Get()) timer->SetActive(true);
}

// Switches both revive buttons together without looking at stock, attempts or advertisement.
// Passing true therefore overrides what UpdateButtonsStates decided, and that method has to run
// afterwards for its conditions to hold again.
void DefeatScreen::SetReviveButtonsInteractable(bool interactable) {
    if (UIButton* button = InventoryReviveButton.Get()) button->SetInteractable(interactable);
    if (UIButton* button = AdReviveButton.Get()) button->SetInteractable(interactable);
}

namespace {

inline constexpr Rgba RowColour = Rgba::FromHex(0xF3E6CF);
inline constexpr Rgba DangerDark = Rgba::FromHex(0xA93A31);

// Popups over the level: a dimmer, a panel and its ribbon.
SceneNode& AddEndPanel(SceneNode& root, glm::vec2 size, std::string title, const Rgba& colour, const Rgba& shade) {
    // The dimmer goes in before the panel so that the panel lies over it.
    UIWidgets::AddDimmer(root).Color = UIStyle::Dim.WithAlpha(0.7f);
    RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.47f}, size);
    UIWidgets::AddTitleRibbon(panel.Node(), std::move(title), colour, shade);
    return panel.Node();
}

// A result line: the caption on the left, the value on the right, on a soft row.
Text& AddResultRow(SceneNode& panel, std::string name, std::string caption, float y) {
    // y is the distance from the panel's top edge down to the row's centre. Rows are 120 high and
    // callers space them 140 apart, which leaves a gap of 20.
    RectTransform& row = UIStyle::Place(panel, std::move(name), {0.5f, 0.0f}, {680.0f, 120.0f}, {0.0f, y});
    UIStyle::AddImage(row.Node(), RowColour, UIStyle::CornerMedium).RaycastTarget = false;
    // The caption box is 320 wide and centred 200 from the left edge, so its text starts 40 inside
    // the row. The value box mirrors this on the right.
    UIWidgets::AddLabel(row.Node(), "Caption", std::move(caption), {0.0f, 0.5f}, {320.0f, 80.0f}, UIStyle::BodySize, UIStyle::InkSoft,
                        false, {200.0f, 0.0f}, HAlign::Left);
    // The value's text is returned so that the screen can keep it and write the real number over
    // the "0".
    return UIWidgets::AddLabel(row.Node(), "Value", "0", {1.0f, 0.5f}, {320.0f, 90.0f}, UIStyle::HeadingSize, UIStyle::Ink, true,
                               {-200.0f, 0.0f}, HAlign::Right);
}

// An icon at the left of a button's face, the label moved right to make room.
void AddButtonIcon(UIButton& button, Sprite icon) {
    // The icon is a child of the face, the same node that holds the label, so the two stay
    // together. Its box covers 38 to 122 from the face's left edge.
    SceneNode& face = UIStyle::FaceOf(button.Node());
    RectTransform& rect = UIStyle::Place(face, "Icon", {0.0f, 0.5f}, {84.0f, 84.0f}, {80.0f, 0.0f});
    Image& image = rect.Node().AddComponent<Image>();
    image.SetSprite(std::move(icon));
    // The icon must not catch the tap meant for the button under it.
    image.RaycastTarget = false;
    // The label is found by its node name. Its left edge alone moves, y being passed back
    // unchanged, and a face without such a label simply gets the icon.
    if (SceneNode* labelNode = face.Find("Label"); auto* label = labelNode ? labelNode->GetComponent<RectTransform>() : nullptr)
        label->SetOffsetMin({110.0f, label->OffsetMin().y});
}

void AddScreenBasics(SceneNode& root, UIScreen& screen) { screen.animator = &root.AddComponent<Animator>(); }

}  // namespace

// The builder captures nothing, so it depends only on the root it is given whenever it is run.
Prefab WinScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<WinScreen>();
        AddScreenBasics(root, screen);
        screen.soundOnOpen = SoundId::UIAppear;
        // No stars: a level is won or not, and a row of stars would read as a rating it does not have.
        SceneNode& p = AddEndPanel(root, {860.0f, 800.0f}, "VICTORY!", UIStyle::Primary, UIStyle::PrimaryDark);
        UIWidgets::AddLabel(p, "Message", "The line held!", {0.5f, 0.0f}, {720.0f, 70.0f}, UIStyle::BodySize + 4.0f, UIStyle::Ink, true,
                            {0.0f, 190.0f});
        // The two rows fill 250 to 510 from the panel's top, between the message at 190 and the
        // button, whose upper edge is at 555. Moving one means checking its neighbours.
        screen.ScoreValueText = AddResultRow(p, "ScoreRow", "Score", 310.0f);
        screen.RoundValueText = AddResultRow(p, "RoundRow", "Round", 450.0f);
        // One button fills both fields, so going back and continuing are the same press.
        screen.BackButton = screen.ContinueButton = UIWidgets::AddUIButton(p, "ContinueButton", "Continue", {0.5f, 0.0f}, {600.0f, 150.0f},
                                                                           UIStyle::Primary, UIStyle::PrimaryDark, {0.0f, 630.0f});
    });
}

// The controls run down the panel by fixed distances from its top: pips at 370, stock revive at
// 560, advertisement revive at 740, its note at 855 and giving up at 990, in a panel 1150 high.
Prefab DefeatScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<DefeatScreen>();
        AddScreenBasics(root, screen);
        SceneNode& p = AddEndPanel(root, {860.0f, 1150.0f}, "DEFEATED", UIStyle::Danger, DangerDark);

        UIWidgets::AddLabel(p, "Message", "An enemy broke through!", {0.5f, 0.0f}, {760.0f, 70.0f}, UIStyle::BodySize + 4.0f, UIStyle::Ink,
                            true, {0.0f, 190.0f});
        UIWidgets::AddLabel(p, "AttemptsCaption", "Revive attempts left", {0.5f, 0.0f}, {760.0f, 56.0f}, UIStyle::SmallSize,
                            UIStyle::InkSoft, false, {0.0f, 270.0f});
        // The attempt pips: a pale heart, filled red while the attempt is still there.
        RectTransform& pips = UIStyle::Place(p, "Toggles", {0.5f, 0.0f}, {700.0f, 120.0f}, {0.0f, 370.0f});
        // The largest number of attempts the row can show. UpdateReviveAttempts goes by the size
        // of Toggles, so it follows a change made here.
        constexpr int PipCount = 5;
        for (int i = 0; i < PipCount; ++i) {
            // Centres the full row: with five pips the factors are -2, -1, 0, 1 and 2.
            // UpdateReviveAttempts uses the same rule for the pips that show.
            const float x = (static_cast<float>(i) - (PipCount - 1) / 2.0f) * DefeatScreen::PipSpacing;
            RectTransform& pip = UIStyle::Place(pips.Node(), "Pip" + std::to_string(i), {0.5f, 0.5f}, {110.0f, 110.0f}, {x, 0.0f});
            // The pale heart sits on the pip's own node and the red one on a child, so hiding the
            // checkmark uncovers the pale heart.
            Image& empty = pip.Node().AddComponent<Image>();
            empty.SetSprite(RewardIcons::Heart(Rgba::FromHex(0xD9CBB8)));
            empty.RaycastTarget = false;
            RectTransform& fill = UIStyle::Stretch(pip.Node(), "Fill");
            Image& full = fill.Node().AddComponent<Image>();
            full.SetSprite(RewardIcons::Heart());
            full.RaycastTarget = false;
            Toggle& toggle = pip.Node().AddComponent<Toggle>();
            toggle.Checkmark = full;
            // The toggle is a display the player cannot press. Without a transition, being not
            // interactable does not change its look.
            toggle.Transition = SelectableTransition::None;
            toggle.SetInteractable(false);
            toggle.SetIsOnWithoutNotify(true);
            // Added in order from left to right, which UpdateReviveAttempts relies on when it
            // turns an index into a position.
            screen.Toggles.emplace_back(toggle);
        }

        UIButton& stock = UIWidgets::AddUIButton(p, "InventoryReviveButton", "Revive", {0.5f, 0.0f}, {620.0f, 150.0f}, UIStyle::Primary,
                                                 UIStyle::PrimaryDark, {0.0f, 560.0f});
        AddButtonIcon(stock, RewardIcons::Heart(UIStyle::Light));
        screen.InventoryReviveButton = stock;
        // The revives in stock, on a badge at the button's corner, following the stock.
        RectTransform& stockBadge = UIStyle::Place(stock.Node(), "StockBadge", {1.0f, 0.0f}, {92.0f, 92.0f}, {-12.0f, 12.0f});
        Image& stockBadgeImage = stockBadge.Node().AddComponent<Image>();
        stockBadgeImage.Color = UIStyle::Gold;
        stockBadgeImage.SetSprite(Sprite::Circle());
        stockBadgeImage.RaycastTarget = false;
        Text& stockCount = UIWidgets::AddLabel(stockBadge.Node(), "RevivesCountText", "0", {0.5f, 0.5f}, {88.0f, 70.0f}, UIStyle::BodySize,
                                               UIStyle::Ink, true);
        auto& revives = stockBadge.Node().AddComponent<PresenterRevive>();
        // The callback holds a Ref instead of a plain reference, so it can test whether the text
        // is still there before writing to it.
        Ref<Text> stockTarget = stockCount;
        revives.SetTextTarget([stockTarget](const std::string& value) {
            if (stockTarget) stockTarget->SetText(value);
        });
        screen.RevivesInStock = revives;

        UIButton& ad = UIWidgets::AddUIButton(p, "AdReviveButton", "Watch ad", {0.5f, 0.0f}, {620.0f, 150.0f}, UIStyle::Secondary,
                                              UIStyle::SecondaryDark, {0.0f, 740.0f});
        AddButtonIcon(ad, UIWidgets::PlayIcon());
        screen.AdReviveButton = ad;
        // How many advertisement revives the day still has, on a badge at the button's corner.
        RectTransform& badge = UIStyle::Place(ad.Node(), "CountBadge", {1.0f, 0.0f}, {92.0f, 92.0f}, {-12.0f, 12.0f});
        Image& badgeImage = badge.Node().AddComponent<Image>();
        badgeImage.Color = UIStyle::Gold;
        badgeImage.SetSprite(Sprite::Circle());
        badgeImage.RaycastTarget = false;
        // This count has no presenter, unlike the stock badge; UpdateButtonsStates writes it.
        screen.AdRevivesCountText = UIWidgets::AddLabel(badge.Node(), "AdRevivesCountText", "0", {0.5f, 0.5f}, {88.0f, 70.0f},
                                                        UIStyle::BodySize, UIStyle::Ink, true);

        // Despite its name this holds a fixed line of text. It fits between the advertisement
        // button, which ends at 815, and the give-up button, which starts at 930.
        RectTransform& timer = UIStyle::Place(p, "AdTimer", {0.5f, 0.0f}, {620.0f, 56.0f}, {0.0f, 855.0f});
        UIWidgets::AddLabel(timer.Node(), "Text", "No more ad revives today", {0.5f, 0.5f}, {620.0f, 50.0f}, UIStyle::SmallSize - 4.0f,
                            UIStyle::InkSoft);
        timer.Node().SetActive(false);
        screen.AdTimer = timer.Node();

        screen.BackButton = screen.GiveUpButton = UIWidgets::AddUIButton(p, "GiveUpButton", "Give up", {0.5f, 0.0f}, {420.0f, 120.0f},
                                                                         UIStyle::InkSoft, UIStyle::Ink, {0.0f, 990.0f});
    });
}

// Has the same build as the other two, with a second button that costs the player a heart.
Prefab LoseScreen::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<LoseScreen>();
        AddScreenBasics(root, screen);
        SceneNode& p = AddEndPanel(root, {860.0f, 1120.0f}, "GAME OVER", UIStyle::Danger, DangerDark);

        RectTransform& heart = UIStyle::Place(p, "BrokenHeart", {0.5f, 0.0f}, {200.0f, 200.0f}, {0.0f, 270.0f});
        Image& heartImage = heart.Node().AddComponent<Image>();
        // The same pale colour as the empty pips of the defeat screen, so a lost heart looks alike
        // on both.
        heartImage.SetSprite(RewardIcons::Heart(Rgba::FromHex(0xD9CBB8)));
        heartImage.RaycastTarget = false;
        // Starts with the message for spent attempts. The text is kept in MessageText so that it
        // can be replaced, for instance by GaveUpMessage.
        screen.MessageText = UIWidgets::AddLabel(p, "Message", std::string(LoseScreen::NoAttemptsMessage), {0.5f, 0.0f}, {720.0f, 70.0f},
                                                 UIStyle::BodySize, UIStyle::Ink, true, {0.0f, 410.0f});
        screen.ScoreValueText = AddResultRow(p, "ScoreRow", "Score", 520.0f);
        screen.RoundValueText = AddResultRow(p, "RoundRow", "Round", 660.0f);
        // Back shares the Continue button and not Surrender, so leaving that way does not press
        // the button with the heart's cost on it.
        screen.BackButton = screen.ReviveButton = UIWidgets::AddUIButton(p, "ReviveButton", "Continue", {0.5f, 0.0f}, {600.0f, 140.0f},
                                                                         UIStyle::Primary, UIStyle::PrimaryDark, {0.0f, 820.0f});
        UIButton& surrender = UIWidgets::AddUIButton(p, "SurrenderButton", "Surrender", {0.5f, 0.0f}, {600.0f, 140.0f}, UIStyle::Danger,
                                                     DangerDark, {0.0f, 975.0f});
        AddButtonIcon(surrender, RewardIcons::Heart(UIStyle::Light));
        // Surrender costs a heart: say so on the button.
        UIWidgets::AddLabel(surrender.Node(), "Cost", "-1", {1.0f, 0.5f}, {90.0f, 60.0f}, UIStyle::BodySize, UIStyle::Light, true,
                            {-70.0f, -6.0f});
        screen.SurrenderButton = surrender;
    });
}

}  // namespace Infrastructure
