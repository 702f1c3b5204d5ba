#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Sounds/AudioSourceComponent.h"

namespace Engine {
class AudioSystem;
class Scene;
}  // namespace Engine

namespace Infrastructure {

// The scene's music voice: one looping source playing the background track.
class MusicContainer final : public Engine::Component {
public:
    Engine::Ref<AudioSourceComponent> BackgroundMusic;

    // A container with the synthesised background track on a looping voice.
    static MusicContainer& Create(Engine::Scene& scene, Engine::AudioSystem& audio);
};

}  // namespace Infrastructure
