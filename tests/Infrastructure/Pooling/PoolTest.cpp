/*
 * Runs one set of typed tests against PlainPool and InjectedPool, then checks separately which
 * container InjectedPool injects its copies from. The typed fixture builds a pool node with its
 * item list already in place, so a test starts with the idle copies preloaded. Copies carry a
 * probe component that counts injections, which is how the tests see the difference between the
 * two pools. The second fixture loads a scene with a singleton scene context and an installer for
 * both pools, so that the scene's container and a separate one can be told apart by address.
 */
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Scene/Scene.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Pooling/InjectedPool.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Pooling/PoolInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Engine;
using namespace Infrastructure;

namespace {

// Records the container that injected it.
class InjectProbe : public Component {
public:
    // Not owned, and compared by address only, so the container must outlive the check but is not
    // used through this pointer.
    Container* InjectedFrom = nullptr;
    // A count rather than a flag: it shows 0 for a copy nobody injected, and would show 2 if a
    // copy were injected again when reused.
    int Injections = 0;
    void InjectDependencies(Container& container) override {
        InjectedFrom = &container;
        ++Injections;
    }
};

// Both pools behave alike apart from how copies are made and how their lines are tagged.
template <class TPool>
class PoolTest : public ::testing::Test {
protected:
    // Known at compile time, so it can pick the call in Spawn as well as the expected injection
    // count (1 or 0) in the tests.
    static constexpr bool Injected = std::is_same_v<TPool, InjectedPool>;

    Runtime runtime;
    // Bound from the runtime, so the runtime has to be declared first. Members are destroyed in
    // reverse order, which also lets the prefabs and the container go before the runtime does.
    Scene& scene = runtime.ActiveScene();
    Container services;
    // The last part of the path is the name the tests expect later: "Projectiles/Bullet" gives the
    // holder "Bullet_pool" and the name "Bullet" in warnings.
    Prefab bullet = runtime.Prefabs().Register("Projectiles/Bullet", [](SceneNode& root) { root.AddComponent<InjectProbe>(); });
    Prefab spark = runtime.Prefabs().Register("Effects/Spark", [](SceneNode& root) { root.AddComponent<InjectProbe>(); });

    // A pool node built inactive, configured, injected, then woken (as the main scene does).
    TPool& MakePool(std::vector<PoolItemConfig> items) {
        SceneNode& node = scene.Instantiate(
            [&](SceneNode& n) {
                n.SetName("Pool");
                // The list has to be set while the node is still inactive, because the waking pool
                // preloads from it. The vector is moved out of the captured parameter, so this
                // callback can fill one node only.
                n.AddComponent<TPool>().items = std::move(items);
            },
            nullptr, [&](SceneNode& n) { InjectTree(n, services); });
        return *node.GetComponent<TPool>();
    }
    SceneNode* Spawn(TPool& pool, const Prefab& prefab, glm::vec3 at = {}, SceneNode* parent = nullptr) {
        // The branch not taken is discarded for each pool type, so PlainPool needs no
        // four-argument Spawn. The final true asks for the scene context's container; this fixture
        // creates no context, so the pool uses the one it was injected with.
        if constexpr (Injected) {
            return pool.Spawn(prefab, at, parent, true);
        } else {
            return pool.Spawn(prefab, at, parent);
        }
    }
    // PlainPool logs under "[ProjectilePool]", not under its class name, so the expected messages
    // are built from this tag.
    static std::string Tag() { return Injected ? "[InjectedPool]" : "[ProjectilePool]"; }
};

using PoolKinds = ::testing::Types<PlainPool, InjectedPool>;
// Each TYPED_TEST below runs once per pool type. Fixture members are reached through this-> there
// because the base class depends on the type parameter.
TYPED_TEST_SUITE(PoolTest, PoolKinds);

TYPED_TEST(PoolTest, PreloadsIdleCopiesUnderANamedHolder) {
    auto& pool = this->MakePool({{this->bullet, 3}, {this->spark}});
    EXPECT_EQ(pool.IdleCount(this->bullet), 3u);
    EXPECT_EQ(pool.IdleCount(this->spark), 10u);  // the code default
    SceneNode* holder = pool.HolderOf(this->bullet);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Name(), "Bullet_pool");
    EXPECT_EQ(holder->Parent(), &pool.Node());
    ASSERT_EQ(holder->ChildCount(), 3u);
    for (auto& copy : holder->Children()) {
        EXPECT_FALSE(copy->ActiveSelf());
        // The copies are still idle here, so injection belongs to making a copy and not to handing
        // it out.
        EXPECT_EQ(copy->GetComponent<InjectProbe>()->Injections, TestFixture::Injected ? 1 : 0);
    }
}

TYPED_TEST(PoolTest, SpawnPlacesAnIdleCopyAndMakesNewOnesWithoutWarningWhenAllAreInUse) {
    auto& pool = this->MakePool({{this->bullet, 1}});
    SceneNode& parent = this->scene.CreateNode("Board");
    // An offset parent makes world and local positions differ, so the test can tell which of the
    // two Spawn expects.
    parent.SetPosition({10, 0, 0});
    LogCapture log;
    SceneNode* first = this->Spawn(pool, this->bullet, {1, 2, 3}, &parent);
    // The single preloaded copy is already out, so this call has to make a new one.
    SceneNode* second = this->Spawn(pool, this->bullet, {4, 5, 6}, &parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Parent(), &parent);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Position(), glm::vec3(1, 2, 3));
    // Spawn takes a world position: x = 4 under a parent at x = 10 becomes 4 - 10 = -6 locally,
    // while y and z stay the same.
    EXPECT_EQ(second->LocalPosition(), glm::vec3(-6, 5, 6));
    EXPECT_EQ(second->GetComponent<InjectProbe>()->Injections, TestFixture::Injected ? 1 : 0);
    // Running out of idle copies is ordinary growth. The warning is kept for a prefab that has no
    // queue at all.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TYPED_TEST(PoolTest, DespawnedCopiesComeBackFirstInFirstOut) {
    // Nothing is preloaded, so the order of the two despawns alone decides the order of the queue.
    auto& pool = this->MakePool({{this->bullet, 0}});
    SceneNode* a = this->Spawn(pool, this->bullet);
    SceneNode* b = this->Spawn(pool, this->bullet);
    // Returned as b, then a. A queue hands them back as b, then a; a stack would give a first.
    pool.Despawn(*b, this->bullet);
    pool.Despawn(*a, this->bullet);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), pool.HolderOf(this->bullet));
    EXPECT_EQ(this->Spawn(pool, this->bullet), b);
    EXPECT_EQ(this->Spawn(pool, this->bullet), a);
}

TYPED_TEST(PoolTest, ADoubleDespawnIsLoggedAndNeverHandsOneCopyToTwoUsers) {
    auto& pool = this->MakePool({{this->bullet, 0}});
    SceneNode* copy = this->Spawn(pool, this->bullet);
    pool.Despawn(*copy, this->bullet);
    LogCapture log;
    // Had the copy been queued again, IdleCount would be 2 and the two spawns further down would
    // return the same node.
    pool.Despawn(*copy, this->bullet);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, this->Tag() + " Bullet is already back in the pool of Bullet. Ignored."));
    EXPECT_EQ(pool.IdleCount(this->bullet), 1u);
    SceneNode* first = this->Spawn(pool, this->bullet);
    SceneNode* second = this->Spawn(pool, this->bullet);
    EXPECT_EQ(first, copy);
    EXPECT_NE(second, copy);
}

TYPED_TEST(PoolTest, AnUnconfiguredTemplateWarnsOnceAndThenHasAQueue) {
    auto& pool = this->MakePool({});
    LogCapture log;
    SceneNode* copy = this->Spawn(pool, this->spark);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, this->Tag() + " Prefab Spark not registered. Creating new queue."));
    EXPECT_EQ(copy->GetComponent<InjectProbe>()->Injections, TestFixture::Injected ? 1 : 0);
    pool.Despawn(*copy, this->spark);
    EXPECT_EQ(this->Spawn(pool, this->spark), copy);
    // The capture spans two spawns and a despawn. Only the first spawn finds no queue; it creates
    // one, which the other two calls then use.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(pool.HolderOf(this->spark)->Name(), "Spark_pool");
}

TYPED_TEST(PoolTest, DespawningAnUnknownTemplateDestroysTheInstance) {
    auto& pool = this->MakePool({});
    SceneNode& stray = this->scene.CreateNode("Stray");
    // The Ref compares equal to null once its node is destroyed, so it can still be checked after
    // the despawn, when the plain reference must no longer be touched.
    Ref<SceneNode> ref = stray;
    LogCapture log;
    pool.Despawn(stray, this->bullet);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, this->Tag() + " Tried to despawn unknown prefab Bullet. Destroying."));
    EXPECT_TRUE(ref == nullptr);
    // Unlike Spawn, Despawn does not create a queue for a prefab it does not know.
    EXPECT_FALSE(pool.HasQueue(this->bullet));
}

TYPED_TEST(PoolTest, ATemplateConfiguredTwiceKeepsOnlyTheLaterQueue) {
    auto& pool = this->MakePool({{this->bullet, 2}, {this->bullet, 1}});
    std::vector<SceneNode*> holders;
    for (auto& child : pool.Node().Children()) holders.push_back(child.get());
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(pool.HolderOf(this->bullet), holders[1]);
    // The counts of the two entries are not added: it is 1 from the later entry, not 2 + 1 = 3.
    EXPECT_EQ(pool.IdleCount(this->bullet), 1u);
    SceneNode* a = this->Spawn(pool, this->bullet);
    // The later queue held one copy, so this one is newly made instead of being taken from the two
    // under the earlier holder.
    SceneNode* b = this->Spawn(pool, this->bullet);
    EXPECT_EQ(a->Parent(), nullptr);  // handed out: under the requested parent, a root here
    EXPECT_NE(b, nullptr);
    // The earlier entry's copies stay idle where they were, never handed out.
    EXPECT_EQ(holders[0]->ChildCount(), 2u);
    for (auto& copy : holders[0]->Children()) EXPECT_FALSE(copy->ActiveSelf());
}

// The injected pool picks its container: the scene context's when asked and present.
class InjectedPoolContextTest : public ::testing::Test {
protected:
    Runtime runtime;
    // A container apart from the scene's, so a wrong choice by the pool shows up as a different
    // address.
    Container own;
    Prefab probe = runtime.Prefabs().Register("Probe", [](SceneNode& root) { root.AddComponent<InjectProbe>(); });
    // Owned by the scene and null until the scene's build callback has run during the load.
    InjectedPool* pool = nullptr;
    PlainPool* plain = nullptr;

    void LoadScene() {
        // The callback captures this and runs inside Load, so the fixture's pointers are set when
        // LoadScene returns. The pools are added before their installer because it takes
        // references to them.
        runtime.Scenes().Register(2, "Main", [this](Scene& scene) {
            auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
            SceneNode& pools = scene.CreateNode("Pools");
            plain = &pools.AddComponent<PlainPool>();
            pool = &pools.AddComponent<InjectedPool>();
            context.AddInstaller(std::make_unique<PoolInstaller>(*plain, *pool));
        });
        runtime.Scenes().Load("Main");
    }
};

TEST_F(InjectedPoolContextTest, UsesTheSceneContainerWhenAskedAndItsOwnOtherwise) {
    LoadScene();
    Container& sceneContainer = SingletonSceneContext::Instance()->GetContainer();
    EXPECT_EQ(&sceneContainer.Resolve<InjectedPool>(), pool);
    EXPECT_EQ(&sceneContainer.Resolve<PlainPool>(), plain);
    EXPECT_EQ(pool->GetContainer(true), &sceneContainer);  // injected from the scene: its own is the scene's too
    // Replaces the pool's own container but leaves the scene context alone, so from here on the
    // answers for true and false differ.
    pool->Construct(own);
    EXPECT_EQ(pool->GetContainer(true), &sceneContainer);
    EXPECT_EQ(pool->GetContainer(false), &own);
    // The typed overload returns the component instead of the node, and without a flag it uses the
    // scene's container.
    EXPECT_EQ(pool->Spawn<InjectProbe>(probe, {}, nullptr)->InjectedFrom, &sceneContainer);
    EXPECT_EQ(pool->Spawn(probe, {}, nullptr, false)->GetComponent<InjectProbe>()->InjectedFrom, &own);
}

// A service made at the scene container's start (as the boosters are) spawns before the pools
// wake: it finds the configured queue preloaded, with no warning, and the later wake keeps it.
class EagerSpawner {
public:
    using Inject = Deps<InjectedPool>;
    // All the work happens in the constructor: one copy goes out and comes straight back, so the
    // idle count ends where it began.
    explicit EagerSpawner(InjectedPool& pool) {
        const Prefab probe = Runtime::Current().Prefabs().Find("Probe");
        if (SceneNode* copy = pool.Spawn(probe, {}, nullptr, true)) pool.Despawn(*copy, probe);
    }
};

class EagerSpawnerInstaller final : public IInstaller {
public:
    // NonLazy has the container create the service at its start, although nothing resolves it.
    void InstallBindings(Container& container) override { container.Bind<EagerSpawner>().NonLazy(); }
};

TEST_F(InjectedPoolContextTest, AServiceMadeAtStartFindsThePoolPreloaded) {
    LogCapture log;
    runtime.Scenes().Register(2, "Main", [this](Scene& scene) {
        auto& context = scene.CreateNode("SceneContext").AddComponent<SingletonSceneContext>();
        SceneNode& pools = scene.CreateNode("Pools");
        plain = &pools.AddComponent<PlainPool>();
        pool = &pools.AddComponent<InjectedPool>();
        pool->items = {{probe, 2}};
        context.AddInstaller(std::make_unique<PoolInstaller>(*plain, *pool));
        context.AddInstaller(std::make_unique<EagerSpawnerInstaller>());
    });
    runtime.Scenes().Load("Main");
    runtime.Step(0.02);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Two preloaded, one taken and one returned: 2 - 1 + 1 = 2. A second preload on waking would
    // change this count or add a holder.
    EXPECT_EQ(pool->IdleCount(probe), 2u);
    SceneNode* holder = pool->HolderOf(probe);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->ChildCount(), 2u);  // one holder, no idle copy left behind by a second queue
    EXPECT_EQ(pool->Node().ChildCount(), 1u);
}

TEST_F(InjectedPoolContextTest, WithoutASceneContextItsOwnContainerServes) {
    SceneNode& node = runtime.ActiveScene().CreateNode("Pool");
    auto& lonely = node.AddComponent<InjectedPool>();
    // Nothing injects a component added by hand, so the test passes the container in itself.
    lonely.Construct(own);
    EXPECT_EQ(lonely.GetContainer(true), &own);
    EXPECT_EQ(lonely.Spawn<InjectProbe>(probe, {}, nullptr)->InjectedFrom, &own);
}

}  // namespace
