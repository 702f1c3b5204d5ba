#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Infrastructure {

// One flying reward sprite. Init and Deinit bring a recycled sprite back to its start look.
class UIFlyElement : public Engine::Component {
public:
    // Set by the template.
    std::vector<Engine::Ref<Engine::SceneNode>> objectsToToggle;  // shown only in flight
    SoundId soundOnAppear = SoundId::Empty;
    SoundId soundOnDispose = SoundId::Empty;

    void Construct(ISoundService& soundService) { _soundService = &soundService; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void Init(std::optional<glm::vec3> position = std::nullopt);
    void DieEffect();
    void Deinit();

    Engine::CanvasGroup& Group();

protected:
    void Awake() override { Group(); }

private:
    void Play(SoundId id);

    ISoundService* _soundService = nullptr;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace Infrastructure
