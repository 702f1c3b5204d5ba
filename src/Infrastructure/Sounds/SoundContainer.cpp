/*
 * Builds and collects the voices that sounds are played on. Create makes one child source per
 * table entry, then GetSounds gathers them in that order, which is what lets a SoundId serve as an
 * index.
 */
#include "Infrastructure/Sounds/SoundContainer.h"

#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Sounds/SoundId.h"

#include <string>

namespace Infrastructure {

void SoundContainer::GetSounds() {
    // Starting empty keeps a repeated call from appending duplicates.
    _sounds.clear();
    for (AudioSourceComponent* source : Node().GetComponentsInChildren<AudioSourceComponent>(true)) {
        source->PlayOnAwake = false;
        _sounds.emplace_back(source);
    }
}

void SoundContainer::CreateKeyEnumByChild() const {
    std::string names;
    for (const auto& source : _sounds)
        if (source) names += source->Node().Name() + ",\n";
    Engine::Log::Info("{0}", names);
}

SoundContainer& SoundContainer::Create(Engine::Scene& scene, Engine::SceneNode* parent, Engine::AudioSystem& audio,
                                       const Engine::SoundBank& bank) {
    Engine::SceneNode& root = scene.CreateNode("SoundContainer", parent);
    for (const auto& entry : SoundIdNames().Entries()) {
        Engine::SceneNode& child = root.CreateChild(entry.Name);
        auto& source = child.AddComponent<AudioSourceComponent>(audio);
        // Empty still gets a source, without a clip, which holds index 0 so that Click stays at 1.
        if (entry.Value != SoundId::Empty) source.Source().SetClip(bank.Get(entry.Name));
    }
    auto& container = root.AddComponent<SoundContainer>();
    // Must follow the loop, since it collects only children that already exist.
    container.GetSounds();
    return container;
}

}  // namespace Infrastructure
