/*
 * Turns plus and minus clicks into model changes, then refreshes the view and, if allowed, the
 * time scale. The model changes first because both later steps read it.
 */
#include "Mechanics/SpeedUp/GameSpeedPresenter.h"

#include <fmt/format.h>

namespace Mechanics {

GameSpeedPresenter::GameSpeedPresenter(IGameSpeedView& view, GameSpeedModel& model, IGameSpeedApplier& applier)
    : _view(view), _model(model), _applier(applier) {
    _plus = _view.OnPlusClicked().Subscribe(this, &GameSpeedPresenter::HandlePlus);
    _minus = _view.OnMinusClicked().Subscribe(this, &GameSpeedPresenter::HandleMinus);
    UpdateView();
}

void GameSpeedPresenter::UpdateView() {
    _view.SetSpeedText(fmt::format("x{0}", _model.CurrentSpeed()));
    _view.SetButtonsInteractable(_model.CanIncrease(), _model.CanDecrease());
}

void GameSpeedPresenter::HandlePlus() {
    _model.Increase();
    UpdateView();
    ApplyIfAllowed();
}

void GameSpeedPresenter::HandleMinus() {
    _model.Decrease();
    UpdateView();
    ApplyIfAllowed();
}

// A speed chosen while applying is off stays in the model and takes effect at the next
// SetCanApply(true).
void GameSpeedPresenter::ApplyIfAllowed() {
    if (_canApply) _applier.Apply(_model.CurrentSpeed());
}

void GameSpeedPresenter::SetCanApply(bool canApply) {
    _canApply = canApply;
    if (canApply) {
        _applier.Apply(_model.CurrentSpeed());
    } else {
        // Normal speed returns, but the chosen one is kept.
        _applier.Reset();
    }
}

}  // namespace Mechanics
