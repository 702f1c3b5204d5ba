#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

class SoundContainer;

// Binds the sound service (to ISoundService only), the pooled-copy invoker and the scene's sound
// container. Registers the "TemplateAudioSource" template on the running engine when it is not
// there yet, from the bound Engine::AudioSystem. Needs PlainPool and ICoroutineHandler bound.
class SoundInstaller final : public IInstaller {
public:
    explicit SoundInstaller(SoundContainer& container) : soundContainer(&container) {}
    void InstallBindings(Engine::Container& container) override;

    SoundContainer* soundContainer;
};

}  // namespace Infrastructure
