#pragma once
#include "Engine/Scene/Component.h"

namespace Infrastructure {

// Stands in the loading layer from the main scene's first frame, looking like the loader's last
// frame, until a screen of its layer is up: the loading screen is shown a frame after the loading
// state is entered, and without a cover that frame would be blank.
class LoadingCover final : public Engine::Component {
public:
    // The cover, built under the loading layer's node.
    static LoadingCover& Create(Engine::SceneNode& layer);

protected:
    void LateUpdate() override;
};

}  // namespace Infrastructure
