/*
 * Builds the scene's music nodes: a parent carrying the container and a child whose source holds
 * the looping track. Nothing is played here.
 */
#include "Infrastructure/Musics/MusicContainer.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Musics/BackgroundTrack.h"

namespace Infrastructure {

MusicContainer& MusicContainer::Create(Engine::Scene& scene, Engine::AudioSystem& audio) {
    Engine::SceneNode& node = scene.CreateNode("MusicContainer");
    auto& source = node.CreateChild("BackgroundMusic").AddComponent<AudioSourceComponent>(audio);
    source.Source().SetClip(BackgroundTrack::Get());
    source.Source().SetLoop(true);
    source.Source().SetVolume(BackgroundTrack::Volume);
    auto& container = node.AddComponent<MusicContainer>();
    // MusicService copies this reference in its constructor, so it must be set before the service
    // is made.
    container.BackgroundMusic = source;
    return container;
}

}  // namespace Infrastructure
