#pragma once
#include "Engine/Container/Lifecycle.h"
#include "Engine/Container/TypeName.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// Constructor dependencies of a class, declared inside it:
//   using Inject = Engine::Deps<IFoo, Bar>;   // the container calls new T(IFoo&, Bar&)
// A class without this alias is default-constructed.
template <class... T>
struct Deps {};

// A wrong use of the container: an ambiguous contract, a dependency cycle.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nothing is bound to the requested type, here or in any parent.
class MissingBindingError : public BindingError {
public:
    using BindingError::BindingError;
};

class Container;

namespace detail {

struct Binding {
    const std::type_info* Impl = nullptr;
    void* Instance = nullptr;                        // the implementation object, once made
    void (*Create)(Container&, Binding&) = nullptr;  // empty for ready instances
    bool HasLifecycle = false;
    bool NonLazy = false;
    bool Creating = false;
};

// True when T has a member named Construct that `&T::Construct` cannot name (overloaded,
// a template or not public): injection would otherwise skip it without a word.
struct ConstructProbe {
    void Construct();
};
template <class T>
struct ConstructLookup : T, ConstructProbe {};
template <class T>
concept HasHiddenConstruct = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &T::Construct;
}
&&!requires { &ConstructLookup<T>::Construct; };

}  // namespace detail

// Options of a fresh binding.
class BindingOptions {
public:
    explicit BindingOptions(detail::Binding& binding) : _binding(binding) {}
    // Create the instance at Start() even if no one asks for it.
    BindingOptions& NonLazy() {
        _binding.NonLazy = true;
        return *this;
    }

private:
    detail::Binding& _binding;
};

// Dependency-injection container. Every binding is one single instance.
//
//   Bind<Impl>()                      Impl, resolvable as Impl
//   Bind<Impl, IFoo, IBar>()          one Impl, resolvable as IFoo and IBar only
//   Bind<Impl, Impl, IFoo>()          one Impl, resolvable as itself and IFoo
//   BindInstance<T, IFoo...>(object)  a ready object (asset, scene component), not owned
//
// Several bindings may share a contract: ResolveAll<I>() gives them in binding order (then the
// parent's), while Resolve<I>() throws BindingError because it cannot choose.
// Resolve<Container>() (and a Container& dependency) gives the container that builds the object.
// What a container lacks is resolved through its parent, which must outlive it.
//
// Lifecycle: Start() creates, in binding order, every NonLazy binding and every binding whose class
// implements IInitializable, ITickable, IFixedTickable, ILateTickable or IDisposable, then calls
// Initialize in creation order (a dependency is created, and so initialised, before its user).
// Tick/FixedTick/LateTick follow creation order; a service created after Start joins the lists
// (and is initialised at once). Dispose() calls Dispose in reverse creation order, then frees the
// owned objects in reverse creation order. Ready instances are never driven: their owner does it.
// Each container drives only what it created (a child never starts or ticks its parent), and a
// binding added after Start is made on first request. A failing Dispose is logged; the rest go on.
class Container {
public:
    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <class TImpl, class... TContracts>
    BindingOptions Bind() {
        static_assert(!std::is_abstract_v<TImpl>, "bind a concrete class");
        static_assert((std::is_base_of_v<TContracts, TImpl> && ...), "every contract must be a base of the class");
        detail::Binding& binding = AddBinding(typeid(TImpl), &CreateBound<TImpl>, HasLifecycle<TImpl>);
        if constexpr (sizeof...(TContracts) == 0) {
            AddContract(typeid(TImpl), binding, &Upcast<TImpl, TImpl>);
        } else {
            (AddContract(typeid(TContracts), binding, &Upcast<TImpl, TContracts>), ...);
        }
        return BindingOptions(binding);
    }

    template <class T, class... TContracts>
    void BindInstance(T& instance) {
        static_assert((std::is_base_of_v<TContracts, T> && ...), "every contract must be a base of the class");
        detail::Binding& binding = AddBinding(typeid(T), nullptr, false);
        binding.Instance = static_cast<void*>(&instance);
        if constexpr (sizeof...(TContracts) == 0) {
            AddContract(typeid(T), binding, &Upcast<T, T>);
        } else {
            (AddContract(typeid(TContracts), binding, &Upcast<T, TContracts>), ...);
        }
    }

    // The single instance bound to T, created on first request. Throws MissingBindingError.
    template <class T>
    T& Resolve() {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Container>) {
            return *this;
        } else {
            return *static_cast<T*>(ResolveRaw(typeid(T)));
        }
    }

    // Every instance bound to T: this container's in binding order, then the parent's. Never null.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> result;
        for (void* object : ResolveAllRaw(typeid(T))) result.push_back(static_cast<T*>(object));
        return result;
    }

    // The instance bound to T, or null when nothing is: for a dependency that may be absent (the
    // first in ResolveAll's order when several are bound).
    template <class T>
    T* TryResolve() {
        const std::vector<T*> all = ResolveAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // A new object of an unbound class, built like a bound one (Deps, then Construct). The caller
    // owns it; the container drives none of its lifecycle callbacks.
    template <class T>
    std::unique_ptr<T> Instantiate() {
        return Build<T>();
    }

    // Calls object.Construct(...) with resolved arguments when T has one; otherwise nothing.
    // The parameters are references (IFoo&, Container&); Construct is the one T sees, so a class
    // that hides a base's Construct forwards to it itself.
    template <class T>
    void Inject(T& object) {
        BuildScope scope(*this, typeid(T));
        CallConstruct(object);
    }

    void Start();
    void Tick();
    void FixedTick();
    void LateTick();
    void Dispose();

private:
    using Upcaster = void* (*)(void*);
    struct Contract {
        detail::Binding* Target;
        Upcaster Cast;
    };
    enum class Phase { Idle, Starting, Started };

    // Marks a class as being built, so errors can name who asked and cycles show their chain.
    class BuildScope {
    public:
        BuildScope(Container& container, const std::type_info& type) : _container(container) { _container._building.push_back(&type); }
        ~BuildScope() { _container._building.pop_back(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Container& _container;
    };

    template <class T>
    static constexpr bool HasLifecycle =
        std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> || std::is_base_of_v<IFixedTickable, T> ||
        std::is_base_of_v<ILateTickable, T> || std::is_base_of_v<IDisposable, T>;

    template <class TImpl, class TContract>
    static void* Upcast(void* object) {
        return static_cast<TContract*>(static_cast<TImpl*>(object));
    }

    template <class TImpl>
    static void CreateBound(Container& container, detail::Binding& binding) {
        std::unique_ptr<TImpl> object = container.Build<TImpl>();
        TImpl& created = *object;
        binding.Instance = static_cast<void*>(&created);
        container._owned.push_back(std::shared_ptr<void>(std::move(object)));
        container.Track(created);
    }

    template <class T>
    std::unique_ptr<T> Build() {
        static_assert(std::is_class_v<T> && !std::is_abstract_v<T>, "only concrete classes can be built");
        BuildScope scope(*this, typeid(T));
        std::unique_ptr<T> object;
        if constexpr (requires { typename T::Inject; }) {
            object = ConstructFrom<T>(typename T::Inject{});
        } else {
            static_assert(std::is_default_constructible_v<T>, "declare the constructor's dependencies: using Inject = Engine::Deps<...>;");
            object = std::make_unique<T>();
        }
        CallConstruct(*object);
        return object;
    }

    template <class T, class... TDeps>
    std::unique_ptr<T> ConstructFrom(Deps<TDeps...>) {
        return CallResolved<TDeps&...>([](TDeps&... deps) { return std::make_unique<T>(deps...); });
    }

    template <class T>
    void CallConstruct(T& object) {
        if constexpr (requires { &T::Construct; }) {
            InvokeConstruct(object, &T::Construct);
        } else {
            static_assert(!detail::HasHiddenConstruct<T>, "Construct must be one public member function (not overloaded, not a template)");
        }
    }

    template <class T, class R, class C, class... A>
    void InvokeConstruct(T& object, R (C::*method)(A...)) {
        CallResolved<A...>([&](A... args) { (object.*method)(args...); });
    }
    template <class T, class R, class C, class... A>
    void InvokeConstruct(T& object, R (C::*method)(A...) noexcept) {
        CallResolved<A...>([&](A... args) { (object.*method)(args...); });
    }

    // Resolves each A in order (a braced list is evaluated left to right) and calls f with them.
    template <class... A, class F>
    decltype(auto) CallResolved(F&& f) {
        static_assert((std::is_lvalue_reference_v<A> && ...), "dependencies are taken by reference (IFoo&)");
        std::tuple<A...> args{Resolve<std::remove_cvref_t<A>>()...};
        return std::apply(std::forward<F>(f), args);
    }

    template <class T>
    void Track(T& object) {
        if constexpr (std::is_base_of_v<ITickable, T>) _tickables.push_back(&object);
        if constexpr (std::is_base_of_v<IFixedTickable, T>) _fixedTickables.push_back(&object);
        if constexpr (std::is_base_of_v<ILateTickable, T>) _lateTickables.push_back(&object);
        if constexpr (std::is_base_of_v<IDisposable, T>) _disposables.push_back(&object);
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            _initializables.push_back(&object);
            if (_phase == Phase::Started) object.Initialize();
        }
    }

    detail::Binding& AddBinding(const std::type_info& impl, void (*create)(Container&, detail::Binding&), bool lifecycle);
    void AddContract(const std::type_info& contract, detail::Binding& binding, Upcaster cast);
    void* ResolveRaw(const std::type_info& type);
    std::vector<void*> ResolveAllRaw(const std::type_info& type);
    void* InstanceOf(detail::Binding& binding);

    Container* _parent;
    Phase _phase = Phase::Idle;
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<Contract>> _contracts;
    std::vector<const std::type_info*> _building;  // innermost last
    std::vector<std::shared_ptr<void>> _owned;     // creation order
    std::vector<IInitializable*> _initializables;
    std::vector<ITickable*> _tickables;
    std::vector<IFixedTickable*> _fixedTickables;
    std::vector<ILateTickable*> _lateTickables;
    std::vector<IDisposable*> _disposables;
};

}  // namespace Engine
