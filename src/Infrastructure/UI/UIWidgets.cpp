/*
 * Makes the game's icons as polygons and its compound widgets as node trees. Icon points are
 * fractions of the picture, 0 to 1 each way with y downward, and later polygons in a list are
 * meant to cover earlier ones. Buttons are built in two steps: a body function makes the nodes and
 * the engine button, then AttachWidget puts the game's component on the same node and links the
 * two, so text and icon bodies can each carry a plain or a state widget. Setting rows and ribbons
 * are composed from the UIStyle builders and the label and switch made here.
 */
#include "Infrastructure/UI/UIWidgets.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ModalBackdrop.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/UIButton.h"
#include "Infrastructure/UI/UISpriteToggle.h"

#include <cmath>
#include <numbers>

namespace Infrastructure::UIWidgets {

using namespace Engine;

namespace {

IconPolygon Quad(float x0, float y0, float x1, float y1, const Rgba& colour = Rgba::White) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour};
}

}  // namespace

// Centre and radius are in the units of rectSize, and each axis is divided by its own side, so the
// disc stays round when the picture is drawn over a rectangle that is not square. In {100, 100},
// centre {50, 50} and radius 32 put the first point at (0.82, 0.5). Fewer than three sides enclose
// no area.
IconPolygon Disc(glm::vec2 centre, float radius, glm::vec2 rectSize, const Rgba& colour, int sides) {
    IconPolygon disc;
    disc.Color = colour;
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        disc.Points.push_back({(centre.x + radius * std::cos(a)) / rectSize.x, (centre.y + radius * std::sin(a)) / rectSize.y});
    }
    return disc;
}

Sprite PauseIcon() { return Sprite::MakeIcon({Quad(0.30f, 0.26f, 0.44f, 0.74f), Quad(0.56f, 0.26f, 0.70f, 0.74f)}); }

Sprite CloseIcon() {
    // Two bars crossing at the centre.
    const float w = 0.07f;
    // Each bar end is split by w along the opposite diagonal: (0.30, 0.30) becomes (0.23, 0.37)
    // and (0.37, 0.23). The bar is therefore about 0.2 thick, 2w times the root of two, and w
    // changes both bars evenly.
    return Sprite::MakeIcon({
        {{{0.30f - w, 0.30f + w}, {0.30f + w, 0.30f - w}, {0.70f + w, 0.70f - w}, {0.70f - w, 0.70f + w}}, Rgba::White},
        {{{0.70f - w, 0.30f - w}, {0.70f + w, 0.30f + w}, {0.30f + w, 0.70f + w}, {0.30f - w, 0.70f - w}}, Rgba::White},
    });
}

Sprite PlayIcon() { return Sprite::MakeIcon({{{{0.32f, 0.22f}, {0.78f, 0.50f}, {0.32f, 0.78f}}, Rgba::White}}); }

Sprite PlusIcon() { return Sprite::MakeIcon({Quad(0.24f, 0.43f, 0.76f, 0.57f), Quad(0.43f, 0.24f, 0.57f, 0.76f)}); }

Sprite TowerIcon() {
    const Rgba stone = Rgba::White;
    const Rgba shade{0.85f, 0.88f, 0.95f, 1.0f};
    // Neighbouring parts overlap on purpose, so no seam shows between them: the battlements reach
    // down to 0.40 while the parapet starts at 0.36, and the body runs to 0.84, past the base's
    // top at 0.82.
    return Sprite::MakeIcon({
        Quad(0.22f, 0.82f, 0.78f, 0.94f, shade),  // base
        Quad(0.30f, 0.38f, 0.70f, 0.84f, stone),  // body
        Quad(0.24f, 0.26f, 0.36f, 0.40f, stone),
        Quad(0.44f, 0.26f, 0.56f, 0.40f, stone),
        Quad(0.64f, 0.26f, 0.76f, 0.40f, stone),                                    // battlements
        Quad(0.24f, 0.36f, 0.76f, 0.42f, shade),                                    // parapet
        Quad(0.45f, 0.56f, 0.55f, 0.70f, UIStyle::SecondaryDark),                   // window
        {{{0.48f, 0.06f}, {0.50f, 0.06f}, {0.50f, 0.28f}, {0.48f, 0.28f}}, shade},  // pole
        {{{0.50f, 0.06f}, {0.66f, 0.11f}, {0.50f, 0.16f}}, UIStyle::Danger},        // flag
    });
}

Sprite CoinIcon() {
    // The darker disc comes first, and the smaller gold one leaves 8 hundredths of it showing as a
    // rim.
    return Sprite::MakeIcon({Disc({50, 50}, 46, {100, 100}, Rgba::FromHex(0xC98A12)), Disc({50, 50}, 38, {100, 100}, UIStyle::Gold),
                             Quad(0.44f, 0.30f, 0.56f, 0.70f, Rgba::FromHex(0xFFE08A))});
}

Sprite StarIcon(const Rgba& colour) {
    // A pentagon with a triangle on each edge.
    std::vector<glm::vec2> outer;
    // The inner points lie 36 degrees after the outer ones, so inner[i] sits in the notch between
    // outer[i] and outer[i + 1].
    std::vector<glm::vec2> inner;
    for (int i = 0; i < 5; ++i) {
        // Starts at minus 90 degrees, which is straight up with y downward: outer[0] is (0.5,
        // 0.05). The lower tips reach only about 0.92, so the centre sits at 0.53 to even out the
        // margins.
        const float a = -std::numbers::pi_v<float> / 2.0f + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
        const float b = a + std::numbers::pi_v<float> / 5.0f;
        outer.push_back({0.5f + 0.48f * std::cos(a), 0.53f + 0.48f * std::sin(a)});
        inner.push_back({0.5f + 0.2f * std::cos(b), 0.53f + 0.2f * std::sin(b)});
    }
    std::vector<IconPolygon> parts;
    parts.push_back({inner, colour});
    // Each tip stands on the notches before and after it. Adding 4 modulo 5 steps back by one
    // without going negative: tip 0 uses inner[4] and inner[0].
    for (int i = 0; i < 5; ++i) parts.push_back({{inner[(i + 4) % 5], outer[i], inner[i]}, colour});
    return Sprite::MakeIcon(std::move(parts));
}

Sprite GearIcon(const Rgba& hole) {
    std::vector<IconPolygon> parts;
    parts.push_back(Disc({50, 50}, 32, {100, 100}, Rgba::White));
    for (int i = 0; i < 8; ++i) {
        // One tooth: a short bar pointing out from the rim.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        const glm::vec2 out{std::cos(a), std::sin(a)};
        const glm::vec2 side{-out.y, out.x};
        const glm::vec2 c{0.5f, 0.5f};
        // Teeth start at 0.26, well inside the disc's 0.32 radius, so no gap opens at the rim.
        // They narrow outwards, from a half width of 0.075 to 0.06.
        const float inner = 0.26f, outer = 0.45f, half = 0.075f;
        parts.push_back({{c + out * inner - side * half, c + out * outer - side * half * 0.8f, c + out * outer + side * half * 0.8f,
                          c + out * inner + side * half},
                         Rgba::White});
    }
    // The hole is a disc painted in the given colour, not a cut-out, so it must come last and
    // match whatever the icon is drawn on.
    parts.push_back(Disc({50, 50}, 13, {100, 100}, hole));
    return Sprite::MakeIcon(std::move(parts));
}

Sprite PersonIcon() {
    // A head over rounded shoulders (the upper half of an ellipse).
    IconPolygon shoulders;
    shoulders.Color = Rgba::White;
    // Both ends are included, giving 17 points from (0.18, 0.86) over the top at (0.5, 0.56) to
    // (0.82, 0.86). Closing the polygon then draws the flat lower edge; without the last point
    // that edge would slant.
    for (int i = 0; i <= 16; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 16.0f;
        shoulders.Points.push_back({0.5f - 0.32f * std::cos(a), 0.86f - 0.30f * std::sin(a)});
    }
    return Sprite::MakeIcon({Disc({50, 34}, 18, {100, 100}, Rgba::White), shoulders});
}

// Here y is the distance from the panel's top edge down to the row's centre. In the 700 wide row
// the label covers 40 to 460 and the switch 500 to 670, so changing one width means checking the
// other's offset.
UISpriteToggle& AddSettingRow(SceneNode& panel, std::string name, std::string label, float y) {
    RectTransform& row = UIStyle::Place(panel, std::move(name) + "Row", {0.5f, 0.0f}, {700.0f, 128.0f}, {0.0f, y});
    UIStyle::AddImage(row.Node(), Rgba::FromHex(0xF3E6CF), UIStyle::CornerMedium).RaycastTarget = false;
    AddLabel(row.Node(), "Label", std::move(label), {0.0f, 0.5f}, {420.0f, 80.0f}, UIStyle::BodySize + 4.0f, UIStyle::Ink, true,
             {250.0f, 0.0f}, HAlign::Left);
    return AddSwitch(row.Node(), "Switch", {1.0f, 0.5f}, {170.0f, 84.0f}, {-115.0f, 0.0f});
}

RectTransform& AddTitleRibbon(SceneNode& panel, std::string title, const Rgba& colour, const Rgba& shade, const Rgba& ink) {
    // Centred 4 below the panel's top edge and 124 high, the ribbon straddles that edge: it runs
    // from 58 above to 66 below, and content in the panel has to start beneath it.
    RectTransform& ribbon = UIStyle::Place(panel, "Ribbon", {0.5f, 0.0f}, {600.0f, 124.0f}, {0.0f, 4.0f});
    UIStyle::AddImage(ribbon.Node(), shade, UIStyle::CornerMedium).RaycastTarget = false;
    RectTransform& face = UIStyle::Stretch(ribbon.Node(), "Face");
    face.SetOffsetMax({0.0f, -10.0f});
    UIStyle::AddImage(face.Node(), colour, UIStyle::CornerMedium).RaycastTarget = false;
    AddLabel(face.Node(), "Title", std::move(title), {0.5f, 0.5f}, {580.0f, 96.0f}, UIStyle::HeadingSize, ink, true);
    return ribbon;
}

void StretchRoot(SceneNode& root) { UIStyle::FillParent(root); }

Text& AddLabel(SceneNode& parent, std::string name, std::string text, glm::vec2 anchor, glm::vec2 size, float fontSize, const Rgba& colour,
               bool bold, glm::vec2 offset, HAlign align) {
    RectTransform& rect = UIStyle::Place(parent, std::move(name), anchor, size, offset);
    return UIStyle::AddText(rect.Node(), std::move(text), fontSize, colour, align, bold);
}

Image& AddDimmer(SceneNode& parent) {
    RectTransform& rect = UIStyle::Stretch(parent, "Dim");
    // Over the menu, what lies beneath the dim is kept as one picture.
    rect.Node().AddComponent<Engine::ModalBackdrop>();
    // Unlike the decorative images in these builders, the dim does not have its raycasts turned
    // off.
    return UIStyle::AddImage(rect.Node(), UIStyle::Dim);
}

namespace {

Button& AddTextButtonBody(SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size, const Rgba& colour,
                          const Rgba& shade, glm::vec2 offset) {
    Button& button = UIStyle::AddButton(parent, std::move(name), std::move(label), anchor, size, colour, shade, offset);
    // UIButton::SetInteractable looks for this group on the button's own node, so it has to be
    // added here and not on the face.
    button.Node().AddComponent<CanvasGroup>();  // fades the whole button while it takes no presses
    return button;
}

// Same layering as a text button, with circles for the rounded rectangles and an icon inset by 12%
// of the diameter, 12 for a button of 100. No CanvasGroup is added, so UIButton::SetInteractable
// changes the engine button's state but fades nothing.
Button& AddIconButtonBody(SceneNode& parent, std::string name, Sprite icon, glm::vec2 anchor, float diameter, const Rgba& colour,
                          const Rgba& shade, glm::vec2 offset) {
    RectTransform& root = UIStyle::Place(parent, std::move(name), anchor, {diameter, diameter}, offset);
    Image& lip = root.Node().AddComponent<Image>();
    lip.Color = shade;
    lip.SetSprite(Sprite::Circle());
    RectTransform& face = UIStyle::Stretch(root.Node(), "Face");
    face.SetOffsetMax({0.0f, -10.0f});
    Image& faceImage = face.Node().AddComponent<Image>();
    faceImage.Color = colour;
    faceImage.SetSprite(Sprite::Circle());
    faceImage.RaycastTarget = false;
    RectTransform& glyph = UIStyle::Stretch(face.Node(), "Icon", diameter * 0.12f);
    Image& glyphImage = glyph.Node().AddComponent<Image>();
    glyphImage.SetSprite(std::move(icon));
    glyphImage.RaycastTarget = false;
    Button& engineButton = root.Node().AddComponent<Button>();
    engineButton.TargetGraphic = lip;
    return engineButton;
}

// TWidget needs a button member that can refer to an engine button. The link is set right after
// the component is added because UIButton::Start subscribes through it: with an empty reference it
// would skip the subscription and clicks would not arrive.
template <class TWidget>
TWidget& AttachWidget(Button& engineButton) {
    auto& widget = engineButton.Node().AddComponent<TWidget>();
    widget.button = engineButton;
    return widget;
}

UIButtonStateMachine& AttachStateWidget(Button& engineButton, ButtonStateMode mode, std::string target) {
    auto& widget = AttachWidget<UIButtonStateMachine>(engineButton);
    // Mode and state name are stored on the new widget before it is returned, so callers get it
    // already configured.
    widget.baseStateMachine.mode = mode;
    widget.baseStateMachine.state = std::move(target);
    return widget;
}

}  // namespace

UIButton& AddUIButton(SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size, const Rgba& colour,
                      const Rgba& shade, glm::vec2 offset) {
    return AttachWidget<UIButton>(AddTextButtonBody(parent, std::move(name), std::move(label), anchor, size, colour, shade, offset));
}

UIButton& AddIconButton(SceneNode& parent, std::string name, Sprite icon, glm::vec2 anchor, float diameter, const Rgba& colour,
                        const Rgba& shade, glm::vec2 offset) {
    return AttachWidget<UIButton>(AddIconButtonBody(parent, std::move(name), std::move(icon), anchor, diameter, colour, shade, offset));
}

UIButtonStateMachine& AddStateButton(SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size,
                                     const Rgba& colour, const Rgba& shade, glm::vec2 offset, ButtonStateMode mode, std::string target) {
    return AttachStateWidget(AddTextButtonBody(parent, std::move(name), std::move(label), anchor, size, colour, shade, offset), mode,
                             std::move(target));
}

UIButtonStateMachine& AddStateIconButton(SceneNode& parent, std::string name, Sprite icon, glm::vec2 anchor, float diameter,
                                         const Rgba& colour, const Rgba& shade, glm::vec2 offset, ButtonStateMode mode,
                                         std::string target) {
    return AttachStateWidget(AddIconButtonBody(parent, std::move(name), std::move(icon), anchor, diameter, colour, shade, offset), mode,
                             std::move(target));
}

UISpriteToggle& AddSwitch(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    const float radius = size.y * 0.5f;
    RectTransform& root = UIStyle::Place(parent, std::move(name), anchor, size, offset);
    Image& track = UIStyle::AddImage(root.Node(), Rgba::FromHex(0xC9BFB3), radius);
    RectTransform& fillRect = UIStyle::Stretch(root.Node(), "Fill");
    Image& fill = UIStyle::AddImage(fillRect.Node(), UIStyle::Primary, radius);
    fill.RaycastTarget = false;
    RectTransform& knobRect = UIStyle::Stretch(root.Node(), "Knob");
    Image& knob = knobRect.Node().AddComponent<Image>();
    knob.RaycastTarget = false;
    const float knobRadius = radius - 8.0f;
    const Rgba knobShade = Rgba::FromHex(0x000000, 0.18f);
    // The knob is drawn inside a picture as large as the whole switch, so it moves by swapping
    // sprites while its node stays put. For 170 by 84 the radius is 42 and the knob's 34, with
    // centres at x 42 for off and 128 for on. The shadow sits 4 lower and still ends at 80.
    // Heights of 16 or less leave no knob.
    auto knobAt = [&](float x) {
        return Sprite::MakeIcon({Disc({x, radius + 4.0f}, knobRadius, size, knobShade), Disc({x, radius}, knobRadius, size, Rgba::White)});
    };
    Toggle& engineToggle = root.Node().AddComponent<Toggle>();
    engineToggle.Checkmark = fill;
    // UISpriteToggle swaps the sprite of the target graphic, so this must be the knob and not the
    // track or the fill.
    engineToggle.TargetGraphic = knob;
    engineToggle.Colors.Pressed = {0.85f, 0.85f, 0.85f, 1.0f};
    // The fill and the knob let presses through, so the track has to catch them over the whole
    // switch.
    track.RaycastTarget = true;
    auto& widget = root.Node().AddComponent<UISpriteToggle>();
    widget.toggle = engineToggle;
    widget.onSprite = knobAt(size.x - radius);
    widget.offSprite = knobAt(radius);
    // Picture and value are set to off together, and without a notification, so building a switch
    // triggers no feedback. A stored setting is shown afterwards through SetToggleWithoutNotify.
    knob.SetSprite(widget.offSprite);
    engineToggle.SetIsOnWithoutNotify(false);
    return widget;
}

}  // namespace Infrastructure::UIWidgets
