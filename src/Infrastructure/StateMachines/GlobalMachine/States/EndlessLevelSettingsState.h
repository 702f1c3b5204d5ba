#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/LevelChooseEndlessPopup.h"

namespace Infrastructure {

// The endless-mode difficulty popup; Play starts the level of the first difficulty switched on.
class EndlessLevelSettingsState final : public BaseScreenState<LevelChooseEndlessPopup> {
public:
    static constexpr std::string_view Name = "EndlessLevelSettingsState";

    using Inject = Engine::Deps<ILevelLauncher>;
    explicit EndlessLevelSettingsState(ILevelLauncher& levelLauncher) : _levelLauncher(levelLauncher) {}

    void LaunchLevel();

protected:
    void EnterHook() override;

private:
    ILevelLauncher& _levelLauncher;
};

}  // namespace Infrastructure
