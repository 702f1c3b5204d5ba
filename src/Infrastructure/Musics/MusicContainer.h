#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Sounds/AudioSourceComponent.h"

namespace Engine {
class AudioSystem;
class Scene;
}  // namespace Engine

namespace Infrastructure {

// The scene's music voices: a looping source for each background track, the menus' and the
// level's, so one can fade into the other.
class MusicContainer final : public Engine::Component {
public:
    Engine::Ref<AudioSourceComponent> BackgroundMusic;  // the menus' track, the one playing at start
    Engine::Ref<AudioSourceComponent> LevelMusic;

    // A container with the synthesised tracks on looping voices.
    static MusicContainer& Create(Engine::Scene& scene, Engine::AudioSystem& audio);
};

}  // namespace Infrastructure
