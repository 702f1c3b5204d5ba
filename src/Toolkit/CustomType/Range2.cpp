/*
 * Draws a random float between Min and Max from Engine::Random.
 */
#include "Toolkit/CustomType/Range2.h"

#include "Engine/Core/Random.h"

namespace Toolkit {

float Range2::RandomRange() const { return Engine::Random::Range(Min, Max); }

}  // namespace Toolkit
