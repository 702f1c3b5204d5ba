/*
 * Binds an existing tutorial controller into the container, and builds one with three steps for a
 * scene made in code. The steps are appended once the component already exists; the controller's
 * Init collects them if its working list is still empty by then.
 */
#include "Mechanics/Tutorials/TutorialInstaller.h"

#include "Engine/Container/Container.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Tutorials/MergeTowersTutorialAction.h"
#include "Mechanics/Tutorials/SpawnTowerTutorialAction.h"
#include "Mechanics/Tutorials/TutorialController.h"

namespace Mechanics {

void TutorialInstaller::InstallBindings(Engine::Container& container) { container.BindInstance<TutorialController>(_controller); }

TutorialController& TutorialInstaller::AddToScene(Engine::Scene& scene) {
    Engine::SceneNode& node = scene.CreateNode("Tutorial");
    auto& controller = node.AddComponent<TutorialController>();
    // Two towers placed, then merged: the merge finds a pair of equal towers to point at.
    controller.actionScripts.push_back(
        std::make_unique<SpawnTowerTutorialAction>("Drag a tower from the button onto the board", std::vector{TowerActionType::Spawn}));
    controller.actionScripts.push_back(
        std::make_unique<SpawnTowerTutorialAction>("Place a second tower", std::vector{TowerActionType::Spawn}));
    // Order matters: when no merge is possible, the controller walks back from index 2 to 1, then
    // 0, and runs the first step that is.
    controller.actionScripts.push_back(
        std::make_unique<MergeTowersTutorialAction>("Drag one tower onto the other to merge them", std::vector{TowerActionType::Merge}));
    return controller;
}

}  // namespace Mechanics
