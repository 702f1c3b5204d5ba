#pragma once
#include <array>

namespace Mechanics {

// The enemy phase's speeds and the one chosen; the index does not wrap.
class GameSpeedModel {
public:
    static constexpr std::array<int, 3> AllowedSpeeds{1, 2, 3};

    int CurrentIndex() const { return _currentIndex; }
    int CurrentSpeed() const { return AllowedSpeeds[static_cast<std::size_t>(_currentIndex)]; }
    bool CanIncrease() const { return _currentIndex < static_cast<int>(AllowedSpeeds.size()) - 1; }
    bool CanDecrease() const { return _currentIndex > 0; }

    void Increase() {
        if (CanIncrease()) ++_currentIndex;
    }
    void Decrease() {
        if (CanDecrease()) --_currentIndex;
    }

private:
    int _currentIndex = 0;
};

}  // namespace Mechanics
