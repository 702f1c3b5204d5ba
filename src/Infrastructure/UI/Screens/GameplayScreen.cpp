/*
 * Builds the node tree of the level's head-up display and switches the phase panels on it.
 * RegisterPrefab stores a builder that adds the GameplayScreen component to a root node, then
 * hands that component to the helpers, which create the bars, buttons and labels and write
 * references to them back into its fields. The booster callback runs last, on slots that already
 * exist. Both turn panels start hidden, and SetTurnPanel later picks one through the turnPanels
 * list filled here.
 */
#include "Infrastructure/UI/Screens/GameplayScreen.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CachedLayer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/Boosters/FrostOverlay.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/Presenters/SpawnButtonAvailability.h"
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"
#include "Infrastructure/UI/UIBeginDragButton.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Infrastructure/UI/UIWidgets.h"
#include "Mechanics/SpeedUp/GameSpeedView.h"
#include "Mechanics/SpeedUp/GameSpeedWidget.h"

namespace Infrastructure {

using namespace Engine;

// The table is a function-local static, built on the first call and shared afterwards.
// SetTurnPanel reads it to put a phase's name in its warning.
const EnumTable<TurnPanelType>& TurnPanelTypeNames() {
    static const EnumTable<TurnPanelType> names{{TurnPanelType::Player, "Player"}, {TurnPanelType::Enemy, "Enemy"}};
    return names;
}

// Entries whose panel reference is empty are skipped, so this can run on a partly filled list.
void GameplayScreen::HideTurnPanels() {
    for (auto& entry : turnPanels)
        if (SceneNode* panel = entry.Panel.Get()) panel->SetActive(false);
}

// Hiding comes first, so a phase without a panel leaves none showing rather than the previous one.
// An entry of the right type with an empty reference doesn't end the search: a later entry of that
// type can still be shown, and the warning comes only when none could be.
void GameplayScreen::SetTurnPanel(TurnPanelType id) {
    HideTurnPanels();
    for (auto& entry : turnPanels) {
        if (entry.Type != id) continue;
        if (SceneNode* panel = entry.Panel.Get()) {
            panel->SetActive(true);
            return;
        }
    }
    Log::Warning("[GameplayScreen] No turn panel {0}", TurnPanelTypeNames().Name(id));
}

namespace {

// HudBar is translucent, but AddBar lays it over an opaque HudEdge rim, so its 0.88 alpha blends
// with the rim and not with the board behind.
inline constexpr Rgba HudBar = Rgba::FromHex(0x1B2233, 0.88f);
inline constexpr Rgba HudEdge = Rgba::FromHex(0x2C3852);
inline constexpr Rgba SlotColour = Rgba::FromHex(0x0F141F, 0.55f);
inline constexpr Rgba SlotEdge = Rgba::FromHex(0xFFFFFF, 0.18f);

// A rounded dark strip with a lighter rim. The rim is opaque, so the bar with all it holds is kept
// as one picture until something on it changes.
RectTransform& AddBar(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, float corner) {
    RectTransform& rim = UIStyle::Place(parent, std::move(name), anchor, size, offset);
    UIStyle::AddImage(rim.Node(), HudEdge, corner);
    rim.Node().AddComponent<CachedLayer>();
    // The 6-unit inset leaves the rim visible all round, and the smaller corner radius lets the
    // inner curve follow the outer one.
    RectTransform& face = UIStyle::Stretch(rim.Node(), "Face", 6.0f);
    UIStyle::AddImage(face.Node(), HudBar, corner - 4.0f).RaycastTarget = false;
    return rim;
}

void AddHud(SceneNode& content, GameplayScreen& screen) {
    // Offsets grow downwards from the anchor and refer to the centre: a bar 210 high at 129 covers
    // 24 to 234 below the top edge. The turn panels, 150 high at 330, begin at 255 and so clear it
    // by 21.
    RectTransform& bar = AddBar(content, "TopBar", {0.5f, 0.0f}, {1032.0f, 210.0f}, {0.0f, 129.0f}, UIStyle::CornerLarge);
    SceneNode& hud = bar.Node();

    // Round badge: a gold disc with the round number.
    RectTransform& badge = UIStyle::Place(hud, "RoundBadge", {0.0f, 0.5f}, {168.0f, 168.0f}, {108.0f, 0.0f});
    Image& ring = badge.Node().AddComponent<Image>();
    ring.Color = Rgba::FromHex(0xC98A12);
    ring.SetSprite(Sprite::Circle());
    ring.RaycastTarget = false;
    RectTransform& disc = UIStyle::Stretch(badge.Node(), "Disc", 10.0f);
    Image& discImage = disc.Node().AddComponent<Image>();
    discImage.Color = UIStyle::Gold;
    discImage.SetSprite(Sprite::Circle());
    discImage.RaycastTarget = false;
    UIWidgets::AddLabel(disc.Node(), "Caption", "ROUND", {0.5f, 0.27f}, {140.0f, 40.0f}, 26.0f, UIStyle::Ink, true);
    screen.RoundText = UIWidgets::AddLabel(disc.Node(), "RoundText", "", {0.5f, 0.62f}, {140.0f, 84.0f}, 72.0f, UIStyle::Ink, true);

    // Turn and score, left-aligned beside the badge.
    screen.TurnsText = UIWidgets::AddLabel(hud, "TurnsText", "", {0.0f, 0.5f}, {560.0f, 70.0f}, UIStyle::HeadingSize - 6.0f, UIStyle::Light,
                                           true, {504.0f, -36.0f}, HAlign::Left);
    // Both lines share one left edge: centre 504 less half of 560 is 224, which is 32 past the
    // badge's right edge at 108 + 84 = 192. A change to one width needs a matching change to its
    // offset.
    screen.ScoreText = UIWidgets::AddLabel(hud, "ScoreText", "", {0.0f, 0.5f}, {560.0f, 60.0f}, UIStyle::BodySize, UIStyle::Gold, true,
                                           {504.0f, 40.0f}, HAlign::Left);

    // Both fields refer to the same button, so code that goes through BackButton reaches the pause
    // control too.
    screen.BackButton = screen.PauseButton =
        UIWidgets::AddStateIconButton(hud, "PauseButton", UIWidgets::PauseIcon(), {1.0f, 0.5f}, 136.0f, UIStyle::Secondary,
                                      UIStyle::SecondaryDark, {-100.0f, 0.0f}, ButtonStateMode::Enter, "PauseState");
}

// The two phase panels are built at the same position and differ only in name, texts and colours,
// so they would overlap if both were active. The caller gets the node back to hide it and list it
// in turnPanels.
SceneNode& AddTurnPanel(SceneNode& content, std::string name, std::string title, std::string hint, const Rgba& colour, const Rgba& shade) {
    RectTransform& panel = UIStyle::Place(content, std::move(name), {0.5f, 0.0f}, {700.0f, 150.0f}, {0.0f, 330.0f});
    UIStyle::AddImage(panel.Node(), shade, UIStyle::CornerLarge).RaycastTarget = false;
    panel.Node().AddComponent<CachedLayer>();
    RectTransform& face = UIStyle::Stretch(panel.Node(), "Face");
    // Raising the bottom edge by 10 uncovers a strip of the darker shade below the face, which
    // reads as the panel's thickness.
    face.SetOffsetMax({0.0f, -10.0f});
    UIStyle::AddImage(face.Node(), colour, UIStyle::CornerLarge).RaycastTarget = false;
    UIWidgets::AddLabel(face.Node(), "Title", std::move(title), {0.5f, 0.38f}, {660.0f, 70.0f}, UIStyle::HeadingSize, UIStyle::Light, true);
    UIWidgets::AddLabel(face.Node(), "Hint", std::move(hint), {0.5f, 0.78f}, {660.0f, 40.0f}, UIStyle::SmallSize - 4.0f,
                        UIStyle::Light.WithAlpha(0.85f));
    return panel.Node();
}

// Only the root's lip image is left open to raycasts; the face, icon and pill images turn theirs
// off, so a press anywhere on the button lands on the root, where the button and drag components
// sit.
void AddSpawnButton(SceneNode& tray, GameplayScreen& screen) {
    RectTransform& root = UIStyle::Place(tray, "StartTowerSpawnButton", {0.5f, 0.5f}, {330.0f, 272.0f}, {0.0f, 10.0f});
    Image& lip = UIStyle::AddImage(root.Node(), UIStyle::PrimaryDark, UIStyle::CornerLarge);
    RectTransform& face = UIStyle::Stretch(root.Node(), "Face");
    face.SetOffsetMax({0.0f, -14.0f});
    UIStyle::AddImage(face.Node(), UIStyle::Primary, UIStyle::CornerLarge).RaycastTarget = false;
    RectTransform& icon = UIStyle::Place(face.Node(), "Icon", {0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 96.0f});
    Image& iconImage = icon.Node().AddComponent<Image>();
    iconImage.SetSprite(UIWidgets::TowerIcon());
    iconImage.RaycastTarget = false;
    // The power sits on a darker pill at the bottom of the face.
    RectTransform& pill = UIStyle::Place(face.Node(), "PowerPill", {0.5f, 1.0f}, {210.0f, 64.0f}, {0.0f, -50.0f});
    UIStyle::AddImage(pill.Node(), UIStyle::PrimaryDark, 32.0f).RaycastTarget = false;
    Text& power = UIWidgets::AddLabel(pill.Node(), "PowerText", "", {0.5f, 0.5f}, {200.0f, 60.0f}, UIStyle::BodySize, UIStyle::Light, true);

    // The engine button is created before the drag and availability components because both are
    // given a reference to it. The screen keeps the drag component, not this button, as its
    // StartTowerSpawnButton.
    Button& engineButton = root.Node().AddComponent<Button>();
    engineButton.TargetGraphic = lip;
    auto& drag = root.Node().AddComponent<UIBeginDragButton>();
    drag.button = engineButton;
    screen.StartTowerSpawnButton = drag;
    root.Node().AddComponent<CanvasGroup>();
    root.Node().AddComponent<SpawnButtonAvailability>().button = engineButton;
    auto& presenter = root.Node().AddComponent<TowerButtonPowerPresenter>();
    presenter.powerText = power;
    screen.PowerPresenter = presenter;

    // The hint is a child of the tray, not of the button, so it stays outside the button's
    // CanvasGroup.
    UIWidgets::AddLabel(tray, "SpawnHint", "Drag a tower onto the board", {0.5f, 0.0f}, {700.0f, 44.0f}, UIStyle::SmallSize - 2.0f,
                        UIStyle::Light.WithAlpha(0.75f), false, {0.0f, 34.0f});
}

// Returns the slot nodes from left to right for the booster callback. The pointers don't own
// anything: the nodes belong to the row in the scene tree.
std::vector<SceneNode*> AddBoosterSlots(SceneNode& tray, GameplayScreen& screen) {
    RectTransform& row = UIStyle::Stretch(tray, "BoosterSlots");
    screen.BoosterSlots = row.Node();
    std::vector<SceneNode*> slots;
    // Two on either side of the spawn button, mirrored about the tray's centre (1032 wide).
    const float xs[] = {100.0f, 262.0f, 770.0f, 932.0f};
    // The centres pair up to the tray's width: 100 + 932 and 262 + 770 both give 1032. The spawn
    // button, 330 wide around 516, covers 351 to 681, while the inner slots end at 336 and start
    // again at 696, leaving 15 units on either side. Widening the button or the slots uses up that
    // gap first.
    for (int i = 0; i < 4; ++i) {
        RectTransform& slot = UIStyle::Place(row.Node(), "Slot" + std::to_string(i), {0.0f, 0.5f}, {148.0f, 148.0f}, {xs[i], 16.0f});
        UIStyle::AddImage(slot.Node(), SlotEdge, UIStyle::CornerMedium).RaycastTarget = false;
        RectTransform& inner = UIStyle::Stretch(slot.Node(), "Inner", 5.0f);
        UIStyle::AddImage(inner.Node(), SlotColour, UIStyle::CornerMedium - 4.0f).RaycastTarget = false;
        slots.push_back(&slot.Node());
    }
    return slots;
}

}  // namespace

// The callback is moved into the stored builder, so it lives as long as the registration does.
// Whatever it captures by reference has to live that long too.
Prefab GameplayScreen::RegisterPrefab(BoosterBuilder addBoosters) {
    return Runtime::Current().Prefabs().Register(std::string(PrefabPath), [addBoosters = std::move(addBoosters)](SceneNode& root) {
        UIWidgets::StretchRoot(root);
        auto& screen = root.AddComponent<GameplayScreen>();
        screen.animator = &root.AddComponent<Animator>();
        // The board shows through: the screen is only the bars at the top and bottom.
        screen.soundOnOpen = SoundId::Empty;
        screen.soundOnHide = SoundId::Empty;
        RectTransform& content = UIStyle::Stretch(root, "Content");
        screen.Frost = FrostOverlay::Build(root);

        AddHud(content.Node(), screen);
        SceneNode& player = AddTurnPanel(content.Node(), "PlayerTurnPanel", "YOUR TURN", "Place, merge or move one tower", UIStyle::Primary,
                                         UIStyle::PrimaryDark);
        SceneNode& enemy = AddTurnPanel(content.Node(), "EnemyTurnPanel", "ENEMY TURN", "Towers fire, enemies advance", UIStyle::Danger,
                                        Rgba::FromHex(0xA93A31));
        // The loop shows a panel once a phase begins.
        player.SetActive(false);
        enemy.SetActive(false);
        // SetTurnPanel finds panels only through this list, so a new phase needs an entry here as
        // well as a node.
        screen.turnPanels = {{TurnPanelType::Player, player}, {TurnPanelType::Enemy, enemy}};
        screen.SpeedView = Mechanics::GameSpeedWidget::Add(content.Node());

        RectTransform& tray = AddBar(content.Node(), "BottomTray", {0.5f, 1.0f}, {1032.0f, 380.0f}, {0.0f, -214.0f}, UIStyle::CornerLarge);
        std::vector<SceneNode*> slots = AddBoosterSlots(tray.Node(), screen);
        AddSpawnButton(tray.Node(), screen);
        // Runs after the HUD, the tray and the spawn button are built, so the callback can use the
        // screen's references. An empty std::function would throw when called; skipping it leaves
        // the four slots bare and ButtonBoosters empty.
        if (addBoosters) addBoosters(screen, slots);
    });
}

}  // namespace Infrastructure
