#pragma once
#include "Engine/Render/Painter.h"
#include "Mechanics/GridObjects/EnemyType.h"

namespace Mechanics {

// The drawings of the units, made by code. Each draws into a painter whose frame is the unit's
// cell, one local unit across, y towards the enemies' side (up on screen).

// The look of a tower tier: its colour ramp and its silhouette.
struct TowerLook {
    Engine::Rgba Main;
    Engine::Rgba Light;
    Engine::Rgba Dark;
    int BaseSides = 0;    // 0: a round base
    int Weapon = 0;       // 0 bow, 1 cannon, 2 crystal
    int Barrels = 1;      // cannons
    int Spikes = 0;       // crystal points, crown spikes
    int Battlements = 0;  // merlons along the top of the body
    bool Flag = false;
    int Orbits = 0;     // glowing motes round a crystal
    float Size = 0.8f;  // share of the cell
    int Design = 0;     // which designed tier: looks of one design share their still parts
};

// Tier 0 is power 1, tier 1 power 2, ... ; past the last designed tier the looks cycle brighter.
TowerLook TowerLookOf(int tier);
void DrawTower(const Engine::Painter& painter, const TowerLook& look, float time);

void DrawEnemy(const Engine::Painter& painter, EnemyType type, float time);
// The helicopter's rotor, drawn on its own spinning node.
void DrawRotor(const Engine::Painter& painter);

// Colour helpers for art.
Engine::Rgba Shade(const Engine::Rgba& colour, float amount);  // amount < 0 darker, > 0 lighter

}  // namespace Mechanics
