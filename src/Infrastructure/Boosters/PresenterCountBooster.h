#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Toolkit/Components/NameByTypeComponent.h"

namespace Infrastructure {

// One booster's stock as text. It follows additions; a spend shows the next time it is enabled.
class PresenterCountBooster : public Toolkit::NameByTypeComponent {
public:
    // Set by the template.
    BoosterType key = BoosterType::None;
    Engine::Ref<Engine::Text> text;

    void Construct(StorageBooster& storageBooster) { _storageBooster = &storageBooster; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void UpdateCount(BoosterType changed);
    void SetKeyBooster(BoosterType newKey);

protected:
    void OnEnable() override { UpdateCount(key); }
    void Start() override;
    void OnDestroy() override;

private:
    StorageBooster* _storageBooster = nullptr;
    bool _listening = false;
};

}  // namespace Infrastructure
