/*
 * Makes sure the voice template is in the running engine's prefab registry, then binds the sound
 * classes. The template comes first because SoundInvoker's constructor looks it up and logs an
 * error when it is missing.
 */
#include "Infrastructure/Sounds/SoundInstaller.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Container/Container.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/Sounds/SoundContainer.h"
#include "Infrastructure/Sounds/SoundInvoker.h"
#include "Infrastructure/Sounds/SoundService.h"

namespace Infrastructure {

void SoundInstaller::InstallBindings(Engine::Container& container) {
    Engine::PrefabRegistry& prefabs = Engine::Runtime::Current().Prefabs();
    if (!prefabs.Has(SoundInvoker::TemplatePath)) SoundInvoker::RegisterTemplate(prefabs, container.Resolve<Engine::AudioSystem>());
    container.Bind<SoundService, ISoundService>();
    container.Bind<SoundInvoker>();
    container.BindInstance<SoundContainer>(*soundContainer);
}

}  // namespace Infrastructure
