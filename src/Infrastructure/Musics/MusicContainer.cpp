/*
 * Builds the scene's two music voices as child nodes of one new node, each looping, at the shared
 * track volume and with its clip already set. Nothing is played here: MusicService starts the
 * voices and later changes their volumes.
 */
#include "Infrastructure/Musics/MusicContainer.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Musics/BackgroundTrack.h"

#include <vector>

namespace Infrastructure {

MusicContainer& MusicContainer::Create(Engine::Scene& scene, Engine::AudioSystem& audio) {
    Engine::SceneNode& node = scene.CreateNode("MusicContainer");
    auto voice = [&](const char* name, MusicTrack track) -> AudioSourceComponent& {
        auto& source = node.CreateChild(name).AddComponent<AudioSourceComponent>(audio);
        // A silent device plays nothing: it gets a silent stand-in as long as the track, so tests
        // and headless runs never render the music.
        if (audio.IsSilent()) {
            constexpr int rate = 100;
            // The cast drops any fraction of a frame: a 12.5 second track gives 1250 zero samples
            // in one channel.
            const auto frames = static_cast<std::size_t>(BackgroundTrack::LengthSeconds(track) * rate);
            source.Source().SetClip(Engine::AudioClip::FromFloat(std::vector<float>(frames, 0.0f), 1, rate, name));
        } else {
            source.Source().SetClip(BackgroundTrack::Get(track));
        }
        source.Source().SetLoop(true);
        // MusicService reads the menu voice's volume once, when constructed, as full volume for
        // both voices, so it has to be set by then.
        source.Source().SetVolume(BackgroundTrack::Volume);
        return source;
    };
    auto& container = node.AddComponent<MusicContainer>();
    container.BackgroundMusic = voice("BackgroundMusic", MusicTrack::Menu);
    container.LevelMusic = voice("LevelMusic", MusicTrack::Level);
    return container;
}

}  // namespace Infrastructure
