#pragma once
#include "Engine/Render/CachedDrawing.h"
#include "Engine/Scene/Component.h"

#include <cstdint>

namespace Engine {

// Marks a popup's full-screen dim. When nothing but the interface is drawn in a frame (the world is
// hidden), everything drawn before the topmost such node, its own dim included, is kept as one
// picture and shown from there; the picture is painted again when anything in it changes.
class ModalBackdrop : public Component {
public:
    CachedDrawing Beneath;
};

}  // namespace Engine
