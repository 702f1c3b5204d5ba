/*
 * Supplies integer and float draws from one shared generator, behind a queue of scripted results
 * that is consulted first. Each draw takes one entry off the front of the queue while it lasts,
 * and goes to the generator once it is empty. Seeding leaves the queue alone, so a test that wants
 * generated numbers also has to clear what is left in it.
 */
#include "Engine/Core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

std::deque<Random::Scripted>& Random::Script() {
    static std::deque<Scripted> script;
    return script;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        // Still consume a scripted entry so scripts line up with the draws made.
        if (!Script().empty()) Script().pop_front();
        return minInclusive;
    }
    if (!Script().empty()) {
        auto entry = Script().front();
        Script().pop_front();
        // The upper bound is exclusive, so a scripted 12 for Range(0, 10) gives 9.
        if (entry.IsInt) return std::clamp(static_cast<int>(entry.Value), minInclusive, maxExclusive - 1);
        const double u = std::clamp(entry.Value, 0.0, 1.0);
        // Widened before subtracting, since the distance between two ints can overflow an int.
        const double span = static_cast<double>(maxExclusive) - minInclusive;
        const auto offset = static_cast<long long>(std::floor(u * span));
        // A unit of 0.75 on Range(0, 10) gives 7; a unit of 1.0 lands on 10 and is brought back to
        // 9.
        return static_cast<int>(std::min<long long>(minInclusive + offset, static_cast<long long>(maxExclusive) - 1));
    }
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!Script().empty()) {
        auto entry = Script().front();
        Script().pop_front();
        if (entry.IsInt)
            return std::clamp(static_cast<float>(entry.Value), std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
        const double u = std::clamp(entry.Value, 0.0, 1.0);
        return static_cast<float>(minInclusive + u * (static_cast<double>(maxInclusive) - minInclusive));
    }
    // Tested after the script, so a draw over an empty range still uses up its entry.
    if (maxInclusive <= minInclusive) return minInclusive;
    // Include the upper end: draw on the closed interval by nudging the bound.
    std::uniform_real_distribution<float> dist(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
    // The nudged bound lies just above the maximum, so a result that reaches it is pulled back.
    return std::min(dist(Engine()), maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

void Random::ScriptUnits(std::initializer_list<double> units) {
    for (double u : units) Script().push_back({false, u});
}

void Random::ScriptInts(std::initializer_list<int> values) {
    for (int v : values) Script().push_back({true, static_cast<double>(v)});
}

void Random::ClearScript() { Script().clear(); }

std::size_t Random::ScriptedLeft() { return Script().size(); }

}  // namespace Engine
