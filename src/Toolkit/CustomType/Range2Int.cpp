#include "Toolkit/CustomType/Range2Int.h"

#include "Engine/Core/Random.h"

#include <cstdint>

namespace Toolkit {

int Range2Int::RandomRange() const { return Engine::Random::Range(Min, Max); }

int Range2Int::Difference() const {
    // Unsigned subtraction wraps by definition; converting back is modular since C++20.
    return static_cast<int>(static_cast<std::uint32_t>(Max) - static_cast<std::uint32_t>(Min));
}

}  // namespace Toolkit
