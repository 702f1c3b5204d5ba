#pragma once

namespace Toolkit {

// An integer range; a draw over it includes Min and excludes Max (Min when they are equal).
struct Range2Int {
    Range2Int() = default;
    Range2Int(int min, int max) : Min(min), Max(max) {}

    int RandomRange() const;
    // Max - Min, wrapping like 32-bit arithmetic instead of overflowing.
    int Difference() const;

    int Min = 0;
    int Max = 0;
};

}  // namespace Toolkit
