#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/CalendarDate.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Ads/IAdsProvider.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Saving/SaveKey.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/StateMachines/IOfferState.h"
#include "Infrastructure/Times/ITimeProvider.h"
#include "Infrastructure/UI/Screens/DailyRewardPopup.h"

namespace Infrastructure {

// The daily reward: one day's cell can be opened and claimed once a local day, or multiplied by a
// rewarded advertisement. The day index moves on with every claim, whether days were missed or not.
// An offer: when it is done (claimed, or closed) it says so; whoever queued it goes on, and with
// no one to go on it returns to the main menu itself.
class DailyRewardState final : public BaseScreenState<DailyRewardPopup>, public IOfferState {
public:
    static constexpr std::string_view Name = "DailyRewardState";
    static constexpr SaveKey PREFS_DAY_INDEX = SaveKey::DailyRewardCurrentDay;
    static constexpr SaveKey PREFS_DAY_OF_YEAR = SaveKey::DailyRewardLastShownDay;
    // After a claim the popup stays this long (real seconds) before it closes into the main menu.
    static constexpr float CloseDelaySeconds = 1.0f;

    using Inject = Engine::Deps<IAnalyticsService, ITimeProvider, IAdsProvider>;
    DailyRewardState(IAnalyticsService& analyticsService, const ITimeProvider& timeProvider, IAdsProvider& adsProvider)
        : _analyticsService(analyticsService), _timeProvider(timeProvider), _adsProvider(adsProvider) {}

    Engine::Event<>& OnComplete() override { return _onComplete; }
    // The popup's close button: done without a claim.
    void Close();

    int CurrentDay() const { return _currentDay; }
    Mechanics::RewardCell* SelectedItem() const { return _selectedItem.Get(); }
    // Whether the open panel is up with a claim or multiply under way.
    bool IsClaiming() const { return _claiming; }

protected:
    void EnterHook() override;
    void ExitHook() override;

private:
    void SetupRewardStates(int dayIndex);
    void HandleOpenClick();
    void HandleClaimClick();
    void HandleMultiplyClick();
    void HandleMultiplyDone(AdShowResult result, int session);
    // Stores the next day and today, then closes after the delay.
    void AdvanceDay();
    Engine::Task<> CloseAfterClaim(int session);
    void Complete();
    Engine::Task<> WaitUntilAdIsReady(int session);
    void ResetChanges();
    void SetPanelButtons(bool interactable);

    Engine::CalendarDate Today() const { return Engine::CalendarDate::Of(_timeProvider.Now()); }

    IAnalyticsService& _analyticsService;
    const ITimeProvider& _timeProvider;
    IAdsProvider& _adsProvider;
    int _currentDay = 0;
    Engine::Ref<Mechanics::RewardCell> _selectedItem;
    Engine::CalendarDate _today;

    // Where the opened cell came from, so that a reset puts it back in its row.
    Engine::Ref<Engine::SceneNode> _cellParent;
    int _cellSibling = 0;
    glm::vec2 _cellAnchored{0.0f};

    bool _open = false;
    bool _claiming = false;
    bool _entered = false;
    int _session = 0;  // one per opening; work of an older one finds a newer number and stops
    Engine::RoutineHandle _adWait;
    Engine::RoutineHandle _closing;
    Engine::EventSource<> _onComplete;
};

}  // namespace Infrastructure
