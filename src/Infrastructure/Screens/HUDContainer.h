#pragma once
#include "Engine/Scene/Component.h"
#include "Infrastructure/Screens/ScreenLayer.h"

#include <array>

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
    // One node per ScreenLayer, in drawing order; a missing one falls back to parent.
    std::array<Engine::SceneNode*, ScreenLayerCount> Layers{};

    // The node screens of a layer go under.
    Engine::SceneNode& LayerNode(ScreenLayer layer) {
        const auto index = static_cast<std::size_t>(layer);
        if (index < Layers.size() && Layers[index]) return *Layers[index];
        return parent ? *parent : Node();
    }
};

}  // namespace Infrastructure
