#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/UI/CachedLayer.h"

#include <cstdint>

namespace Engine {

// Marks a popup's full-screen dim. When nothing but the interface is drawn in a frame (the world is
// hidden), everything drawn before the topmost such node, its own dim included, is kept as one
// picture and shown from there; the picture is painted again once a change in it holds still.
class ModalBackdrop : public Component {
public:
    StableDrawing Beneath;
};

}  // namespace Engine
