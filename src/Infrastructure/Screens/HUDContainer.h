#pragma once
#include "Engine/Scene/Component.h"

namespace Engine {
class Canvas;
class RectTransform;
class SceneNode;
}  // namespace Engine

namespace Infrastructure {

// The main scene's canvas that parents every screen.
class HUDContainer : public Engine::Component {
public:
    Engine::Canvas* Canvas = nullptr;
    // Where the turn-effect counters are placed.
    Engine::RectTransform* TurnEffectsParentOnCanvas = nullptr;
    Engine::SceneNode* parent = nullptr;
};

}  // namespace Infrastructure
