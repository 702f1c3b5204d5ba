#pragma once

namespace Toolkit {

// A float range; a draw over it includes both ends.
struct Range2 {
    Range2() = default;
    Range2(float min, float max) : Min(min), Max(max) {}

    float RandomRange() const;

    float Min = 0.0f;
    float Max = 0.0f;
};

}  // namespace Toolkit
