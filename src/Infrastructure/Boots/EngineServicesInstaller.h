/*
 * Binds the audio system, the sound bank and the haptics player in a container. It holds
 * references and owns none of them, so all three must outlive both the installer and the
 * container.
 */
#pragma once
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Container/Container.h"
#include "Engine/Ports/HapticsPlayer.h"
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The platform pieces the game's installers take, as ready instances of the project container.
class EngineServicesInstaller final : public IInstaller {
public:
    EngineServicesInstaller(Engine::AudioSystem& audio, Engine::SoundBank& bank, Engine::IHapticsPlayer& haptics)
        : _audio(audio), _bank(bank), _haptics(haptics) {}
    void InstallBindings(Engine::Container& c) override {
        c.BindInstance<Engine::AudioSystem>(_audio);
        c.BindInstance<Engine::SoundBank>(_bank);
        // Bound under the interface, so users ask for IHapticsPlayer and do not depend on the
        // concrete player.
        c.BindInstance<Engine::IHapticsPlayer>(_haptics);
    }

private:
    Engine::AudioSystem& _audio;
    Engine::SoundBank& _bank;
    Engine::IHapticsPlayer& _haptics;
};

}  // namespace Infrastructure
