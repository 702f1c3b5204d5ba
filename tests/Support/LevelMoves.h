#pragma once
// Scripted players for a level, over any test world with Field(), Cell(x, y), Tap(x, y),
// Drag(from, to) and Get<T>(): towers stand in the first two columns.
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridObjects/Enemy.h"

#include <glm/vec2.hpp>

namespace TestSupport {

// Every turn the same plan: a tower on the first free player cell, else upgrade one of the next
// tower's power, else merge two equal towers. False when no move is left.
template <class World>
bool Defend(World& world) {
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < world.Field().Rows(); ++y)
            if (world.Cell(x, y).IsEmpty()) return world.Tap(x, y), true;
    const int next = world.template Get<Mechanics::NextTowerPowerModel>().CurrentPower();
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < world.Field().Rows(); ++y)
            if (auto* unit = world.Cell(x, y).Occupant(); unit && unit->Power() == next) return world.Tap(x, y), true;
    for (int y = 0; y < world.Field().Rows(); ++y)
        if (world.Cell(0, y).Occupant()->Power() == world.Cell(1, y).Occupant()->Power()) return world.Drag({0, y}, {1, y}), true;
    return false;
}

// A lone tower walks up and down the first row while the other rows stay open.
template <class World>
void Neglect(World& world) {
    if (world.Cell(0, 0).IsEmpty() && world.Cell(1, 0).IsEmpty()) return world.Tap(0, 0);
    if (world.Cell(1, 0).IsEmpty()) return world.Drag({0, 0}, {1, 0});
    world.Drag({1, 0}, {0, 0});
}

}  // namespace TestSupport
