#pragma once
#include "Engine/Audio/AudioClip.h"
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Tasks/Task.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Sounds/AudioSourceComponent.h"
#include "Infrastructure/Sounds/SoundId.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSystem;
class PrefabRegistry;
}  // namespace Engine

namespace Infrastructure {

// Plays overlapping copies of a sound on pooled one-shot voices made from "TemplateAudioSource".
// In pitch mode successive short sounds climb in pitch.
class SoundInvoker {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view TemplatePath = "TemplateAudioSource";
    static constexpr float PitchRise = 0.05f;
    static constexpr double ShortClipSeconds = 1.0;

    using Inject = Engine::Deps<PlainPool>;
    explicit SoundInvoker(PlainPool& plainPool);
    ~SoundInvoker();
    SoundInvoker(const SoundInvoker&) = delete;
    SoundInvoker& operator=(const SoundInvoker&) = delete;

    // A pooled copy plays the clip; after the clip's length (unscaled time) it leaves the current
    // list, onPlayed runs and the copy goes back to the pool.
    void Play(SoundId id, const Engine::AudioClip& clip, float volume, Callback onPlayed = {});
    // The first current copy playing the clip stops and leaves the list.
    void Stop(const Engine::AudioClip& clip);
    void PauseAll();
    void ResumeAll();
    void SetPitchMode(bool isPitch) { _isPitchMode = isPitch; }

    bool IsPitchMode() const { return _isPitchMode; }
    float CurrentPitch() const { return _currentPitch; }
    const std::vector<Engine::Ref<AudioSourceComponent>>& CurrentSources() const { return _currentSources; }

    // The template: one inactive-until-spawned voice that does not play on activation.
    static void RegisterTemplate(Engine::PrefabRegistry& prefabs, Engine::AudioSystem& audio);

private:
    Engine::Task<> ReturnAfter(std::weak_ptr<bool> alive, Engine::Ref<AudioSourceComponent> copy, double seconds, Callback onPlayed);
    void Forget(const Engine::Ref<AudioSourceComponent>& copy);

    std::vector<Engine::Ref<AudioSourceComponent>> _currentSources;
    Engine::Prefab _template;
    Engine::Ref<PlainPool> _plainPool;
    bool _isPitchMode = false;
    float _currentPitch = 1.0f;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Infrastructure
