#pragma once
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/LevelsService/DifficultyLevels.h"
#include "Infrastructure/LevelsService/LevelsConfig.h"

namespace Infrastructure {

// Binds the catalogue and the endless-mode difficulty rows as ready instances (the installer keeps
// them, so it must outlive the container), and the catalogue service, the launcher, its route into
// the flow states and the active-level tracker as single instances.
class LevelsServiceInstaller final : public IInstaller {
public:
    // Loads the authored level files.
    LevelsServiceInstaller();
    LevelsServiceInstaller(LevelsConfig levelsConfig, EndlessDifficultiesConfig endlessDifficulties);

    void InstallBindings(Engine::Container& container) override;

    LevelsConfig& Config() { return _levelsConfig; }
    EndlessDifficultiesConfig& EndlessDifficulties() { return _endlessDifficulties; }

private:
    LevelsConfig _levelsConfig;
    EndlessDifficultiesConfig _endlessDifficulties;
};

}  // namespace Infrastructure
