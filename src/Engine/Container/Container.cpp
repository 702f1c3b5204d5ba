/*
 * Keeps bindings, creates their instances on demand and runs the start, tick and dispose passes
 * over the services. A contract type leads to bindings, each with a cast, and InstanceOf creates
 * an instance on first use and returns the stored one after that. Start creates what must exist up
 * front before it initialises anything; Dispose takes it all down and returns the container to
 * idle.
 */
#include "Engine/Container/Container.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <string>

namespace Engine {
namespace {

// One error line, then the exception: start-up must fail loudly, never crash.
template <class TError>
[[noreturn]] void Fail(const std::string& message) {
    Log::Error("{0}", message);
    throw TError(message);
}

}  // namespace

Container::~Container() { Dispose(); }

// Bindings are held by pointer, so the returned reference and the contracts' targets stay valid as
// the list grows.
detail::Binding& Container::AddBinding(const std::type_info& impl, void (*create)(Container&, detail::Binding&), bool lifecycle) {
    auto binding = std::make_unique<detail::Binding>();
    binding->Impl = &impl;
    binding->Create = create;
    binding->HasLifecycle = lifecycle;
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

// Instances travel as untyped pointers, so each contract carries the cast that turns its binding's
// instance into the contract type.
void Container::AddContract(const std::type_info& contract, detail::Binding& binding, Upcaster cast) {
    _contracts[std::type_index(contract)].push_back({&binding, cast});
}

void* Container::ResolveRaw(const std::type_info& type) {
    // The nearest container with a binding wins: one binding here hides two in the parent, and
    // only bindings in the same container can be ambiguous.
    for (Container* container = this; container; container = container->_parent) {
        const auto found = container->_contracts.find(std::type_index(type));
        if (found == container->_contracts.end() || found->second.empty()) continue;
        if (found->second.size() > 1) {
            Fail<BindingError>(
                fmt::format("Ambiguous binding for {0}: {1} bindings, resolve them with ResolveAll", TypeName(type), found->second.size()));
        }
        const Contract& contract = found->second.front();
        // The container that holds the binding creates the instance, so Create is handed that one
        // and not the child that was asked.
        return contract.Cast(container->InstanceOf(*contract.Target));
    }
    std::string message = fmt::format("Missing binding for {0}", TypeName(type));
    if (!_building.empty()) message += fmt::format(" (required by {0})", TypeName(*_building.back()));
    Fail<MissingBindingError>(message);
}

std::vector<void*> Container::ResolveAllRaw(const std::type_info& type) {
    // This container's instances come first, then the parent's. No binding at all gives an empty
    // list, not an error.
    std::vector<void*> result;
    const auto found = _contracts.find(std::type_index(type));
    if (found != _contracts.end()) {
        // Copied: creating one instance may add bindings.
        const std::vector<Contract> contracts = found->second;
        for (const Contract& contract : contracts) result.push_back(contract.Cast(InstanceOf(*contract.Target)));
    }
    if (_parent) {
        std::vector<void*> inherited = _parent->ResolveAllRaw(type);
        result.insert(result.end(), inherited.begin(), inherited.end());
    }
    return result;
}

void* Container::InstanceOf(detail::Binding& binding) {
    if (binding.Instance) return binding.Instance;
    // Still set here means that creating this binding led back to it, as when A needs B and B
    // needs A.
    if (binding.Creating) {
        std::string chain;
        for (const std::type_info* type : _building) chain += TypeName(*type) + " -> ";
        Fail<BindingError>(fmt::format("Circular dependency: {0}{1}", chain, TypeName(*binding.Impl)));
    }
    binding.Creating = true;
    // Cleared by a destructor so that it also resets when Create throws; otherwise the next
    // resolve would report a cycle that is not there.
    struct CreatingFlag {
        detail::Binding& Target;
        ~CreatingFlag() { Target.Creating = false; }
    } flag{binding};
    binding.Create(*this, binding);
    return binding.Instance;
}

void Container::Start() {
    if (_phase != Phase::Idle) {
        Log::Warning("Container started twice; the second start is ignored");
        return;
    }
    _phase = Phase::Starting;
    // Indexed loops: creating or initialising a service may add bindings or services.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        detail::Binding& binding = *_bindings[i];
        // Services with a lifecycle are created even when nobody has resolved them, or their
        // callbacks would never run. Those already created as a dependency of an earlier one are
        // passed over.
        if ((binding.NonLazy || binding.HasLifecycle) && !binding.Instance) InstanceOf(binding);
    }
    // Runs only after the loop above, so Initialize can count on the up-front services existing.
    for (std::size_t i = 0; i < _initializables.size(); ++i) _initializables[i]->Initialize();
    _phase = Phase::Started;
}

// Services created during a pass join from the next one; the size check keeps a Dispose()
// inside a callback from leaving the loop on freed entries.
void Container::Tick() {
    for (std::size_t i = 0, n = _tickables.size(); i < n && i < _tickables.size(); ++i) _tickables[i]->Tick();
}

void Container::FixedTick() {
    for (std::size_t i = 0, n = _fixedTickables.size(); i < n && i < _fixedTickables.size(); ++i) _fixedTickables[i]->FixedTick();
}

void Container::LateTick() {
    for (std::size_t i = 0, n = _lateTickables.size(); i < n && i < _lateTickables.size(); ++i) _lateTickables[i]->LateTick();
}

void Container::Dispose() {
    // One failing service must not keep the others from being released.
    while (!_disposables.empty()) {
        IDisposable* disposable = _disposables.back();
        // Taken off the list before the call, so a service that throws or calls back into Dispose
        // is not disposed twice.
        _disposables.pop_back();
        try {
            disposable->Dispose();
        } catch (const std::exception& error) {
            Log::Error("Dispose of {0} failed: {1}", TypeName(typeid(*disposable)), error.what());
        }
    }
    // The callback lists are emptied before the owned services go, so no entry is left pointing at
    // a freed one. Owned services are then released last to first.
    _initializables.clear();
    _tickables.clear();
    _fixedTickables.clear();
    _lateTickables.clear();
    while (!_owned.empty()) _owned.pop_back();
    // A binding with a Create function forgets its instance and can make a new one; one without
    // keeps its instance, since nothing could make it again.
    for (auto& binding : _bindings) {
        if (binding->Create) binding->Instance = nullptr;
    }
    // Back to idle, so Start is accepted again.
    _phase = Phase::Idle;
}

}  // namespace Engine
