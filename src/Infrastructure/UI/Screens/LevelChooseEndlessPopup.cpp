/*
 * Shows the endless mode's difficulties as a swipeable row of cards and ties each card to the
 * level configured for it. RegisterPrefab builds the cards and fills difficultyToggles and the
 * carousel's lists in one loop, so a page number means the same difficulty in all of them.
 * Construct then matches those toggles with the config, hides cards that have no level, and
 * listens for the carousel's snaps. From there a snap reaches ChoosePage, which switches on the
 * card's toggle.
 */
#include "Infrastructure/UI/Screens/LevelChooseEndlessPopup.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/ToggleGroup.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/SwipeCarousel/CarouselSwipeController.h"

namespace Infrastructure {

using namespace Engine;

// Inject is called here so that it receives this object as a LevelChooseEndlessPopup, the class
// whose Construct also takes the difficulties config.
void LevelChooseEndlessPopup::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

// Rebuilds DifficultyLevels from the template's toggles, in their order and not the config's. It
// can run more than once: the list is cleared and the old subscription dropped before new ones are
// made.
void LevelChooseEndlessPopup::Construct(IScreenService& screenService, ISoundService& soundService,
                                        const EndlessDifficultiesConfig& difficulties) {
    UIScreen::Construct(screenService, soundService);
    DifficultyLevels.clear();
    for (auto& [difficulty, toggle] : difficultyToggles) {
        const DifficultyAndConfigPair* authored = nullptr;
        for (const DifficultyAndConfigPair& pair : difficulties.DifficultyLevels)
            if (pair.DifficultyLevel == difficulty && pair.LevelConfig) {
                // The first pair with this difficulty and a level config wins. Pairs without a
                // config are passed over, so a later complete one can still match. The pointer
                // leads into the config's own list and is used only within this pass.
                authored = &pair;
                break;
            }
        if (!authored) {
            Log::Warning("[LevelChooseEndlessPopup] No level for the {0} difficulty; its row is hidden",
                         DifficultyLevelNames().Name(difficulty));
            // A skipped difficulty gets no entry in DifficultyLevels, so positions there can
            // differ from page numbers. With no level for Hard, entry 2 is Extreme, while page 2
            // is still the hidden Hard card.
            if (Toggle* widget = toggle.Get()) widget->Node().SetActive(false);
            continue;
        }
        // Works on a copy, because the config is const and shared data: the toggle belongs to this
        // popup only.
        DifficultyAndConfigPair pair = *authored;
        pair.Toggle = toggle;
        DifficultyLevels.push_back(std::move(pair));
    }
    if (Mechanics::CarouselSwipeController* carousel = Carousel.Get()) {
        // Dropping the earlier subscription first keeps a repeated Construct from leaving two,
        // which would run ChoosePage twice for one snap.
        _pageChosen.Disconnect();
        _pageChosen = carousel->OnSnapped.Subscribe(this, &LevelChooseEndlessPopup::ChoosePage);
    }
}

// Takes a page number and uses it as an index into difficultyToggles, which holds hidden cards
// too. The range is tested while the index is still signed, since -1 cast to size_t would become a
// huge number. Snapping to a hidden card changes nothing, so the earlier choice stays.
void LevelChooseEndlessPopup::ChoosePage(int index) {
    if (index < 0 || index >= static_cast<int>(difficultyToggles.size())) return;
    if (Toggle* toggle = difficultyToggles[static_cast<std::size_t>(index)].second.Get(); toggle && toggle->Node().ActiveSelf())
        toggle->SetIsOn(true);
}

namespace {

inline constexpr Rgba RowColour = Rgba::FromHex(0xF3E6CF);
// With these sizes a centred card covers 120 to 640 of the view, and the next one starts at 680,
// so 80 units of it show at the edge as a cue to swipe. Cards are 40 apart.
inline constexpr float ViewWidth = 760.0f;
inline constexpr float CardWidth = 520.0f;
inline constexpr float CardSpacing = 560.0f;

struct DifficultyLook {
    DifficultyLevel Level;
    const char* Label;
    Rgba Colour;
};

// One page of the carousel: a card in the difficulty's colour with its name and a radio dot; the
// card in the middle is the one chosen.
Toggle& AddDifficultyCard(SceneNode& content, const DifficultyLook& look, float x, ToggleGroup& group) {
    // The x given is the card's centre, measured from the left edge of the content.
    RectTransform& card = UIStyle::Place(content, std::string(look.Label) + "Toggle", {0.0f, 0.5f}, {CardWidth, 460.0f}, {x, 0.0f});
    // The background is the card's one image left open to raycasts, so a tap on the band or the
    // radio dot still reaches the card's toggle.
    Image& background = UIStyle::AddImage(card.Node(), RowColour, UIStyle::CornerMedium);
    RectTransform& band = UIStyle::Place(card.Node(), "Marker", {0.5f, 0.0f}, {CardWidth - 40.0f, 150.0f}, {0.0f, 95.0f});
    UIStyle::AddImage(band.Node(), look.Colour, UIStyle::CornerMedium).RaycastTarget = false;
    UIWidgets::AddLabel(band.Node(), "Label", look.Label, {0.5f, 0.5f}, {CardWidth - 60.0f, 100.0f}, UIStyle::HeadingSize, UIStyle::Light,
                        true);
    // Three circles stacked by insets: a ring of 96, a light hole of 76 and a dot of 48. Only the
    // dot is the toggle's checkmark, so the empty ring remains when the card is off.
    RectTransform& ring = UIStyle::Place(card.Node(), "Radio", {0.5f, 1.0f}, {96.0f, 96.0f}, {0.0f, -110.0f});
    Image& ringImage = ring.Node().AddComponent<Image>();
    ringImage.Color = UIStyle::InkSoft.WithAlpha(0.6f);
    ringImage.SetSprite(Sprite::Circle());
    ringImage.RaycastTarget = false;
    RectTransform& hole = UIStyle::Stretch(ring.Node(), "Hole", 10.0f);
    Image& holeImage = hole.Node().AddComponent<Image>();
    holeImage.Color = UIStyle::Light;
    holeImage.SetSprite(Sprite::Circle());
    holeImage.RaycastTarget = false;
    RectTransform& dot = UIStyle::Stretch(ring.Node(), "Dot", 24.0f);
    Image& dotImage = dot.Node().AddComponent<Image>();
    dotImage.Color = UIStyle::Primary;
    dotImage.SetSprite(Sprite::Circle());
    dotImage.RaycastTarget = false;
    Toggle& toggle = card.Node().AddComponent<Toggle>();
    toggle.TargetGraphic = background;
    toggle.Checkmark = dotImage;
    toggle.SetGroup(&group);
    // Starts off without notifying anyone; RegisterPrefab switches the first card on once all of
    // them exist.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

// A page dot under the carousel: lit for the page in the middle.
Toggle& AddPageDot(SceneNode& dots, int index, int count) {
    // Centres the row around zero: for four dots the positions are -84, -28, 28 and 84. The casts
    // matter, as integer division would turn the middle, 1.5, into 1 and push the row aside.
    const float x = (static_cast<float>(index) - (static_cast<float>(count) - 1.0f) / 2.0f) * 56.0f;
    RectTransform& rect = UIStyle::Place(dots, "Dot" + std::to_string(index), {0.5f, 0.5f}, {30.0f, 30.0f}, {x, 0.0f});
    Image& off = rect.Node().AddComponent<Image>();
    off.Color = UIStyle::InkSoft.WithAlpha(0.35f);
    off.SetSprite(Sprite::Circle());
    off.RaycastTarget = false;
    RectTransform& fill = UIStyle::Stretch(rect.Node(), "On");
    Image& on = fill.Node().AddComponent<Image>();
    on.Color = UIStyle::Secondary;
    on.SetSprite(Sprite::Circle());
    on.RaycastTarget = false;
    Toggle& toggle = rect.Node().AddComponent<Toggle>();
    toggle.Checkmark = on;
    toggle.Transition = SelectableTransition::None;
    // The dot only displays the page, so it takes no presses, and with no transition its disabled
    // state doesn't alter its colours.
    toggle.SetInteractable(false);
    toggle.SetIsOnWithoutNotify(index == 0);
    return toggle;
}

}  // namespace

Prefab LevelChooseEndlessPopup::RegisterPrefab() {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& popup = root.AddComponent<LevelChooseEndlessPopup>();
        popup.animator = &root.AddComponent<Animator>();
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.48f}, {840.0f, 1180.0f});
        SceneNode& p = panel.Node();
        UIWidgets::AddTitleRibbon(p, "ENDLESS", UIStyle::Secondary, UIStyle::SecondaryDark);
        popup.BackButton = popup.CloseButton = UIWidgets::AddIconButton(p, "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f,
                                                                        UIStyle::Danger, Rgba::FromHex(0xA93A31), {-30.0f, 30.0f});
        UIWidgets::AddLabel(p, "Caption", "Choose a difficulty", {0.5f, 0.0f}, {720.0f, 70.0f}, UIStyle::BodySize, UIStyle::InkSoft, false,
                            {0.0f, 180.0f});

        // The four difficulties as pages: swipe between them, the one in the middle is chosen
        // (a tap on a card chooses it too); the dots say which page is up.
        RectTransform& view = UIStyle::Place(p, "DifficultyLevels", {0.5f, 0.0f}, {ViewWidth, 520.0f}, {0.0f, 560.0f});
        // The invisible image gives the view a surface to receive drags that begin between the
        // cards.
        view.Node().AddComponent<Image>().Color = Rgba::Transparent;
        view.Node().AddComponent<RectMask>();
        // Has to equal the number of entries in looks below, because the loop indexes that array
        // up to Pages.
        constexpr int Pages = 4;
        // The width is 760 + 3 * 560 = 2440, which leaves 1680 to scroll, exactly three steps of a
        // page. The last card, centred at 2060, can then reach the middle of the view just as the
        // first does.
        RectTransform& content =
            UIStyle::Place(view.Node(), "Content", {0.0f, 0.5f}, {ViewWidth + CardSpacing * (Pages - 1), 520.0f}, {0.0f, 0.0f});
        // With the pivot on the left, offset zero lines the content's left edge up with the
        // view's.
        content.SetPivot({0.0f, 0.5f});
        auto& scroll = view.Node().AddComponent<ScrollRect>();
        scroll.Content = content;
        scroll.Vertical = false;
        // Without inertia the content doesn't glide on after release, which leaves the final
        // movement to the carousel.
        scroll.Inertia = false;
        auto& group = content.Node().AddComponent<ToggleGroup>();
        auto& carousel = view.Node().AddComponent<Mechanics::CarouselSwipeController>();
        carousel.scrollRect = scroll;
        carousel.content = content;
        RectTransform& dots = UIStyle::Place(p, "PageDots", {0.5f, 0.0f}, {400.0f, 40.0f}, {0.0f, 865.0f});
        const DifficultyLook looks[] = {
            {DifficultyLevel::Easy, "Easy", UIStyle::Primary},
            {DifficultyLevel::Normal, "Normal", UIStyle::Secondary},
            {DifficultyLevel::Hard, "Hard", Rgba::FromHex(0xE8892B)},
            {DifficultyLevel::Extreme, "Extreme", UIStyle::Danger},
        };
        // Each pass appends to difficultyToggles, items and toggles together. Keep these in step:
        // ChoosePage relies on the shared index. The card centres come out at 380, 940, 1500 and
        // 2060.
        for (int i = 0; i < Pages; ++i) {
            Toggle& card = AddDifficultyCard(content.Node(), looks[i], ViewWidth / 2.0f + CardSpacing * static_cast<float>(i), group);
            popup.difficultyToggles.emplace_back(looks[i].Level, card);
            carousel.items.emplace_back(*card.Node().GetComponent<RectTransform>());
            carousel.toggles.emplace_back(AddPageDot(dots.Node(), i, Pages));
        }
        // The dots get a group separate from the cards' one, so lighting a dot can't switch a card
        // off.
        carousel.toggleGroup = dots.Node().AddComponent<ToggleGroup>();
        // Matches the dot that AddPageDot lights for index 0, so the popup starts with its first
        // page chosen. It has to follow the loop, since front() needs a filled list.
        popup.difficultyToggles.front().second->SetIsOnWithoutNotify(true);
        popup.Carousel = carousel;

        UIButton& play = UIWidgets::AddUIButton(p, "PlayButton", "Play", {0.5f, 0.0f}, {600.0f, 150.0f}, UIStyle::Primary,
                                                UIStyle::PrimaryDark, {0.0f, 1010.0f});
        SceneNode& face = UIStyle::FaceOf(play.Node());
        if (Text* label = UIStyle::LabelOf(face)) label->FontSize = UIStyle::HeadingSize;
        popup.PlayButton = play;
    });
}

}  // namespace Infrastructure
