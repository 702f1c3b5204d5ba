#pragma once

namespace Mechanics {

// A data asset for the countries of the leaderboard's flags; it holds nothing yet and nothing
// reads it.
struct LeaderboardCountries {};

}  // namespace Mechanics
