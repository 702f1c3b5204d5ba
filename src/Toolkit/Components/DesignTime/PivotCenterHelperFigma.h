#pragma once

namespace Engine {
class Scene;
}

namespace Toolkit {

// A design-time aid for layouts imported from a drawing tool: moves every rectangle's pivot to
// its centre without moving the rectangle on screen.
class PivotCenterHelperFigma {
public:
    // Every rectangle of the scene, inactive ones included.
    static void Execute(Engine::Scene& scene);
};

}  // namespace Toolkit
