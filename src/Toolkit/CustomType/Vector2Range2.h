#pragma once
#include "Toolkit/CustomType/Range2.h"

namespace Toolkit {

// One float range per axis.
struct Vector2Range2 {
    Range2 X;
    Range2 Y;
    Range2 Z;
};

}  // namespace Toolkit
