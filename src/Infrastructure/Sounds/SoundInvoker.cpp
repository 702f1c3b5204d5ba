/*
 * Plays each sound on a voice spawned from the pool and starts a routine on that voice which hands
 * it back after the clip's length. _currentSources lists the voices that Stop, PauseAll and
 * ResumeAll reach. The template has to be registered before the constructor runs: it is looked up
 * once, there, and after a miss Play only warns and returns.
 */
#include "Infrastructure/Sounds/SoundInvoker.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Tasks/Scheduler.h"

#include <algorithm>
#include <string>

namespace Infrastructure {

SoundInvoker::SoundInvoker(PlainPool& plainPool) : _plainPool(plainPool) {
    _currentSources.reserve(64);
    _template = Engine::Runtime::Current().Prefabs().Find(TemplatePath);
    if (!_template) Engine::Log::Error("[SoundInvoker] Template {0} not found; pooled sounds stay silent.", TemplatePath);
}

SoundInvoker::~SoundInvoker() = default;

void SoundInvoker::RegisterTemplate(Engine::PrefabRegistry& prefabs, Engine::AudioSystem& audio) {
    prefabs.Register(std::string(TemplatePath), [&audio](Engine::SceneNode& root) { root.AddComponent<AudioSourceComponent>(audio); });
}

void SoundInvoker::Play(SoundId id, const Engine::AudioClip& clip, float volume, Callback onPlayed) {
    if (!_template || !_plainPool) {
        Engine::Log::Warning("[SoundInvoker] Cannot play {0}: no template or pool.", SoundIdNames().Name(id));
        return;
    }
    Engine::SceneNode* node = _plainPool->Spawn(_template, glm::vec3(0.0f), nullptr);
    auto* copy = node ? node->GetComponent<AudioSourceComponent>() : nullptr;
    if (!copy) {
        Engine::Log::Warning("[SoundInvoker] Template {0} has no audio source.", TemplatePath);
        if (node) _plainPool->Despawn(*node, _template);
        return;
    }
    copy->PlayOnAwake = false;
    node->SetName(std::string(SoundIdNames().Name(id)));
    _currentSources.emplace_back(copy);

    Engine::AudioSource& source = copy->Source();
    source.SetClip(clip);
    source.SetVolume(volume);
    // Clips longer than ShortClipSeconds play at pitch 1 and leave _currentPitch alone. In pitch
    // mode each short one builds on the last: from 1.0 the next is at most 1.05 and the one after
    // at most 1.10. Outside it each starts again from 1.0.
    if (clip.Length() <= ShortClipSeconds) {
        float base = 1.0f;
        if (_isPitchMode) {
            base = _currentPitch;
        } else {
            _currentPitch = 1.0f;
        }
        _currentPitch = base + Engine::Random::Range(0.0f, PitchRise);
        source.SetPitch(_currentPitch);
    } else {
        source.SetPitch(1.0f);
    }
    source.Play();
    // The playing copy owns the routine that gives it back.
    copy->StartRoutine(ReturnAfter(_alive, Engine::Ref<AudioSourceComponent>(copy), clip.Length(), std::move(onPlayed)));
}

Engine::Task<> SoundInvoker::ReturnAfter(std::weak_ptr<bool> alive, Engine::Ref<AudioSourceComponent> copy, double seconds,
                                         Callback onPlayed) {
    // Unscaled, so voices go back even while a pausing screen holds game time at 0.
    co_await Engine::Delay(seconds, Engine::TimeKind::Unscaled);
    // The invoker went with its scene: nothing left to hand back.
    if (alive.expired()) co_return;
    // Off the list before the pool gets the voice, or a stale entry could let Stop reach it while
    // it plays another sound.
    Forget(copy);
    if (onPlayed) onPlayed();
    if (copy && _plainPool) _plainPool->Despawn(copy->Node(), _template);
}

void SoundInvoker::Forget(const Engine::Ref<AudioSourceComponent>& copy) {
    auto it = std::find(_currentSources.begin(), _currentSources.end(), copy);
    if (it != _currentSources.end()) _currentSources.erase(it);
}

void SoundInvoker::Stop(const Engine::AudioClip& clip) {
    for (auto it = _currentSources.begin(); it != _currentSources.end(); ++it) {
        AudioSourceComponent* copy = it->Get();
        if (copy && copy->Source().Clip().SharesSamplesWith(clip)) {
            copy->Source().Stop();
            // The erase invalidates the iterator, so the loop must end here. The voice itself
            // returns to the pool when its routine's delay is over, and onPlayed runs then.
            _currentSources.erase(it);
            return;
        }
    }
}

void SoundInvoker::PauseAll() {
    for (auto& copy : _currentSources)
        if (copy) copy->Source().Pause();
}

void SoundInvoker::ResumeAll() {
    for (auto& copy : _currentSources)
        if (copy) copy->Source().Play();
}

}  // namespace Infrastructure
