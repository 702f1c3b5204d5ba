#pragma once
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Component.h"

namespace Infrastructure {

// A scene object's audio voice: owns one engine audio source, plays it on activation when asked
// and stops it when the object goes inactive or away.
class AudioSourceComponent final : public Engine::Component {
public:
    explicit AudioSourceComponent(Engine::AudioSystem& system) : _source(system) {}

    Engine::AudioSource& Source() { return _source; }
    const Engine::AudioSource& Source() const { return _source; }

    // Plays from the start each time the object becomes active.
    bool PlayOnAwake = false;

protected:
    void OnEnable() override {
        if (PlayOnAwake) _source.Play();
    }
    void OnDisable() override { _source.Stop(); }

private:
    Engine::AudioSource _source;
};

}  // namespace Infrastructure
