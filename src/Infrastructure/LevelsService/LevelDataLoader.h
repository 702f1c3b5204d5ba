#pragma once
#include "Infrastructure/LevelsService/DifficultyLevels.h"
#include "Infrastructure/LevelsService/LevelConfigData.h"
#include "Infrastructure/LevelsService/LevelsConfig.h"
#include "Infrastructure/LevelsService/SingleLevelConfig.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace Infrastructure {

// Reads the level files under assets/ and checks them. A field of the wrong type takes its code
// default with a warning (as every data asset does), and the fields a file leaves out are logged in
// one line for the file; a level that breaks a rule is logged and left out, so the game runs on
// with the levels that are sound. The rules:
//   - a non-empty levelId, unique among all loaded levels;
//   - spawnRatePoints in ascending round order, rounds from 1, enemies from 0;
//   - every spawn rule names a known enemyType, has minRound <= maxRound, a defaultPower of at
//     least 1, a finite powerGrowthMultiplier and spawnWeight of at least 0, and spawn distances
//     whose columns lie past the player's columns and on the board;
//   - a level with SpawnThrower or SpawnerCrate rules also has a Basic rule (their enemies take
//     its power);
//   - every end condition names a known condition class, and a round condition's targetRound is
//     at least 1 (0 would win the level before the first move);
//   - limits name known types, each once, none below 0, and ReviveAttempts among them;
//   - lists are lists and their entries objects.
class LevelDataLoader {
public:
    LevelDataLoader() = delete;

    static constexpr std::string_view CataloguePath = "Levels/Catalogue.json";
    static constexpr std::string_view EndlessDifficultiesPath = "Levels/EndlessDifficulties.json";
    // The board the spawn distances are checked against; towers stand in the first PlayerColumns.
    static constexpr int BoardColumns = 9;
    static constexpr int PlayerColumns = 2;

    // One level object; empty (logged) when it breaks a rule. `context` names it in the log.
    static LevelConfigPtr ParseLevel(const nlohmann::json& json, std::string_view context);
    // A level file under the assets folder ("Levels/Level_01.json").
    static LevelConfigPtr LoadLevel(std::string_view relativePath);

    // The catalogue file lists the level files in play order, relative to its own folder:
    //   {"levels": ["Level_01.json", "Level_02.json"]}
    // Unreadable and broken levels, and levels whose identifier is already taken, are left out.
    // Each file is read once: a file listed again is left out, and each kind of repeat is logged
    // once with its count, so a long list costs time in proportion to its length.
    static LevelsConfig LoadCatalogue(std::string_view relativePath = CataloguePath);

    // A single-level asset, {"levelData": {...}}; empty (logged) when unreadable or broken.
    static std::shared_ptr<const SingleLevelConfig> LoadSingleLevel(std::string_view relativePath);

    // The endless-mode difficulty rows; each row's level file lies in the same folder. A row whose
    // level is broken or reuses an identifier of the catalogue or of an earlier row is left out.
    static EndlessDifficultiesConfig LoadEndlessDifficulties(const LevelsConfig& catalogue,
                                                             std::string_view relativePath = EndlessDifficultiesPath);
};

}  // namespace Infrastructure
