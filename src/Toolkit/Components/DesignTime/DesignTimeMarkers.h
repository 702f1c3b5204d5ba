#pragma once
#include "Engine/Scene/Component.h"

namespace Toolkit {

// Markers a designer puts on objects for editor tools; they do nothing in the game.
class AdminFavoriteAssets : public Engine::Component {};
class GizmoPoint : public Engine::Component {};

}  // namespace Toolkit
