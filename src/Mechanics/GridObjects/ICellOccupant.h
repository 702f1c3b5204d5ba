#pragma once

namespace Engine {
class SceneNode;
}

namespace Mechanics {

// What can stand in a cell: something with a scene object.
class ICellOccupant {
public:
    virtual ~ICellOccupant() = default;
    virtual Engine::SceneNode& GameObject() const = 0;
};

}  // namespace Mechanics
