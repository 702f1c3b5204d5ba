#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Infrastructure/Sounds/AudioSourceComponent.h"

#include <vector>

namespace Engine {
class AudioSystem;
class SceneNode;
class SoundBank;
}  // namespace Engine

namespace Infrastructure {

// Holds the game's sound-effect voices: the source at index n plays SoundId n.
class SoundContainer final : public Engine::Component {
public:
    const std::vector<Engine::Ref<AudioSourceComponent>>& Sounds() const { return _sounds; }

    // Collects every audio source of the object and its descendants (inactive ones too) in
    // hierarchy order and switches off their play on activation.
    void GetSounds();
    // Logs the sources' names, each followed by ",\n", for writing the sound enumeration.
    void CreateKeyEnumByChild() const;

    // A container under parent (a scene root when nullptr) with one child per SoundId, in value
    // order, named after the member and playing the bank's clip of that name (Empty has none).
    static SoundContainer& Create(Engine::Scene& scene, Engine::SceneNode* parent, Engine::AudioSystem& audio,
                                  const Engine::SoundBank& bank);

private:
    std::vector<Engine::Ref<AudioSourceComponent>> _sounds;
};

}  // namespace Infrastructure
