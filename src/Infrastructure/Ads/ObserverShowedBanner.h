#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <vector>

namespace Engine {
class Container;
class SceneNode;
}  // namespace Engine

namespace Infrastructure {

class MediationAdsService;

// Keeps its panel objects visible only while the mediation banner is shown. With advertising
// off there is no banner, and the panel stays hidden.
class ObserverShowedBanner final : public Engine::Component {
public:
    // Set by the template.
    std::vector<Engine::Ref<Engine::SceneNode>> panel;

    void InjectDependencies(Engine::Container& container) override;
    void SetStatePanel(bool isShowBanner);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    MediationAdsService* _mediation = nullptr;
};

}  // namespace Infrastructure
