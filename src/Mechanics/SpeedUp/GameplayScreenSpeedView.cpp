/*
 * Forwards the presenter's calls to the speed switch on the gameplay screen. The constructor looks
 * the switch up once; after that each call checks the reference again, so a missing view turns the
 * setters into no-ops and the click getters into a silent event.
 */
#include "Mechanics/SpeedUp/GameplayScreenSpeedView.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Screens/IScreenService.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"

namespace Mechanics {

GameplayScreenSpeedView::GameplayScreenSpeedView(Infrastructure::IScreenService& screenService) {
    // Fetched for its parts while the scene is composed: it stays down until its state shows it.
    if (auto* screen = screenService.GetScreen<Infrastructure::GameplayScreen>()) {
        screen->Deactivate();
        _view = screen->SpeedView;
    }
    if (!_view) Engine::Log::Warning("[GameSpeed] The gameplay screen has no speed switch");
}

void GameplayScreenSpeedView::SetSpeedText(const std::string& text) {
    if (GameSpeedView* view = _view.Get()) view->SetSpeedText(text);
}

void GameplayScreenSpeedView::SetButtonsInteractable(bool canIncrease, bool canDecrease) {
    if (GameSpeedView* view = _view.Get()) view->SetButtonsInteractable(canIncrease, canDecrease);
}

Engine::Event<>& GameplayScreenSpeedView::OnPlusClicked() {
    if (GameSpeedView* view = _view.Get()) return view->OnPlusClicked();
    // The caller receives a reference, so the fallback has to be a member that outlives the call;
    // this class never raises it.
    return _none;
}

Engine::Event<>& GameplayScreenSpeedView::OnMinusClicked() {
    if (GameSpeedView* view = _view.Get()) return view->OnMinusClicked();
    return _none;
}

}  // namespace Mechanics
