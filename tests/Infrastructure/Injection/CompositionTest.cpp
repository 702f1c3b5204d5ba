/*
 * Checks that services bound in project and scene containers reach scene components, and that a
 * missing binding stops the scene from loading. A small ticking service, its installer and a
 * component that wants it form the test scene. Loading the scene injects the component before it
 * wakes, the frame loop then ticks the service, and the object factory uses the scene's container
 * until the scene is unloaded.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"

#include "Support/ProjectInstallers.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Infrastructure;

namespace {

struct Counter : ITickable {
    int Ticks = 0;
    void Tick() override { ++Ticks; }
};

class CounterInstaller final : public IInstaller {
public:
    // Bound under its own type alone, yet the frame loop still ticks it.
    void InstallBindings(Container& c) override { c.Bind<Counter>(); }
};

// A scene component that takes a service through Construct and records when it woke.
class Probe : public Component {
public:
    Counter* Injected = nullptr;
    // Stays false if Awake runs before injection, which a check of the pointer after loading could
    // not reveal.
    bool InjectedBeforeAwake = false;
    void Construct(Counter& counter) { Injected = &counter; }
    // Passes the concrete type to the container, which then calls Construct with a resolved
    // Counter.
    void InjectDependencies(Container& c) override { c.Inject(*this); }

protected:
    void Awake() override { InjectedBeforeAwake = Injected != nullptr; }
};

TEST(CompositionTest, SceneContextInjectsTheSceneAndTheFactoryUsesItAfterwards) {
    Runtime runtime;
    ProjectContext project(TestSupport::FactoryOnlyProjectInstallers());
    ASSERT_NE(DIFactory::Instance(), nullptr);
    // With no scene loaded yet, the factory works on the project container.
    EXPECT_EQ(&DIFactory::Instance()->Container(), &project.GetContainer());

    runtime.Scenes().Register(2, "Main", [](Scene& scene) {
        auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
        context.AddInstaller(std::make_unique<SceneFactoryInstaller>());
        context.AddInstaller(std::make_unique<CounterInstaller>());
        scene.CreateNode("Probe").AddComponent<Probe>();
    });
    runtime.Scenes().Load("Main");
    auto* context = SingletonSceneContext::Instance();
    ASSERT_NE(context, nullptr);
    auto* probe = runtime.ActiveScene().FindComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // Load has built, injected and woken the scene by the time it returns, so no frame needs
    // stepping first.
    EXPECT_TRUE(probe->InjectedBeforeAwake);

    // Tickables of the scene container are ticked by the frame loop.
    runtime.StepFrames(3);
    // Exactly three ticks also means that loading ran none and that the service is ticked once per
    // frame.
    EXPECT_EQ(probe->Injected->Ticks, 3);

    // Objects made later from templates are injected from the scene.
    auto prefab = runtime.Prefabs().Register("Test/Probe", [](SceneNode& root) { root.AddComponent<Probe>(); });
    Probe* made = DIFactory::Instance()->Instantiate<Probe>(*prefab, nullptr);
    ASSERT_NE(made, nullptr);
    // The same address shows that the binding yields one shared Counter, not a new one for each
    // object.
    EXPECT_EQ(made->Injected, probe->Injected);
    EXPECT_EQ(&DIFactory::Instance()->Container(), &context->GetContainer());

    // When the scene goes, the factory falls back to the project container.
    runtime.Scenes().UnloadAll();
    // The context and probe pointers belong to the unloaded scene, so from here on the test reads
    // only the static instance and the project container.
    EXPECT_EQ(SingletonSceneContext::Instance(), nullptr);
    EXPECT_EQ(&DIFactory::Instance()->Container(), &project.GetContainer());
}

TEST(CompositionTest, MissingBindingFailsLoudlyAtStartUp) {
    Runtime runtime;
    ProjectContext project(TestSupport::FactoryOnlyProjectInstallers());
    runtime.Scenes().Register(2, "Main", [](Scene& scene) {
        scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
        scene.CreateNode("Probe").AddComponent<Probe>();  // needs Counter, which nobody binds
    });
    // The error leaves Load itself, so a forgotten binding shows at once and not when the service
    // is first used.
    EXPECT_THROW(runtime.Scenes().Load("Main"), MissingBindingError);
}

}  // namespace
