/*
 * Requests scene 1 by number and drops the returned load handle.
 */
#include "Infrastructure/StartScene/StartScene.h"

#include "Engine/Runtime/Runtime.h"

namespace Infrastructure {

void StartScene::Start() { Engine::Runtime::Current().Scenes().LoadAsync(1); }

}  // namespace Infrastructure
