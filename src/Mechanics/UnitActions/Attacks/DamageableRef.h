#pragma once
#include "Engine/Scene/Object.h"
#include "Mechanics/GridObjects/IDamageable.h"

#include <memory>

namespace Mechanics {

// A weak handle to something attacks can hit: none once its scene object is destroyed, so a
// target list can be held across the waits of an attack.
class DamageableRef {
public:
    DamageableRef() = default;
    template <class T>
    explicit DamageableRef(T& target) : _target(&target), _life(static_cast<const Engine::Object&>(target).Token()) {}

    IDamageable* Get() const { return _life && !_life->Destroyed ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    IDamageable* operator->() const { return Get(); }

private:
    IDamageable* _target = nullptr;
    std::shared_ptr<Engine::LifeToken> _life;
};

}  // namespace Mechanics
