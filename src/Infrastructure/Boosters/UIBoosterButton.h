#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/UI/UIButton.h"

#include <vector>

namespace Infrastructure {

class BoosterTutorialStorage;
class GlobalStateMachine;
class IAnalyticsService;
class IBoosterLauncher;
class StorageBooster;
class TurnsAccountant;

enum class BoosterButtonState { Open = 0, Close = 1, CountZero = 2 };

// The look of a booster button: the stock text and the objects shown per state.
class BoosterButtonView : public Engine::Component {
public:
    std::vector<std::pair<BoosterButtonState, Engine::Ref<Engine::SceneNode>>> states;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> closeText;

    void SetState(BoosterButtonState state);
    void SetCount(std::string value);
    void SetCloseText(std::string value);
};

// One booster's button on the gameplay screen. A click opens the buy popup (no stock), does
// nothing (its effect still runs), opens the guide the first time, or launches and spends one.
class UIBoosterButton : public UIButton {
public:
    // Set by the template.
    BoosterConfig config;
    Engine::Ref<UIButton> addButton;
    Engine::Ref<BoosterButtonView> view;

    // Also takes the button's own services; the booster services are optional (a preview).
    void Construct(ISoundService& soundService, IHapticService& hapticService, Engine::Container& container);
    void InjectDependencies(Engine::Container& container) override;

    BoosterType Type() const { return config.type; }
    BoosterButtonView* View() const { return view.Get(); }

    void Init(int currentRound);
    void UpdateCount(BoosterType key);

protected:
    void ClickHook() override;
    void OnDestroyHook() override;

private:
    Engine::Task<> ExecuteBooster(bool& launched);

    StorageBooster* _storageBooster = nullptr;
    IAnalyticsService* _analyticsService = nullptr;
    IBoosterLauncher* _boosterLauncher = nullptr;
    BoosterTutorialStorage* _boosterTutorialStorage = nullptr;
    GlobalStateMachine* _stateMachine = nullptr;
    TurnsAccountant* _turnsAccountant = nullptr;
    int _currentRound = 0;
    bool _subscribed = false;
};

}  // namespace Infrastructure
