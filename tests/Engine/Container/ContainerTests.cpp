/*
 * Tests the dependency container: how bindings are resolved, in what order services are created,
 * driven and freed, and what errors say. The fixture classes write their creation, callbacks and
 * destruction into a shared journal, so a test states the expected order as one list of strings. A
 * typical test binds the journal and some services, calls Start, runs the passes and compares.
 * Child containers, objects made outside the container and failing or circular dependencies are
 * checked the same way or by comparing addresses. The journal has to outlive the services that
 * write to it.
 */
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ContainerFixtures {

using Engine::Container;
using Journal = std::vector<std::string>;

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

// Two interfaces, so the second sits at an offset inside the object.
class Both : public IFirst, public ISecond {
public:
    int First() const override { return 1; }
    int Second() const override { return 2; }
};

// A contract that several classes are bound to at once, for ResolveAll and the ambiguity error.
class IResizable {
public:
    virtual ~IResizable() = default;
    virtual std::string Name() const = 0;
};
// N ends up in the name, so a list such as R3, R1 shows which binding each entry came from.
template <int N>
class Resizable : public IResizable {
public:
    std::string Name() const override { return "R" + std::to_string(N); }
};

// A service that writes its creation, each callback and its destruction into the journal
// (bound as a ready instance).
template <char Id, class... Interfaces>
class Service : public Interfaces... {
public:
    using Inject = Engine::Deps<Journal>;
    // The reference is kept for the destructor's entry, so the journal must still be alive when
    // the container frees the service.
    explicit Service(Journal& journal) : _journal(journal) { Write("create"); }
    ~Service() override { Write("delete"); }
    // The callbacks carry no override because not every set of Interfaces declares them. Where a
    // base does have a virtual with that name it is overridden all the same; with Plain they are
    // ordinary methods the container has no way to call.
    void Initialize() { Write("init"); }
    void Tick() { Write("tick"); }
    void FixedTick() { Write("fixed"); }
    void LateTick() { Write("late"); }
    void Dispose() { Write("dispose"); }

private:
    // Gives entries such as "create A": the word, a space and the service's letter.
    void Write(const std::string& what) { _journal.push_back(what + " " + Id); }
    Journal& _journal;
};

// Base with a virtual destructor so the journal template can override it.
struct Plain {
    virtual ~Plain() = default;
};

using PlainA = Service<'A', Plain>;
using EagerB = Service<'B', Plain>;
using InitC = Service<'C', Engine::IInitializable>;
using AllD = Service<'D', Engine::IInitializable, Engine::ITickable, Engine::IFixedTickable, Engine::ILateTickable, Engine::IDisposable>;
using AllE = Service<'E', Engine::IInitializable, Engine::ITickable, Engine::IFixedTickable, Engine::ILateTickable, Engine::IDisposable>;
using DisposeF = Service<'F', Engine::IDisposable>;

// Initialisable and bound first, but it needs a service bound later.
class NeedsLater : public Engine::IInitializable {
public:
    using Inject = Engine::Deps<InitC, Journal>;
    // The InitC parameter goes unused: asking for it is enough to force C to be created first.
    NeedsLater(InitC&, Journal& journal) : _journal(journal) { _journal.push_back("create NeedsLater"); }
    void Initialize() override { _journal.push_back("init NeedsLater"); }

private:
    Journal& _journal;
};

// Takes dependencies in both ways and records which came first and from which container.
class Consumer {
public:
    using Inject = Engine::Deps<IFirst, Container>;
    // The container reads the constructor's dependencies from the Inject list, so that list must
    // match these parameters in type and order.
    Consumer(IFirst& first, Container& container) : FirstDep(&first), ConstructedBy(&container) { Calls.push_back("constructor"); }
    // Construct has no such list: its dependencies follow from the parameter types.
    void Construct(ISecond& second, Container& container) {
        Calls.push_back("Construct");
        SecondDep = &second;
        InjectedBy = &container;
    }
    IFirst* FirstDep = nullptr;
    ISecond* SecondDep = nullptr;
    Container* ConstructedBy = nullptr;
    Container* InjectedBy = nullptr;
    Journal Calls;
};

// Construct inherited from a base, as scene components with a common base have it.
class InjectedBase {
public:
    void Construct(IFirst& first) { FirstDep = &first; }
    IFirst* FirstDep = nullptr;
};
class InjectedDerived : public InjectedBase {};

// Has no Construct, so injecting it must compile and change nothing.
class NoConstruct {
public:
    int Value = 5;
};

// A ready object: an asset or a scene component. It implements a callback the container must
// leave alone, since its owner drives it.
class Asset : public IFirst, public Engine::ITickable {
public:
    explicit Asset(Journal& journal) : _journal(journal) {}
    ~Asset() override { _journal.push_back("delete Asset"); }
    int First() const override { return 7; }
    // This entry should not appear in any journal; if it does, the container has driven an object
    // it does not own.
    void Tick() override { _journal.push_back("tick Asset"); }

private:
    Journal& _journal;
};

// No test binds this contract, so asking for it by any route has to fail.
class IMissing {
public:
    virtual ~IMissing() = default;
};
class Needy {
public:
    using Inject = Engine::Deps<IMissing>;
    explicit Needy(IMissing&) {}
};
// Puts the missing contract two levels down. The error has to name Needy, which asked for it, and
// not this class.
class NeedsNeedy {
public:
    using Inject = Engine::Deps<Needy>;
    explicit NeedsNeedy(Needy&) {}
};
// Being initialisable makes Start create it, which brings the missing binding to light without a
// Resolve.
class EagerNeedy : public Engine::IInitializable {
public:
    using Inject = Engine::Deps<IMissing>;
    explicit EagerNeedy(IMissing&) {}
    void Initialize() override {}
};

// CycleA's Inject list names CycleB before it is defined, so this declaration has to come first.
class CycleB;
class CycleA {
public:
    using Inject = Engine::Deps<CycleB>;
    explicit CycleA(CycleB&) {}
};
class CycleB {
public:
    // The cycle closes through Construct and not the constructor, so detection has to cover both
    // kinds of injection.
    void Construct(CycleA&) {}
};

// A service whose Tick creates a new tickable; the newcomer joins from the next pass.
class Spawner : public Engine::ITickable {
public:
    using Inject = Engine::Deps<Container, Journal>;
    Spawner(Container& container, Journal& journal) : _container(container), _journal(journal) {}
    void Tick() override {
        _journal.push_back("tick Spawner");
        // Creates E on the first tick and finds the same one on later ticks. The container's list
        // of tickables therefore grows while it is being walked.
        _container.Resolve<AllE>();
    }

private:
    Container& _container;
    Journal& _journal;
};

class FailingDispose : public Engine::IDisposable {
public:
    // The text must reach the log, and the throw must not keep other services from being released.
    void Dispose() override { throw std::runtime_error("socket gone"); }
};

class ContainerTest : public ::testing::Test {
protected:
    // A fixture member outlives the containers, which are locals of the tests and write here as
    // they are destroyed.
    Journal journal;
};

TEST_F(ContainerTest, OneInstanceServesEveryContractOfItsBinding) {
    Container container;
    // The first argument is the class to build and the rest are the contracts it answers to. The
    // class must be listed again to be resolvable by its own name.
    container.Bind<Both, Both, IFirst, ISecond>();
    Both& both = container.Resolve<Both>();
    // The casts matter: ISecond lies at an offset inside Both, so its address differs from that of
    // the whole object.
    EXPECT_EQ(&container.Resolve<IFirst>(), static_cast<IFirst*>(&both));
    EXPECT_EQ(&container.Resolve<ISecond>(), static_cast<ISecond*>(&both));
    EXPECT_EQ(container.Resolve<ISecond>().Second(), 2);
    EXPECT_EQ(&container.Resolve<Both>(), &both);
}

TEST_F(ContainerTest, BindingToInterfacesOnlyHidesTheClass) {
    Engine::LogCapture log;
    Container container;
    // With contracts given, the class is not one of them, and resolving Both fails though an
    // instance exists.
    container.Bind<Both, IFirst, ISecond>();
    EXPECT_EQ(container.Resolve<IFirst>().First(), 1);
    EXPECT_THROW(container.Resolve<Both>(), Engine::MissingBindingError);
}

TEST_F(ContainerTest, ChildFallsBackToParentAndOverridesIt) {
    Container parent;
    parent.Bind<Both, IFirst, ISecond>();
    Container child(&parent);
    // No contracts given: the service is bound to its own class.
    child.Bind<Consumer>();

    Consumer& consumer = child.Resolve<Consumer>();
    // The child has no IFirst, so the search goes on to the parent. The Container dependency is
    // the child, since that is where Consumer is bound.
    EXPECT_EQ(consumer.FirstDep, &parent.Resolve<IFirst>());
    EXPECT_EQ(consumer.ConstructedBy, &child);

    Asset asset(journal);
    // Hides the parent's binding for IFirst alone; ISecond still comes from the parent, and the
    // parent itself is unaffected.
    child.BindInstance<Asset, IFirst>(asset);
    EXPECT_EQ(&child.Resolve<IFirst>(), static_cast<IFirst*>(&asset));
    EXPECT_EQ(parent.Resolve<IFirst>().First(), 1);
    EXPECT_EQ(&child.Resolve<ISecond>(), &parent.Resolve<ISecond>());
}

TEST_F(ContainerTest, ParentServiceIsBuiltByTheParent) {
    Container parent;
    parent.Bind<Both, IFirst, ISecond>();
    parent.Bind<Consumer>();
    Container child(&parent);
    // Asked for through the child but bound in the parent, so the parent builds it and supplies
    // its dependencies, itself included.
    Consumer& consumer = child.Resolve<Consumer>();
    EXPECT_EQ(consumer.ConstructedBy, &parent);
    EXPECT_EQ(consumer.InjectedBy, &parent);
}

TEST_F(ContainerTest, ReadyInstanceIsNeitherOwnedNorDriven) {
    {
        Asset asset(journal);
        {
            Container container;
            container.BindInstance<Asset, Asset, IFirst>(asset);
            container.Start();
            container.Tick();
            EXPECT_EQ(&container.Resolve<Asset>(), &asset);
            EXPECT_EQ(container.Resolve<IFirst>().First(), 7);
        }
        // By now the container has started, ticked and been destroyed. An empty journal means it
        // neither ticked the asset nor deleted it.
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, Journal{"delete Asset"});
}

TEST_F(ContainerTest, ResolveAllKeepsBindingOrderThenParent) {
    Container parent;
    parent.Bind<Resizable<0>, IResizable>();
    Container child(&parent);
    child.Bind<Resizable<3>, IResizable>();
    child.Bind<Resizable<1>, IResizable>();
    child.Bind<Resizable<2>, IResizable>();

    std::vector<std::string> names;
    // The child's bindings come first as 3, 1, 2, in the order they were bound and not sorted, and
    // the parent's 0 follows.
    for (IResizable* resizable : child.ResolveAll<IResizable>()) names.push_back(resizable->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"R3", "R1", "R2", "R0"}));
    // Asking again gives the same instance and does not build a second one.
    EXPECT_EQ(child.ResolveAll<IResizable>().front(), child.ResolveAll<IResizable>().front());
    EXPECT_TRUE(child.ResolveAll<IMissing>().empty());

    Engine::LogCapture log;
    // A single Resolve cannot choose among the child's three bindings. The parent holds one, so
    // the same call succeeds there.
    EXPECT_THROW(child.Resolve<IResizable>(), Engine::BindingError);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Ambiguous binding for ContainerFixtures::IResizable"));
    EXPECT_EQ(parent.Resolve<IResizable>().Name(), "R0");
}

TEST_F(ContainerTest, StartCreatesEagerAndLifecycleServicesThenInitialisesInCreationOrder) {
    Container container;
    container.BindInstance(journal);
    container.Bind<PlainA>();
    container.Bind<NeedsLater>();
    container.Bind<EagerB>().NonLazy();
    container.Bind<InitC>();
    container.Bind<AllD>();
    EXPECT_TRUE(journal.empty());

    container.Start();
    // A is missing because it is lazy and has no callbacks. NeedsLater is bound before C but needs
    // it, so C is made first. Creation ends before the first init, and B has no init entry as it
    // is not initialisable.
    EXPECT_EQ(journal, (Journal{"create C", "create NeedsLater", "create B", "create D",  //
                                "init C", "init NeedsLater", "init D"}));
}

TEST_F(ContainerTest, ServiceCreatedBeforeStartIsInitialisedByStart) {
    Container container;
    container.BindInstance(journal);
    container.Bind<InitC>();
    container.Resolve<InitC>();
    // Creating a service before Start does not initialise it. Start makes up for that without
    // creating it a second time.
    EXPECT_EQ(journal, Journal{"create C"});
    container.Start();
    EXPECT_EQ(journal, (Journal{"create C", "init C"}));
}

TEST_F(ContainerTest, CallbacksFollowCreationOrderAndLateServicesJoin) {
    Container container;
    container.BindInstance(journal);
    container.Bind<AllE>();
    container.Bind<AllD>();
    container.Start();
    journal.clear();

    container.Tick();
    container.FixedTick();
    container.LateTick();
    // E was bound before D and neither needs the other, so E leads in each pass.
    EXPECT_EQ(journal, (Journal{"tick E", "tick D", "fixed E", "fixed D", "late E", "late D"}));

    // Bound after start: lazy, and it joins the lists when it is finally made.
    Container child(&container);
    // Starts with nothing bound, so what is bound below waits until it is asked for.
    child.Start();
    child.Bind<Spawner>();
    child.Bind<AllE>();
    child.Resolve<Spawner>();
    journal.clear();
    child.Tick();
    // The child has already started, so E is initialised as soon as it is made. It is not ticked
    // in the pass that created it, and the parent's own E and D stay out of a child's pass.
    EXPECT_EQ(journal, (Journal{"tick Spawner", "create E", "init E"}));
    journal.clear();
    child.Tick();
    child.LateTick();
    EXPECT_EQ(journal, (Journal{"tick Spawner", "tick E", "late E"}));
}

TEST_F(ContainerTest, DisposeRunsBackwardsThenFreesBackwards) {
    {
        Container container;
        container.BindInstance(journal);
        container.Bind<DisposeF>();
        // NonLazy makes Start create A between F and D, though it has no callbacks that would
        // cause it.
        container.Bind<PlainA>().NonLazy();
        container.Bind<AllD>();
        container.Start();
        journal.clear();
    }
    // Creation order was F, A, D. Both passes run backwards, and all disposing ends before the
    // first delete, so a service can still use another one while it disposes. A is not disposable
    // and shows up just in the second pass.
    EXPECT_EQ(journal, (Journal{"dispose D", "dispose F", "delete D", "delete A", "delete F"}));
}

TEST_F(ContainerTest, DisposeTwiceReleasesOnce) {
    Container container;
    container.BindInstance(journal);
    container.Bind<AllD>();
    container.Start();
    journal.clear();
    container.Dispose();
    // The second Dispose finds nothing left to release, and a Tick afterwards reaches no service.
    container.Dispose();
    container.Tick();
    EXPECT_EQ(journal, (Journal{"dispose D", "delete D"}));
}

TEST_F(ContainerTest, FailingDisposeIsLoggedAndTheOthersStillRelease) {
    Engine::LogCapture log;
    {
        Container container;
        container.BindInstance(journal);
        container.Bind<DisposeF>();
        // Created after F, so disposed before it: F is released only if the container carries on
        // past the exception. Letting it escape from the container's destructor would end the
        // program.
        container.Bind<FailingDispose>();
        container.Start();
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"dispose F", "delete F"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Dispose of ContainerFixtures::FailingDispose failed: socket gone"));
}

TEST_F(ContainerTest, ConstructorThenConstructReceiveTheirDependencies) {
    Container container;
    container.Bind<Both, IFirst, ISecond>();
    container.Bind<Consumer>();
    Consumer& consumer = container.Resolve<Consumer>();
    EXPECT_EQ(consumer.Calls, (Journal{"constructor", "Construct"}));
    EXPECT_EQ(consumer.FirstDep, &container.Resolve<IFirst>());
    EXPECT_EQ(consumer.SecondDep, &container.Resolve<ISecond>());
    EXPECT_EQ(consumer.ConstructedBy, &container);
    EXPECT_EQ(consumer.InjectedBy, &container);
    // The container resolves to itself without a binding.
    EXPECT_EQ(&container.Resolve<Container>(), &container);
}

TEST_F(ContainerTest, InjectCallsConstructOnExistingObjects) {
    Container container;
    container.Bind<Both, IFirst, ISecond>();
    InjectedDerived derived;
    // The object stays the caller's: Inject just calls its Construct, here one inherited from the
    // base.
    container.Inject(derived);
    EXPECT_EQ(derived.FirstDep, &container.Resolve<IFirst>());

    NoConstruct plain;
    container.Inject(plain);
    EXPECT_EQ(plain.Value, 5);
}

TEST_F(ContainerTest, InstantiateBuildsFreshUnboundObjectsOwnedByTheCaller) {
    Container container;
    container.BindInstance(journal);
    container.Bind<Both, IFirst, ISecond>();
    std::unique_ptr<Consumer> first = container.Instantiate<Consumer>();
    // Consumer is not bound. Each call builds a new one, while its dependencies are the shared
    // services.
    std::unique_ptr<Consumer> second = container.Instantiate<Consumer>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->SecondDep, &container.Resolve<ISecond>());
    // Instantiate leaves no binding behind.
    EXPECT_THROW(container.Resolve<Consumer>(), Engine::MissingBindingError);

    journal.clear();
    {
        // D has every callback, yet the container does not keep track of it: Start and Tick pass
        // it by, and leaving the scope deletes it without a dispose.
        auto service = container.Instantiate<AllD>();
        container.Start();
        container.Tick();
    }
    EXPECT_EQ(journal, (Journal{"create D", "delete D"}));
}

TEST_F(ContainerTest, MissingBindingNamesTheTypeAndWhoAskedWithOneErrorLine) {
    struct Case {
        const char* Label;
        std::function<void(Container&)> Resolve;
        std::string Expected;
    };
    // The asker is the class whose dependency was missing, so the nested case names Needy. A
    // direct Resolve has no asker and its message stops after the contract.
    const std::vector<Case> cases = {
        {"direct", [](Container& c) { c.Resolve<IMissing>(); }, "Missing binding for ContainerFixtures::IMissing"},
        {"constructor", [](Container& c) { c.Resolve<Needy>(); },
         "Missing binding for ContainerFixtures::IMissing (required by ContainerFixtures::Needy)"},
        {"nested", [](Container& c) { c.Resolve<NeedsNeedy>(); },
         "Missing binding for ContainerFixtures::IMissing (required by ContainerFixtures::Needy)"},
        {"unbound instantiate", [](Container& c) { c.Instantiate<Needy>(); },
         "Missing binding for ContainerFixtures::IMissing (required by ContainerFixtures::Needy)"},
        {"start", [](Container& c) { c.Start(); },
         "Missing binding for ContainerFixtures::IMissing (required by ContainerFixtures::EagerNeedy)"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Label);
        Container parent;
        // Two containers are searched, yet the error must be logged once.
        Container container(&parent);
        container.Bind<Needy>();
        container.Bind<NeedsNeedy>();
        container.Bind<EagerNeedy>();
        Engine::LogCapture log;
        try {
            testCase.Resolve(container);
            ADD_FAILURE() << "no exception";
        } catch (const Engine::MissingBindingError& error) {
            EXPECT_EQ(std::string(error.what()), testCase.Expected);
        }
        // In the nested case the exception passes through two levels of creation, and still one
        // line is written.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, testCase.Expected));
    }
}

TEST_F(ContainerTest, CycleThrowsWithItsChainEveryTime) {
    Engine::LogCapture log;
    Container container;
    container.Bind<CycleA>().NonLazy();
    container.Bind<CycleB>();
    // The second attempt must give the same chain, so the record of what is under construction has
    // to be cleared when the first one throws.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            container.Resolve<CycleA>();
            ADD_FAILURE() << "no exception";
        } catch (const Engine::BindingError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Circular dependency: ContainerFixtures::CycleA -> ContainerFixtures::CycleB -> ContainerFixtures::CycleA");
        }
    }
    // CycleA is not lazy, so Start tries to create it and meets the same cycle.
    EXPECT_THROW(container.Start(), Engine::BindingError);
}

TEST(TypeNameTest, SimpleNameDropsNamespacesButKeepsTemplateArguments) {
    EXPECT_EQ(Engine::TypeName<ContainerFixtures::Both>(), "ContainerFixtures::Both");
    EXPECT_EQ(Engine::SimpleTypeName(typeid(ContainerFixtures::Both)), "Both");
    EXPECT_EQ(Engine::SimpleTypeName(typeid(ContainerFixtures::Resizable<2>)), "Resizable<2>");
    // Only the outer namespace goes. Cutting at the last "::" would leave "Both>" here, so the cut
    // must come before the template arguments.
    EXPECT_EQ(Engine::SimpleTypeName(typeid(Engine::Deps<ContainerFixtures::Both>)), "Deps<ContainerFixtures::Both>");
    EXPECT_EQ(Engine::SimpleTypeName(typeid(int)), "int");
}

}  // namespace ContainerFixtures
