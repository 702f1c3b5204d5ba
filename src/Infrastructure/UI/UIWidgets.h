#pragma once
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/UI/UIStyle.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Infrastructure {

class UIButton;
class UIButtonStateMachine;
class UISpriteToggle;
enum class ButtonStateMode;

// Builders for the game's own widgets in templates made in code, on top of UIStyle's look.
namespace UIWidgets {

// UIStyle's pressable button carrying the game's UIButton (pulse, sound, events).
UIButton& AddUIButton(Engine::SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size,
                      const Engine::Rgba& colour, const Engine::Rgba& shade, glm::vec2 offset = {0.0f, 0.0f});
// A round icon button (pause, close) with the game's UIButton.
UIButton& AddIconButton(Engine::SceneNode& parent, std::string name, Engine::Sprite icon, glm::vec2 anchor, float diameter,
                        const Engine::Rgba& colour, const Engine::Rgba& shade, glm::vec2 offset = {0.0f, 0.0f});
// The same two buttons as state buttons: a click enters the global state named `target` (mode
// Enter) or returns to the previous state (mode Previous, `target` empty).
UIButtonStateMachine& AddStateButton(Engine::SceneNode& parent, std::string name, std::string label, glm::vec2 anchor, glm::vec2 size,
                                     const Engine::Rgba& colour, const Engine::Rgba& shade, glm::vec2 offset, ButtonStateMode mode,
                                     std::string target);
UIButtonStateMachine& AddStateIconButton(Engine::SceneNode& parent, std::string name, Engine::Sprite icon, glm::vec2 anchor, float diameter,
                                         const Engine::Rgba& colour, const Engine::Rgba& shade, glm::vec2 offset, ButtonStateMode mode,
                                         std::string target);
// An on/off switch (track, green fill while on, sliding knob) with the game's sprite toggle.
UISpriteToggle& AddSwitch(Engine::SceneNode& parent, std::string name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.0f, 0.0f});
// A text on a new child rectangle.
Engine::Text& AddLabel(Engine::SceneNode& parent, std::string name, std::string text, glm::vec2 anchor, glm::vec2 size, float fontSize,
                       const Engine::Rgba& colour, bool bold = false, glm::vec2 offset = {0.0f, 0.0f},
                       Engine::HAlign align = Engine::HAlign::Centre);
// A full-screen dimmer that also takes the pointers meant for what lies beneath.
Engine::Image& AddDimmer(Engine::SceneNode& parent);
// A popup's title on a ribbon across the top edge of its panel.
Engine::RectTransform& AddTitleRibbon(Engine::SceneNode& panel, std::string title, const Engine::Rgba& colour, const Engine::Rgba& shade,
                                      const Engine::Rgba& ink = UIStyle::Light);
// A settings row at `y` from the panel's top: the name on the left, the switch on the right.
UISpriteToggle& AddSettingRow(Engine::SceneNode& panel, std::string name, std::string label, float y);
// The screen root's own rectangle, stretched over its parent (the HUD canvas).
void StretchRoot(Engine::SceneNode& root);

// Code-drawn icons (polygons in fractions of the image rectangle).
Engine::Sprite PauseIcon();
Engine::Sprite CloseIcon();
Engine::Sprite PlayIcon();
Engine::Sprite PlusIcon();
Engine::Sprite TowerIcon();
Engine::Sprite CoinIcon();
Engine::Sprite StarIcon(const Engine::Rgba& colour = UIStyle::Gold);
// A cog wheel; `hole` is the colour seen through its middle (the button's face).
Engine::Sprite GearIcon(const Engine::Rgba& hole);
Engine::Sprite PersonIcon();
// A convex polygon approximating a circle, in fractions of a rectangle of the given size.
Engine::IconPolygon Disc(glm::vec2 centre, float radius, glm::vec2 rectSize, const Engine::Rgba& colour, int sides = 28);

}  // namespace UIWidgets
}  // namespace Infrastructure
