/*
 * Builds the main menu's template: switchable backgrounds, a scrolling roadmap, counters at the
 * top, round buttons at the sides and the play controls below. Helpers make the repeated pieces,
 * and RegisterPrefab places them and stores in the screen's fields those that are needed later.
 * Counters are fed by presenters through callbacks, while the buttons that open other parts of the
 * menu carry the name of a target state. Construct then passes the backgrounds built by the
 * template to the environment switcher, so the template must have been built before it runs.
 */
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Engine/Container/Container.h"
#include "Infrastructure/UI/RewardIcons.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ScrollRect.h"
#include "Infrastructure/Collectors/CurrencyPresenters.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/Roadmap/RoadmapTemplates.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

#include <string>

namespace Infrastructure {

using namespace Engine;

// Runs the base screen's Construct first and then gives the switcher this screen's backgrounds.
// They all start inactive, so none shows until one is activated.
void MainScreen::Construct(IScreenService& screenService, ISoundService& soundService,
                           Mechanics::EnvironmentSwitcher& environmentSwitcher) {
    UIScreen::Construct(screenService, soundService);
    environmentSwitcher.maps = Backgrounds;
}

namespace {

// The anchor is a fraction of the parent while the diameter is fixed, so a disc moves with the
// parent's size but does not grow with it.
Image& Disc(SceneNode& parent, std::string name, glm::vec2 anchor, float diameter, const Rgba& colour) {
    RectTransform& rect = UIStyle::Place(parent, std::move(name), anchor, {diameter, diameter});
    Image& image = rect.Node().AddComponent<Image>();
    image.Color = colour;
    image.SetSprite(Sprite::Circle());
    image.RaycastTarget = false;
    return image;
}

// A sky with rolling hills: three moods the menu changes between.
SceneNode& AddBackground(SceneNode& parent, std::string name, const Rgba& sky, const Rgba& far, const Rgba& near, const Rgba& glow) {
    // The hills are large discs centred near or below the bottom edge, so just their tops show. In
    // a parent 2000 high the near hill's centre is at 2500 and its radius 950, which puts its top
    // at 1550, or 450 above the bottom edge.
    RectTransform& root = UIStyle::Stretch(parent, std::move(name));
    UIStyle::AddImage(root.Node(), sky).RaycastTarget = false;
    Disc(root.Node(), "Glow", {0.78f, 0.16f}, 260.0f, glow);
    Disc(root.Node(), "FarHillLeft", {0.1f, 0.98f}, 1500.0f, far);
    Disc(root.Node(), "FarHillRight", {1.0f, 1.02f}, 1400.0f, far);
    Disc(root.Node(), "NearHill", {0.45f, 1.25f}, 1900.0f, near);
    // Each mood starts hidden, as they all cover the same area.
    root.Node().SetActive(false);
    return root.Node();
}

// A rounded pill with an icon and a counter's text, for the top bar.
Text& AddCounterPill(SceneNode& parent, std::string name, Sprite icon, glm::vec2 anchor) {
    RectTransform& pill = UIStyle::Place(parent, std::move(name), anchor, {330.0f, 104.0f});
    // A radius of 52 is half the pill's height of 104, which makes the ends fully round; change
    // both together.
    UIStyle::AddImage(pill.Node(), Rgba::FromHex(0x0F141F, 0.78f), 52.0f).RaycastTarget = false;
    // The icon covers 10 to 102 from the left edge. The count's box, shifted 40 right of the
    // centre, starts at 105 and so stays clear of it.
    RectTransform& iconRect = UIStyle::Place(pill.Node(), "Icon", {0.0f, 0.5f}, {92.0f, 92.0f}, {56.0f, 0.0f});
    Image& iconImage = iconRect.Node().AddComponent<Image>();
    iconImage.SetSprite(std::move(icon));
    iconImage.RaycastTarget = false;
    return UIWidgets::AddLabel(pill.Node(), "Count", "0", {0.5f, 0.5f}, {200.0f, 80.0f}, UIStyle::BodySize, UIStyle::Light, true,
                               {40.0f, 0.0f});
}

// A round state button with a caption under it.
UIButtonStateMachine& AddSideButton(SceneNode& parent, const std::string& name, Sprite icon, std::string caption, const Rgba& colour,
                                    const Rgba& shade, float y, std::string target) {
    // y is the button's upper edge; adding 64, half the diameter, gives the centre that placement
    // needs. The caption ends at y + 173, so the callers' step of 190 leaves 17 between one
    // caption and the next button.
    UIButtonStateMachine& button = UIWidgets::AddStateIconButton(parent, name, std::move(icon), {0.5f, 0.0f}, 128.0f, colour, shade,
                                                                 {0.0f, y + 64.0f}, ButtonStateMode::Enter, std::move(target));
    // On a dark pill, so it reads over any background.
    RectTransform& pill = UIStyle::Place(parent, name + "Caption", {0.5f, 0.0f}, {160.0f, 46.0f}, {0.0f, y + 150.0f});
    UIStyle::AddImage(pill.Node(), Rgba::FromHex(0x0F141F, 0.6f), 23.0f).RaycastTarget = false;
    // The small text is reduced by a further 8 to fit the narrow pill.
    Text& label = UIWidgets::AddLabel(pill.Node(), "Label", std::move(caption), {0.5f, 0.5f}, {150.0f, 40.0f}, UIStyle::SmallSize - 8.0f,
                                      UIStyle::Light, true);
    label.RaycastTarget = false;
    return button;
}

// A cup on a stem and a plinth.
Sprite TrophyIcon() {
    // Points are fractions of the icon's square with y running downwards: the cup starts at 0.16
    // and the plinth ends at 0.84. The two handles are slightly transparent, which sets them off
    // from the cup.
    const Rgba cup = Rgba::White;
    return Sprite::MakeIcon({{{{0.24f, 0.16f}, {0.76f, 0.16f}, {0.7f, 0.42f}, {0.58f, 0.54f}, {0.42f, 0.54f}, {0.3f, 0.42f}}, cup},
                             {{{0.14f, 0.2f}, {0.26f, 0.2f}, {0.3f, 0.38f}, {0.2f, 0.34f}}, cup.WithAlpha(0.85f)},
                             {{{0.74f, 0.2f}, {0.86f, 0.2f}, {0.8f, 0.34f}, {0.7f, 0.38f}}, cup.WithAlpha(0.85f)},
                             {{{0.45f, 0.54f}, {0.55f, 0.54f}, {0.56f, 0.7f}, {0.44f, 0.7f}}, cup},
                             {{{0.3f, 0.7f}, {0.7f, 0.7f}, {0.74f, 0.84f}, {0.26f, 0.84f}}, cup}});
}

// Connects a counter's text to a presenter of the given type. The presenter pushes strings into
// the callback and never needs to know about the label.
template <class TPresenter>
void Present(SceneNode& node, Text& text) {
    auto& presenter = node.AddComponent<TPresenter>();
    // Captured as a Ref so that the callback can tell when the text is gone and skip the write.
    Ref<Text> target = text;
    presenter.SetTextTarget([target](const std::string& value) {
        if (target) target->SetText(value);
    });
}

}  // namespace

void MainScreen::RegisterPrefab() {
    // The chapter templates are registered first because the screen's builder needs them. The
    // lambda copies them, as it can run after this function has returned and its locals are gone.
    const RoadmapTemplates chapters = RoadmapTemplates::Register();
    Runtime::Current().Prefabs().Register(std::string(PrefabPath), [chapters](SceneNode& root) {
        UIStyle::FillParent(root);
        auto& screen = root.AddComponent<MainScreen>();
        screen.animator = &root.AddComponent<Animator>();

        RectTransform& backgrounds = UIStyle::Stretch(root, "Backgrounds");
        UIStyle::AddImage(backgrounds.Node(), UIStyle::Backdrop).RaycastTarget = false;
        // Sky and hills are several screen-wide shapes that change only with the mood: one picture.
        backgrounds.Node().AddComponent<CachedLayer>().Opaque = true;
        // The order here is the order in which the switcher receives them in Construct.
        screen.Backgrounds = {
            AddBackground(backgrounds.Node(), "Meadow", Rgba::FromHex(0x7EC8E3), Rgba::FromHex(0x7BBE6A), Rgba::FromHex(0x5AA150),
                          Rgba::FromHex(0xFFF3B0, 0.9f)),
            AddBackground(backgrounds.Node(), "Dusk", Rgba::FromHex(0x3B3566), Rgba::FromHex(0x5B4E8C), Rgba::FromHex(0x2E2A4F),
                          Rgba::FromHex(0xF5B82E, 0.85f)),
            AddBackground(backgrounds.Node(), "Dunes", Rgba::FromHex(0xF2C48D), Rgba::FromHex(0xE0A45E), Rgba::FromHex(0xC98A4B),
                          Rgba::FromHex(0xFFF6E5, 0.9f)),
        };

        // The map scrolls between the top bar and the buttons.
        RectTransform& view = UIStyle::Stretch(root, "MapView");
        // The top inset of 190 clears the 170 high top bar with 20 to spare, and the bottom inset
        // of 400 equals the height of the bottom bar. A change to either bar needs a change here.
        view.SetOffsetMin({0.0f, 190.0f});
        view.SetOffsetMax({0.0f, -400.0f});
        Image& viewImage = view.Node().AddComponent<Image>();
        // Fully transparent, yet it stays a raycast target unlike the decorative images, so a drag
        // that starts between the map's items still has something to land on.
        viewImage.Color = Rgba::FromHex(0x000000, 0.0f);
        view.Node().AddComponent<RectMask>();
        RectTransform& content = CreateUINode(view.Node(), "Roadmap");
        // Anchored along the view's bottom edge with its pivot there too, so added height makes
        // the map grow upwards from the start. The height is zero until there is content, and the
        // width follows the view.
        content.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        content.SetPivot({0.5f, 0.0f});
        content.SetSizeDelta({0.0f, 0.0f});
        auto& scroll = view.Node().AddComponent<ScrollRect>();
        scroll.Content = content;
        scroll.Horizontal = false;
        // The generator sits on the content node itself, which is both the container it fills and
        // the content that scrolls.
        auto& roadmap = content.Node().AddComponent<Mechanics::RoadmapGenerator>();
        roadmap.initialChapterPrefab = chapters.Opening;
        roadmap.loopedChapterPrefabs = chapters.Looped;
        roadmap.roadmapContainer = content;
        roadmap.scrollRect = scroll;
        screen.Roadmap = roadmap;

        // The bars' shades lie over the sky only (the map is clipped between them): they are part of
        // the backgrounds' picture, which spares blending them again whenever the map moves.
        constexpr Rgba BarShade = Rgba::FromHex(0x1B2233, 0.55f);
        // Has the same place and size as TopBar below, as BottomShade has with BottomBar, although
        // they have different parents. Move or resize each pair together.
        UIStyle::AddImage(UIStyle::Place(backgrounds.Node(), "TopShade", {0.5f, 0.0f}, {1080.0f, 170.0f}, {0.0f, 85.0f}).Node(), BarShade)
            .RaycastTarget = false;
        UIStyle::AddImage(UIStyle::Place(backgrounds.Node(), "BottomShade", {0.5f, 1.0f}, {1080.0f, 400.0f}, {0.0f, -200.0f}).Node(),
                          BarShade)
            .RaycastTarget = false;

        RectTransform& top = UIStyle::Place(root, "TopBar", {0.5f, 0.0f}, {1080.0f, 170.0f}, {0.0f, 85.0f});
        Text& hearts = AddCounterPill(top.Node(), "Hearts", RewardIcons::Heart(), {0.2f, 0.5f});
        // The lookup is dereferenced directly, so the name must stay the one given to
        // AddCounterPill just above. Hanging the button on the pill keeps it at the pill's right
        // end.
        screen.MoreHeartsButton =
            UIWidgets::AddStateIconButton(*top.Node().Find("Hearts"), "MoreHeartsButton", UIWidgets::PlusIcon(), {1.0f, 0.5f}, 84.0f,
                                          UIStyle::Primary, UIStyle::PrimaryDark, {36.0f, 0.0f}, ButtonStateMode::Enter, "MoreHeartsState");
        // Each presenter gets a node of its own, apart from the pill it writes to.
        Present<PresenterHearts>(top.Node().CreateChild("PresenterHearts"), hearts);
        Text& coins = AddCounterPill(top.Node(), "Coins", UIWidgets::CoinIcon(), {0.8f, 0.5f});
        Present<PresenterWallet>(top.Node().CreateChild("PresenterWallet"), coins);

        // Round buttons down the left edge, over the map.
        RectTransform& side = UIStyle::Place(root, "SideButtons", {0.0f, 0.0f}, {170.0f, 400.0f}, {105.0f, 400.0f});
        screen.SettingButton = AddSideButton(side.Node(), "SettingButton", UIWidgets::GearIcon(UIStyle::Secondary), "Settings",
                                             UIStyle::Secondary, UIStyle::SecondaryDark, 0.0f, "SettingState");
        screen.ChooseNameButton = AddSideButton(side.Node(), "ChooseNameButton", UIWidgets::PersonIcon(), "Name", UIStyle::Gold,
                                                Rgba::FromHex(0xC98A12), 190.0f, "ChooseNameState");
        RectTransform& rightSide = UIStyle::Place(root, "RightSideButtons", {1.0f, 0.0f}, {170.0f, 400.0f}, {-105.0f, 400.0f});
        screen.LeaderboardButton = AddSideButton(rightSide.Node(), "LeaderboardButton", TrophyIcon(), "Ranks", UIStyle::Primary,
                                                 UIStyle::PrimaryDark, 0.0f, "LeaderboardState");
        // The returned button is not kept in a field; the state name it carries is what it needs
        // to work.
        AddSideButton(rightSide.Node(), "DailyRewardButton", RewardIcons::Gift(), "Daily", UIStyle::Gold, Rgba::FromHex(0xC98A12), 190.0f,
                      "DailyRewardState");

        RectTransform& bottom = UIStyle::Place(root, "BottomBar", {0.5f, 1.0f}, {1080.0f, 400.0f}, {0.0f, -200.0f});
        // Play covers 50 to 250 of the bar and the endless button 265 to 375, so both fit within
        // its 400.
        UIButton& play = UIWidgets::AddUIButton(bottom.Node(), "PlayButton", "PLAY", {0.5f, 0.0f}, {640.0f, 200.0f}, UIStyle::Primary,
                                                UIStyle::PrimaryDark, {0.0f, 150.0f});
        if (SceneNode* label = play.Node().Find("Face/Label")) {
            if (auto* text = label->GetComponent<Text>()) text->FontSize = UIStyle::TitleSize * 0.8f;
            // Raises the bottom edge of the "PLAY" label so that the word moves up and leaves room
            // for the level line added below.
            RectOf(*label).SetOffsetMax({-8.0f, -48.0f});
        }
        screen.PlayButton = play;
        SceneNode& face = UIStyle::FaceOf(play.Node());
        // "Level 1" stands until the field is used to write the current level.
        screen.PlayLevelText = UIWidgets::AddLabel(face, "LevelText", "Level 1", {0.5f, 1.0f}, {600.0f, 60.0f}, UIStyle::SmallSize,
                                                   UIStyle::Light.WithAlpha(0.9f), true, {0.0f, -42.0f});

        // The menu's popups that exist so far, opened by state buttons.
        Button& challenge = UIStyle::AddButton(bottom.Node(), "EndlessLevelSettingsButton", "Endless", {0.5f, 0.0f}, {460.0f, 110.0f},
                                               UIStyle::Secondary, UIStyle::SecondaryDark, {0.0f, 320.0f});
        // The state component is attached by hand here because AddStateIconButton makes round icon
        // buttons, and this one is a wide button with a text. It needs the button to listen to and
        // the name of the state to open.
        auto& challengeState = challenge.Node().AddComponent<UIButtonStateMachine>();
        challengeState.button = challenge;
        challengeState.baseStateMachine.state = "EndlessLevelSettingsState";
    });
}

// Inside this override the object is passed as a MainScreen and not as the base screen, so the
// container is given the type whose Construct also takes the environment switcher.
void MainScreen::InjectDependencies(Engine::Container& container) { container.Inject(*this); }

}  // namespace Infrastructure
