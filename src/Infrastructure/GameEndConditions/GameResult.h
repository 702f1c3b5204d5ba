#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// What the end-condition test decides at a player-phase start.
enum class GameResult {
    Continue = 0,
    Victory = 1,
    Defeat = 2,
};

inline const Engine::EnumTable<GameResult> GameResultNames{
    {GameResult::Continue, "Continue"},
    {GameResult::Victory, "Victory"},
    {GameResult::Defeat, "Defeat"},
};

}  // namespace Infrastructure
