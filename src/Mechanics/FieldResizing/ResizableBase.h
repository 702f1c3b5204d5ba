#pragma once
#include "Engine/Scene/Component.h"
#include "Mechanics/FieldResizing/IResizable.h"

namespace Mechanics {

// A scene component that resizes with the board.
class ResizableBase : public Engine::Component, public IResizable {};

}  // namespace Mechanics
