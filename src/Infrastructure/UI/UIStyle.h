#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <string>

namespace Engine {
class Button;
class Slider;
class Scrollbar;
}  // namespace Engine

namespace Infrastructure {

// The game's one palette and type scale, and small builders for templates made in code.
namespace UIStyle {

inline constexpr Engine::Rgba Backdrop = Engine::Rgba::FromHex(0x1B2233);
inline constexpr Engine::Rgba Dim = Engine::Rgba::FromHex(0x000000, 0.55f);
inline constexpr Engine::Rgba Panel = Engine::Rgba::FromHex(0xFFF6E5);
inline constexpr Engine::Rgba PanelEdge = Engine::Rgba::FromHex(0xE2B873);
inline constexpr Engine::Rgba Ink = Engine::Rgba::FromHex(0x3B2F2A);
inline constexpr Engine::Rgba InkSoft = Engine::Rgba::FromHex(0x7A6A60);
inline constexpr Engine::Rgba Light = Engine::Rgba::FromHex(0xFFFFFF);
inline constexpr Engine::Rgba Primary = Engine::Rgba::FromHex(0x46B95A);  // go / play
inline constexpr Engine::Rgba PrimaryDark = Engine::Rgba::FromHex(0x2E8A40);
inline constexpr Engine::Rgba Secondary = Engine::Rgba::FromHex(0x4A90E2);  // neutral actions
inline constexpr Engine::Rgba SecondaryDark = Engine::Rgba::FromHex(0x2F6DB5);
inline constexpr Engine::Rgba Danger = Engine::Rgba::FromHex(0xE2574C);
inline constexpr Engine::Rgba Gold = Engine::Rgba::FromHex(0xF5B82E);
inline constexpr Engine::Rgba BarTrack = Engine::Rgba::FromHex(0x0F141F);
inline constexpr Engine::Rgba BarFill = Engine::Rgba::FromHex(0xF5B82E);

inline constexpr float CornerLarge = 48.0f;
inline constexpr float CornerMedium = 28.0f;
inline constexpr float CornerSmall = 16.0f;

inline constexpr float TitleSize = 96.0f;
inline constexpr float HeadingSize = 64.0f;
inline constexpr float BodySize = 44.0f;
inline constexpr float SmallSize = 34.0f;

// Makes a template's root fill the canvas (screens are made under the HUD canvas).
Engine::RectTransform& FillParent(Engine::SceneNode& root);
// A child that fills its parent (with an inset on every side).
Engine::RectTransform& Stretch(Engine::SceneNode& parent, std::string name, float inset = 0.0f);
// A child anchored at a point of the parent (0..1 each way), pivot at its centre.
Engine::RectTransform& Place(Engine::SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset = {0.0f, 0.0f});

Engine::Image& AddImage(Engine::SceneNode& node, const Engine::Rgba& colour, float cornerRadius = 0.0f);

// The anchored position that puts the rectangle's pivot on a screen point (its parent must be a
// rectangle of a canvas drawn over the screen); the current one when the parent is collapsed.
glm::vec2 AnchoredPositionAt(const Engine::RectTransform& rect, glm::vec2 screenPoint);
Engine::Text& AddText(Engine::SceneNode& node, std::string text, float size, const Engine::Rgba& colour,
                      Engine::HAlign align = Engine::HAlign::Centre, bool bold = false);

// A rounded panel with a darker edge, as popups use.
Engine::RectTransform& AddPanel(Engine::SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size);
// A pressable rounded button with a label; the label is the button node's child "Label".
Engine::Button& AddButton(Engine::SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size,
                          const Engine::Rgba& colour, const Engine::Rgba& shade, glm::vec2 offset = {0.0f, 0.0f});
// The face of a button or panel made here (its child "Face"), where labels and icons go. A node
// without one is logged and stands in for its face, so a changed template cannot crash a build.
Engine::SceneNode& FaceOf(Engine::SceneNode& node);
// The text of a face's "Label"; null (logged) when it has none.
Engine::Text* LabelOf(Engine::SceneNode& face);
// A horizontal bar (track + fill) driven by a slider 0..1, not draggable.
Engine::Slider& AddProgressBar(Engine::SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                               glm::vec2 offset = {0.0f, 0.0f});
// A horizontal bar whose handle size (0..1) is the progress.
Engine::Scrollbar& AddSizeBar(Engine::SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 offset = {0.0f, 0.0f});

}  // namespace UIStyle
}  // namespace Infrastructure
