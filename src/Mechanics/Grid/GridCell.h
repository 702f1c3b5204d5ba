#pragma once
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/World/WorldSprites.h"

namespace Mechanics {

class GridField;
class GridObjectBase;
class Tower;

// One cell of the board. Its occupant is a weak reference: a unit whose scene object was destroyed
// counts as no occupant everywhere.
class GridCell : public Engine::Component {
public:
    // Authored on the cell template: the visible surface and its two looks.
    Engine::Ref<Engine::ShapeRenderer> Visual;
    Engine::Rgba BuildableColour = Engine::Rgba::FromHex(0x8ED67A, 0.92f);
    Engine::Rgba UnbuildableColour = Engine::Rgba::FromHex(0xD9BC8C, 0.45f);  // the dirt shows through

    int X() const { return _x; }
    int Y() const { return _y; }
    GridField* Grid() const { return _grid; }
    bool IsBuildable() const { return _isBuildable; }
    // The living unit standing in, or reserving, the cell; nullptr when none.
    GridObjectBase* Occupant() const { return _occupant.Get(); }

    // Sets the position and the board and names the node "Cell_{x}_{y}".
    void Init(int x, int y, GridField& grid);
    void MakeBuildable(bool buildable);

    bool IsEmpty() const { return !_occupant; }
    // tower = the occupant when it is a Tower, else nullptr; returns whether it is set.
    bool HasTower(Tower*& tower) const;
    // Tells a previous occupant standing here to forget this cell, then takes obj and tells it
    // where it stands. Does not move obj's node.
    void PlaceOccupant(GridObjectBase& obj);
    void ClearOccupant();
    // Reserves an empty cell for obj without telling obj; nothing when occupied.
    void PreserveCell(GridObjectBase& obj);

private:
    void DetachOccupant();

    int _x = 0;
    int _y = 0;
    GridField* _grid = nullptr;
    bool _isBuildable = false;
    Engine::Ref<GridObjectBase> _occupant;
};

}  // namespace Mechanics
