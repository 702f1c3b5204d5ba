/*
 * Builds UI nodes in code from steps that feed each other: Stretch or Place makes a rectangle,
 * then images, text and controls are added to its node. The composite builders return the outer
 * rectangle or control and name the inner nodes "Face" and "Label"; FaceOf and LabelOf look up
 * those same strings, so both sides must change together. Vertical offsets grow downward. In
 * panels and buttons the inner graphics refuse raycasts, which leaves presses to the outer image.
 */
#include "Infrastructure/UI/UIStyle.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneNode.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIGeometry.h"

namespace Infrastructure::UIStyle {

using namespace Engine;

RectTransform& FillParent(SceneNode& root) {
    RectTransform& rect = RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    // Offsets are measured from the anchors, so with the anchors on the parent's corners zero
    // offsets mean exactly the parent's size.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

RectTransform& Stretch(SceneNode& parent, std::string name, float inset) {
    RectTransform& rect = CreateUINode(parent, std::move(name));
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({inset, inset});
    // The far corner takes the negated inset: 10 in a 700 by 400 parent leaves 680 by 380. A
    // negative inset would reach past the parent.
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

RectTransform& Place(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectTransform& rect = CreateUINode(parent, std::move(name));
    // Both anchors share one point, so the size delta is the size itself and does not follow the
    // parent's; the offset runs from that point to the centre.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

glm::vec2 AnchoredPositionAt(const RectTransform& rect, glm::vec2 screenPoint) {
    SceneNode* parent = rect.Node().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // The canvas may not have been laid out since the rectangle was made (no frame drawn yet).
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas: the last one found is the outermost, and that
    // one is laid out before any rectangle is read.
    for (SceneNode* node = parent; node; node = node->Parent())
        if (auto* canvas = node->GetComponent<Canvas>()) root = canvas;
    if (root) root->UpdateLayout();
    glm::vec2 local;
    if (!parentRect || !ScreenPointToLocalPointInRectangle(*parentRect, screenPoint, local)) return rect.AnchoredPosition();
    // Local points are relative to the parent's pivot; the anchored position to the anchor frame.
    const RectF frame = parentRect->Rect();
    // The pivot picks the point between the anchors. With frame minimum (-200, -100), size 400 by
    // 200, both anchors at (0.5, 0) and a centred pivot, the reference is (0, -100); a local point
    // (30, 20) then gives (30, 120).
    const glm::vec2 reference = frame.Min() + frame.Size() * (rect.AnchorMin() + (rect.AnchorMax() - rect.AnchorMin()) * rect.Pivot());
    return local - reference;
}

Image& AddImage(SceneNode& node, const Rgba& colour, float cornerRadius) {
    RectOf(node);
    Image& image = node.AddComponent<Image>();
    image.Color = colour;
    image.SetSprite(Sprite::Rect(cornerRadius));
    return image;
}

Text& AddText(SceneNode& node, std::string text, float size, const Rgba& colour, HAlign align, bool bold) {
    RectOf(node);
    Text& label = node.AddComponent<Text>();
    label.SetText(std::move(text));
    label.FontSize = size;
    label.Color = colour;
    label.HorizontalAlign = align;
    label.VerticalAlign = VAlign::Middle;
    label.Bold = bold;
    label.RaycastTarget = false;
    return label;
}

RectTransform& AddPanel(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size) {
    RectTransform& edge = Place(parent, std::move(name), anchor, size);
    AddImage(edge.Node(), PanelEdge, CornerLarge);
    RectTransform& face = Stretch(edge.Node(), "Face", 10.0f);
    // The face is 10 smaller on each side, so its corners get a smaller radius too, 40 against the
    // edge's 48. Content belongs in this face, while the caller is handed the edge: go through
    // FaceOf.
    AddImage(face.Node(), Panel, CornerLarge - 8.0f).RaycastTarget = false;
    return edge;
}

SceneNode& FaceOf(SceneNode& node) {
    if (SceneNode* face = node.Find("Face")) return *face;
    Log::Error("[UIStyle] {0} has no Face; the node itself takes its content", node.Name());
    return node;
}

Text* LabelOf(SceneNode& face) {
    SceneNode* label = face.Find("Label");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    // A missing child and a child without text end up here alike, so callers must check for null.
    if (!text) Log::Error("[UIStyle] {0} has no label text", face.Name());
    return text;
}

Button& AddButton(SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size, const Rgba& colour,
                  const Rgba& shade, glm::vec2 offset) {
    RectTransform& root = Place(parent, std::move(name), anchor, size, offset);
    // A darker lip under the face makes it read as pressable.
    Image& lip = AddImage(root.Node(), shade, CornerMedium);
    RectTransform& face = Stretch(root.Node(), "Face");
    // Pulls the face's lower edge up by 12, so a 120 high button shows a 108 high face and a 12
    // high strip of lip.
    face.SetOffsetMax({0.0f, -12.0f});
    Image& faceImage = AddImage(face.Node(), colour, CornerMedium);
    faceImage.RaycastTarget = false;
    RectTransform& text = Stretch(face.Node(), "Label", 8.0f);
    AddText(text.Node(), std::move(label), BodySize, Light, HAlign::Centre, true);
    Button& button = root.Node().AddComponent<Button>();
    // The lip is the one graphic here that still takes raycasts, as the face and the label have
    // theirs turned off.
    button.TargetGraphic = lip;
    return button;
}

Slider& AddProgressBar(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectTransform& root = Place(parent, std::move(name), anchor, size, offset);
    AddImage(root.Node(), BarTrack, size.y * 0.5f).RaycastTarget = false;
    RectTransform& area = Stretch(root.Node(), "FillArea", 8.0f);
    RectTransform& fill = Stretch(area.Node(), "Fill");
    // Half the fill's height after the 8 inset above and below: a bar 40 high has a fill 24 high
    // with radius 12, so its ends stay round. Heights of 16 or less leave no fill.
    AddImage(fill.Node(), BarFill, (size.y - 16.0f) * 0.5f).RaycastTarget = false;
    Slider& slider = root.Node().AddComponent<Slider>();
    slider.FillRect = fill;
    slider.Transition = SelectableTransition::None;
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

Scrollbar& AddSizeBar(SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    RectTransform& root = Place(parent, std::move(name), anchor, size, offset);
    AddImage(root.Node(), BarTrack, size.y * 0.5f).RaycastTarget = false;
    RectTransform& area = Stretch(root.Node(), "SlidingArea", 8.0f);
    RectTransform& handle = Stretch(area.Node(), "Handle");
    AddImage(handle.Node(), BarFill, (size.y - 16.0f) * 0.5f).RaycastTarget = false;
    Scrollbar& bar = root.Node().AddComponent<Scrollbar>();
    bar.HandleRect = handle;
    bar.Transition = SelectableTransition::None;
    bar.SetInteractable(false);
    // The position stays at 0 so that the handle keeps to one end, and growing its size from 0
    // reads as progress.
    bar.SetValue(0.0f);
    bar.SetSize(0.0f);
    return bar;
}

}  // namespace Infrastructure::UIStyle
