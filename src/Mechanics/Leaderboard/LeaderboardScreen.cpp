/*
 * Builds the leaderboard popup and its row template in code, and passes the loader on to the list
 * once the popup is active. RegisterPrefab registers the row first, since the popup's builder
 * gives that prefab to its list. BuildRow lays out one row and stores the parts that differ
 * between rows in its UserView, with the medals, player background and pencil switched off. At run
 * time Construct only remembers the loader, and Update delivers it.
 */
#include "Mechanics/Leaderboard/LeaderboardScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/ScrollRect.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"

namespace Mechanics {

using namespace Engine;
using Infrastructure::UIStyle::Place;
using Infrastructure::UIStyle::Stretch;
namespace UIStyle = Infrastructure::UIStyle;
namespace UIWidgets = Infrastructure::UIWidgets;

// Waits frame by frame until the node is active in the hierarchy. Init gives the list its loader
// and UpdateScroll refills it; if the list has not started, UpdateScroll does nothing and the
// list's own Update makes the first fill. The loader is kept as a plain pointer, so it must live
// until then.
void LeaderboardScreen::Update() {
    if (!_pendingLoader || !Node().ActiveInHierarchy()) return;
    LoaderDataUserLeaderboard& loader = *_pendingLoader;
    // Cleared so that one Construct causes one refill; otherwise the list would be refilled and
    // scrolled again every frame.
    _pendingLoader = nullptr;
    if (LeaderboardUserScroll* scroll = leaderboardUserScroll.Get()) {
        scroll->Init(loader);
        scroll->UpdateScroll();
    }
}

namespace {

inline constexpr Rgba RowColour = Rgba::FromHex(0xF3E6CF);
inline constexpr Rgba PlayerColour = Rgba::FromHex(0xCDEFC4);
inline constexpr Rgba PlayerEdge = Rgba::FromHex(0x46B95A);
inline constexpr Rgba CloseShade = Rgba::FromHex(0xA93A31);
// Used for the row template and for the list's ItemHeight, which have to agree. With the gap, rows
// repeat every 146 units.
inline constexpr float RowHeight = 132.0f;
inline constexpr float RowGap = 14.0f;

// Gold, silver and bronze.
inline constexpr Rgba MedalColours[] = {Rgba::FromHex(0xF5B82E), Rgba::FromHex(0xC3CCD6), Rgba::FromHex(0xD08A4E)};
// Same order as MedalColours: both are indexed by place - 1, so a further medal needs an entry in
// each.
inline constexpr Rgba MedalShades[] = {Rgba::FromHex(0xC98A12), Rgba::FromHex(0x8E99A6), Rgba::FromHex(0x9C5B2A)};

// Three polygons in picture fractions: the shaft, its tip, which shares the shaft's lower edge,
// and a slightly transparent end piece set apart by a gap.
Sprite PencilIcon() {
    const Rgba body = UIStyle::Light;
    return Sprite::MakeIcon({
        {{{0.62f, 0.18f}, {0.82f, 0.38f}, {0.42f, 0.78f}, {0.22f, 0.58f}}, body},
        {{{0.22f, 0.58f}, {0.42f, 0.78f}, {0.16f, 0.84f}}, body},
        {{{0.66f, 0.14f}, {0.74f, 0.06f}, {0.94f, 0.26f}, {0.86f, 0.34f}}, body.WithAlpha(0.8f)},
    });
}

// A round image that ignores presses, so that decoration does not block what lies behind it. A
// caller that wants a pressable circle must turn RaycastTarget back on, as the pencil does.
Image& Circle(SceneNode& parent, std::string name, glm::vec2 anchor, float diameter, const Rgba& colour, glm::vec2 offset = {0, 0}) {
    RectTransform& rect = Place(parent, std::move(name), anchor, {diameter, diameter}, offset);
    Image& image = rect.Node().AddComponent<Image>();
    image.Color = colour;
    image.SetSprite(Sprite::Circle());
    image.RaycastTarget = false;
    return image;
}

// A medal: a disc on two ribbon tails, under the place number.
SceneNode& AddMedal(SceneNode& badge, int place) {
    // Places count from 1, so place 1 reads entry 0, and a place outside 1 to 3 would read outside
    // the colour arrays. The tails are made first so that the discs cover their upper ends; the 80
    // wide face on the 96 wide rim leaves a ring of 8.
    RectTransform& medal = Stretch(badge, "Medal" + std::to_string(place));
    const Rgba& colour = MedalColours[place - 1];
    const Rgba& shade = MedalShades[place - 1];
    Image& tails = Place(medal.Node(), "Tails", {0.5f, 1.0f}, {70.0f, 40.0f}, {0.0f, -6.0f}).Node().AddComponent<Image>();
    tails.SetSprite(Sprite::MakeIcon({{{{0.0f, 0.0f}, {0.45f, 0.0f}, {0.3f, 1.0f}, {0.05f, 0.8f}}, UIStyle::Danger},
                                      {{{0.55f, 0.0f}, {1.0f, 0.0f}, {0.95f, 0.8f}, {0.7f, 1.0f}}, UIStyle::Secondary}}));
    tails.RaycastTarget = false;
    Circle(medal.Node(), "Rim", {0.5f, 0.5f}, 96.0f, shade);
    Circle(medal.Node(), "Face", {0.5f, 0.5f}, 80.0f, colour);
    medal.Node().SetActive(false);
    return medal.Node();
}

// One line of bold text that shrinks to fit its box.
Text& AddFittedLabel(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, float fontSize, float minFontSize,
                     glm::vec2 offset, HAlign align) {
    // The given size is both the starting size and the maximum, so fitting can shrink the text but
    // not enlarge it beyond the design. The text is empty until a view fills it.
    Text& text = UIWidgets::AddLabel(parent, std::move(name), "", anchor, size, fontSize, UIStyle::Ink, true, offset, align);
    text.Wrap = false;
    text.BestFit = true;
    text.MaxFontSize = fontSize;
    text.MinFontSize = minFontSize;
    text.RaycastTarget = false;
    return text;
}

// The row hangs from the top edge of its parent and takes the parent's full width: both anchors
// are at y 0, and a size delta of 0 in x adds nothing. Children are made from back to front, so
// their order here is also their drawing order.
void BuildRow(SceneNode& root) {
    RectTransform& rect = RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, RowHeight});
    auto& view = root.AddComponent<UserView>();
    // The list reaches the view through this component when it makes a row, and searches the
    // children only if the component is absent.
    root.AddComponent<User>().View = view;

    UIStyle::AddImage(Stretch(root, "Back").Node(), RowColour, UIStyle::CornerMedium).RaycastTarget = false;
    RectTransform& playerBack = Stretch(root, "PlayerBack");
    UIStyle::AddImage(playerBack.Node(), PlayerEdge, UIStyle::CornerMedium).RaycastTarget = false;
    // The inset of 6 lets the darker colour show as a border, and the corner radius shrinks by the
    // same 6 so that the border keeps its width round the corners.
    UIStyle::AddImage(Stretch(playerBack.Node(), "Fill", 6.0f).Node(), PlayerColour, UIStyle::CornerMedium - 6.0f).RaycastTarget = false;
    playerBack.Node().SetActive(false);
    view.playerBack = playerBack.Node();

    // The place: a soft disc, a medal over it for the top places, the number on top.
    RectTransform& badge = Place(root, "Place", {0.0f, 0.5f}, {104.0f, 104.0f}, {72.0f, 0.0f});
    Image& disc = badge.Node().AddComponent<Image>();
    disc.Color = UIStyle::InkSoft.WithAlpha(0.18f);
    disc.SetSprite(Sprite::Circle());
    disc.RaycastTarget = false;
    // Added in place order, so entry 0 of topPositionImages is the medal for first place.
    for (int place = 1; place <= 3; ++place) view.topPositionImages.push_back(AddMedal(badge.Node(), place));
    view.placeText = AddFittedLabel(badge.Node(), "PlaceText", {0.5f, 0.5f}, {100.0f, 70.0f}, UIStyle::SmallSize,
                                    UIStyle::SmallSize - 14.0f, {0.0f, 0.0f}, HAlign::Centre);

    // 96 by 64 is 3:2, the shape DrawFlag draws for; another ratio would stretch discs and make
    // the edge uneven.
    RectTransform& flag = Place(root, "Flag", {0.0f, 0.5f}, {96.0f, 64.0f}, {190.0f, 0.0f});
    Image& flagImage = flag.Node().AddComponent<Image>();
    flagImage.RaycastTarget = false;
    view.flagImage = flagImage;

    // Each part of a row keeps its own column, so a long name or a big score never runs into its
    // neighbour: the name shrinks and then ends in "…", the score shrinks to fit its digits.
    view.nameText = AddFittedLabel(root, "Name", {0.0f, 0.5f}, {290.0f, 80.0f}, UIStyle::BodySize - 2.0f, UIStyle::SmallSize - 10.0f,
                                   {400.0f, 0.0f}, HAlign::Left);
    view.nameText->Ellipsis = true;

    // The player's pencil, between the name and the score.
    Image& pencil = Circle(root, "EditNameButton", {0.0f, 0.5f}, 70.0f, UIStyle::Secondary, {585.0f, 0.0f});
    // Circle switched this off, but the button needs its graphic to receive presses. The icon on
    // top stays off so that it does not take them instead.
    pencil.RaycastTarget = true;
    Image& pencilIcon = Place(pencil.Node(), "Icon", {0.5f, 0.5f}, {50.0f, 50.0f}).Node().AddComponent<Image>();
    pencilIcon.SetSprite(PencilIcon());
    pencilIcon.RaycastTarget = false;
    auto& edit = pencil.Node().AddComponent<Button>();
    edit.TargetGraphic = pencil;
    pencil.Node().SetActive(false);
    view.editNameButton = edit;

    // Room for the counter's top (ten digits).
    view.currentLevelText = AddFittedLabel(root, "Score", {1.0f, 0.5f}, {190.0f, 70.0f}, UIStyle::BodySize - 4.0f,
                                           UIStyle::SmallSize - 16.0f, {-171.0f, 0.0f}, HAlign::Right);
    Image& star = Place(root, "Star", {1.0f, 0.5f}, {52.0f, 52.0f}, {-46.0f, 0.0f}).Node().AddComponent<Image>();
    star.SetSprite(UIWidgets::StarIcon());
    star.RaycastTarget = false;
}

}  // namespace

// The row prefab is captured by value, so the popup's builder can run after this function has
// returned.
Prefab LeaderboardScreen::RegisterPrefab() {
    PrefabRegistry& prefabs = Runtime::Current().Prefabs();
    const Prefab row = prefabs.Register(std::string(UserPrefabPath), BuildRow);
    return prefabs.Register(std::string(PrefabPath), [row](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<LeaderboardScreen>();
        screen.animator = &root.AddComponent<Animator>();
        screen.layer = Infrastructure::ScreenLayer::Popup;
        UIWidgets::AddDimmer(root);

        RectTransform& panel = UIStyle::AddPanel(root, "Panel", {0.5f, 0.53f}, {980.0f, 1500.0f});
        SceneNode& p = panel.Node();
        UIWidgets::AddTitleRibbon(p, "LEADERBOARD", UIStyle::Gold, MedalShades[0]);
        // One button fills both roles, so going back and closing take the same path.
        screen.BackButton = screen.CloseButton =
            UIWidgets::AddStateIconButton(p, "CloseButton", UIWidgets::CloseIcon(), {1.0f, 0.0f}, 110.0f, UIStyle::Danger, CloseShade,
                                          {-30.0f, 30.0f}, Infrastructure::ButtonStateMode::Previous, "");
        UIWidgets::AddLabel(p, "PlaceCaption", "Place", {0.0f, 0.0f}, {160.0f, 50.0f}, UIStyle::SmallSize - 4.0f, UIStyle::InkSoft, true,
                            {118.0f, 178.0f});
        UIWidgets::AddLabel(p, "NameCaption", "Player", {0.0f, 0.0f}, {300.0f, 50.0f}, UIStyle::SmallSize - 4.0f, UIStyle::InkSoft, true,
                            {402.0f, 178.0f}, HAlign::Left);
        UIWidgets::AddLabel(p, "ScoreCaption", "Score", {1.0f, 0.0f}, {200.0f, 50.0f}, UIStyle::SmallSize - 4.0f, UIStyle::InkSoft, true,
                            {-160.0f, 178.0f}, HAlign::Right);

        // The rows scroll inside a well under the captions.
        RectTransform& view = Stretch(p, "LeaderboardUserScroll");
        // The well starts 214 below the panel's top, clear of the captions placed at 178.
        view.SetOffsetMin({30.0f, 214.0f});
        view.SetOffsetMax({-30.0f, -36.0f});
        Image& viewImage = view.Node().AddComponent<Image>();
        viewImage.Color = UIStyle::PanelEdge.WithAlpha(0.18f);
        viewImage.SetSprite(Sprite::Rect(UIStyle::CornerMedium));
        // Clips the rows to the well; without it, scrolled rows would be drawn over the captions
        // and the panel's border.
        view.Node().AddComponent<RectMask>();
        RectTransform& content = CreateUINode(view.Node(), "Content");
        content.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        content.SetPivot({0.5f, 0.0f});
        // 24 narrower than the well, 12 on each side. The panel's 980 less 60 for the well's
        // offsets and 24 here makes each row 896 wide.
        content.SetSizeDelta({-24.0f, 0.0f});
        auto& scroll = view.Node().AddComponent<ScrollRect>();
        scroll.Content = content;
        scroll.Horizontal = false;
        auto& list = view.Node().AddComponent<LeaderboardUserScroll>();
        list.Scroll = scroll;
        list.ItemHeight = RowHeight;
        list.Spacing = RowGap;
        list.PaddingTop = 12.0f;
        list.PaddingBottom = 12.0f;
        list.Parameters.ItemPrefab = row;
        list.Parameters.Content = content;
        screen.leaderboardUserScroll = list;

        // Never shown: the player's row presses it to open the name screen.
        auto& edit =
            UIWidgets::AddStateButton(p, "EditNameStateButton", "Name", {0.5f, 1.0f}, {10.0f, 10.0f}, UIStyle::Secondary,
                                      UIStyle::SecondaryDark, {0.0f, 0.0f}, Infrastructure::ButtonStateMode::Enter, "ChooseNameState");
        // Inactive, it is neither seen nor pressed directly; the action in the player's row data
        // calls its ManualClick. The loader copies the reference below in its constructor, so the
        // template has to set it.
        edit.Node().SetActive(false);
        screen.EditNameStateButton = edit;
    });
}

}  // namespace Mechanics
