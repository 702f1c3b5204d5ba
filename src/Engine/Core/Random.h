#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace Engine {

// The one process-wide uniform source. Integer draws include min and exclude max
// (min when they are equal); float draws include both ends. Tests seed it or script it.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    static void Seed(std::uint32_t seed);
    // Scripted draws are used before the generator, in order. A unit value u in [0, 1]
    // gives min + u * (max - min) (integer draws floor it and stay below max).
    static void ScriptUnits(std::initializer_list<double> units);
    // Scripted integer results, returned as they are when inside the draw's range, clamped otherwise.
    static void ScriptInts(std::initializer_list<int> values);
    static void ClearScript();
    static std::size_t ScriptedLeft();

private:
    struct Scripted {
        bool IsInt;
        double Value;
    };
    static std::mt19937& Engine();
    static std::deque<Scripted>& Script();
};

}  // namespace Engine
