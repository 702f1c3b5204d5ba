/*
 * Shows a model's power as a label, subscribed to the model from Init until OnDestroy or the next
 * Init.
 */
#include "Infrastructure/UI/Presenters/TowerButtonPowerPresenter.h"

#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <fmt/format.h>

namespace Infrastructure {

void TowerButtonPowerPresenter::Init(Mechanics::NextTowerPowerModel& model) {
    // Drops the former model's subscription first, so a second Init never leaves two models
    // writing to one label.
    Detach();
    _model = &model;
    _model->OnSetPower.Add(this, &TowerButtonPowerPresenter::UpdateView);
}

void TowerButtonPowerPresenter::Start() {
    // Init only subscribes, so the power already set is written here.
    if (_model) UpdateView(_model->CurrentPower());
}

void TowerButtonPowerPresenter::UpdateView(int power) {
    if (!_model) return;
    if (Engine::Text* text = powerText.Get()) text->SetText(fmt::format("LVL {0}", power));
}

void TowerButtonPowerPresenter::OnDestroy() { Detach(); }

void TowerButtonPowerPresenter::Detach() {
    if (_model) _model->OnSetPower.Remove(this, &TowerButtonPowerPresenter::UpdateView);
    _model = nullptr;
}

}  // namespace Infrastructure
