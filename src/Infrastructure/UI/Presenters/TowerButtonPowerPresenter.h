#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Toolkit/Components/NameByTypeComponent.h"

namespace Mechanics {
class NextTowerPowerModel;
}

namespace Infrastructure {

// Writes the next tower's power on the spawn button ("LVL 4") and follows its changes.
class TowerButtonPowerPresenter final : public Toolkit::NameByTypeComponent {
public:
    // Set by the template.
    Engine::Ref<Engine::Text> powerText;

    // Keeps the model (which outlives the scene's components) and follows its power.
    void Init(Mechanics::NextTowerPowerModel& model);
    void UpdateView(int power);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Detach();

    Mechanics::NextTowerPowerModel* _model = nullptr;
};

}  // namespace Infrastructure
