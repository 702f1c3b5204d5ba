#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Daily/DailyOffersInvoker.h"
#include "Infrastructure/LevelsService/ILevelLauncher.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Mechanics/EnvironmentSwitching/EnvironmentSwitcher.h"

namespace Infrastructure {

// The main menu: every entry rebuilds the map, changes the background, hides the gameplay screen
// and offers Play, which starts the first level not yet complete (the last one again once every
// level is complete). Its screen stays up when it is left, under the popups opened from it.
class MainState final : public BaseScreenState<MainScreen> {
public:
    static constexpr std::string_view Name = "MainState";
    bool EndsLevelRun() const override { return true; }

    using Inject = Engine::Deps<IScreenService, DailyOffersInvoker, Mechanics::EnvironmentSwitcher, ILevelLauncher, IAdsProvider>;
    MainState(IScreenService& screenService, DailyOffersInvoker& dailyOffersInvoker, Mechanics::EnvironmentSwitcher& environmentSwitcher,
              ILevelLauncher& levelLauncher, IAdsProvider& adsProvider)
        : _screenServiceRef(screenService),
          _dailyOffersInvoker(dailyOffersInvoker),
          _environmentSwitcher(environmentSwitcher),
          _levelLauncher(levelLauncher) {}

    // The catalogue index Play starts now.
    int LevelToPlay();

protected:
    bool IsExitHideScreen() const override { return false; }
    void EnterHook() override;

private:
    void Play();

    IScreenService& _screenServiceRef;
    DailyOffersInvoker& _dailyOffersInvoker;
    Mechanics::EnvironmentSwitcher& _environmentSwitcher;
    ILevelLauncher& _levelLauncher;
};

}  // namespace Infrastructure
