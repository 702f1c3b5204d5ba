/*
 * Builds the layer of reward effects from one table of routes. Build creates an effect per route
 * with its template, start and target nodes; RegisterSprite makes the template on first request
 * and finds it again afterwards. SpritePrefab reaches the same templates by kind, and PoolItems
 * reads them back from the built effects.
 */
#include "Infrastructure/UI/FlyEffects/FlyEffectsLayer.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/UI/FlyEffects/SpriteFlyUIEffect.h"
#include "Infrastructure/UI/FlyEffects/UIFlyElement.h"
#include "Infrastructure/UI/RewardIcons.h"
#include "Infrastructure/UI/UIStyle.h"

#include <fmt/format.h>

namespace Infrastructure {

using namespace Engine;

namespace {

// One row per kind; a kind without a row gets no effect from Build and no template from
// SpritePrefab.
struct Route {
    FlyEffectType Type;
    glm::vec2 Target;  // canvas point of the counter the sprites fly to (1080 x 1920 reference)
    float Size;
    SoundId Appear;
    SoundId Dispose;
};

// The counters: the main screen's hearts and coins pills (top left and right), the gameplay
// screen's score, the tower button and the booster slots of its tray.
constexpr Route Routes[] = {
    {FlyEffectType::PowerUp, {540.0f, 1700.0f}, 110.0f, SoundId::PowerUpAppear, SoundId::PowerUpApply},
    {FlyEffectType::FreezeBooster, {540.0f, 1500.0f}, 110.0f, SoundId::UIAppear, SoundId::Empty},
    {FlyEffectType::FirestormBooster, {540.0f, 1500.0f}, 110.0f, SoundId::UIAppear, SoundId::Empty},
    {FlyEffectType::Coins, {755.0f, 85.0f}, 96.0f, SoundId::Empty, SoundId::CoinsSmall},
    {FlyEffectType::Score, {330.0f, 165.0f}, 90.0f, SoundId::Empty, SoundId::Empty},
    {FlyEffectType::Heart, {107.0f, 85.0f}, 96.0f, SoundId::Empty, SoundId::Bonus},
    {FlyEffectType::Revive, {540.0f, 760.0f}, 140.0f, SoundId::Empty, SoundId::Bonus},
};

// Makes an empty node that marks a position. Both anchors sit at (0, 0), so the anchored position
// is measured from that corner of the parent, and the zero size keeps the pivot from shifting the
// point.
RectTransform& Point(SceneNode& parent, std::string name, glm::vec2 canvasPoint) {
    RectTransform& rect = CreateUINode(parent, std::move(name));
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition(canvasPoint);
    return rect;
}

Prefab RegisterSprite(const Route& route) {
    // The path is the identity of the template: Coins gives "UI/FlyElement_Coins", and a second
    // call with that path returns the registered one.
    const std::string path = fmt::format("UI/FlyElement_{0}", FlyEffectTypeNames.Name(route.Type));
    // Registered once, so that every effect of the kind shares the template and its pool.
    if (Prefab found = Runtime::Current().Prefabs().Find(path)) return found;
    // The route is captured by value, so the builder has its own copy and does not depend on the
    // reference passed in.
    return Runtime::Current().Prefabs().Register(path, [route](SceneNode& root) {
        RectTransform& rect = RectOf(root);
        rect.SetSizeDelta({route.Size, route.Size});
        // A soft glow behind the picture while it flies.
        RectTransform& glow = UIStyle::Place(root, "Glow", {0.5f, 0.5f}, {route.Size * 1.35f, route.Size * 1.35f});
        // The glow is created before the picture, so as the earlier sibling it is drawn behind it.
        // For Coins it measures 96 * 1.35 = 129.6 units.
        Image& glowImage = glow.Node().AddComponent<Image>();
        glowImage.SetSprite(Sprite::Circle());
        glowImage.Color = Rgba::FromHex(0xFFF3B0, 0.35f);
        // Sprites cross live screens, so neither image nor the group may catch clicks meant for
        // the buttons below.
        glowImage.RaycastTarget = false;
        Image& picture = UIStyle::Stretch(root, "Picture").Node().AddComponent<Image>();
        picture.SetSprite(RewardIcons::ForFlyEffect(route.Type));
        picture.RaycastTarget = false;
        root.AddComponent<CanvasGroup>().BlocksRaycasts = false;
        auto& element = root.AddComponent<UIFlyElement>();
        // Only the glow is handed over for toggling; the picture is not in the list.
        element.objectsToToggle = {glow.Node()};
        element.soundOnAppear = route.Appear;
        element.soundOnDispose = route.Dispose;
    });
}

}  // namespace

Prefab FlyEffectsLayer::SpritePrefab(FlyEffectType type) {
    for (const Route& route : Routes)
        if (route.Type == type) return RegisterSprite(route);
    // Reached when no route has the kind; callers must handle an empty prefab.
    return nullptr;
}

std::vector<PoolItemConfig> FlyEffectsLayer::PoolItems(const FlyEffectList& effects) {
    std::vector<PoolItemConfig> items;
    // Empty references are skipped, and each remaining effect asks for three prepared sprites.
    for (const auto& effect : effects)
        if (effect) items.push_back({effect->spritePrefab, 3});
    return items;
}

FlyEffectList FlyEffectsLayer::Build(SceneNode& canvas, SceneNode* above) {
    RectTransform& layer = UIStyle::Stretch(canvas, "FlyEffects");
    // Sibling order decides drawing order: with `above` at index 2 the layer goes to 3, right over
    // it. When `above` is null or has another parent, the layer stays where it was created.
    if (above && above->Parent() == &canvas) layer.Node().SetSiblingIndex(above->SiblingIndex() + 1);
    // All effects share this start point, the middle of the 1080 x 1920 reference canvas; the
    // targets differ by route.
    RectTransform& start = Point(layer.Node(), "DefaultStart", {540.0f, 960.0f});

    FlyEffectList effects;
    for (const Route& route : Routes) {
        const std::string name(FlyEffectTypeNames.Name(route.Type));
        auto& effect = layer.Node().CreateChild(name + "Effect").AddComponent<SpriteFlyUIEffect>();
        // These fields must be filled before the effect plays: without a parent or a sprite a
        // flight logs a warning and ends.
        effect.effectType = route.Type;
        effect.effectsUIParen = layer;
        effect.spritePrefab = RegisterSprite(route);
        effect.defaultScreenStart = start.Node();
        // The target is a node rather than a stored position, so its place is read when the effect
        // plays.
        effect.defaultScreenTarget = Point(layer.Node(), name + "Target", route.Target).Node();
        effects.emplace_back(effect);
    }
    return effects;
}

}  // namespace Infrastructure
