#pragma once
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

#include <string>
#include <vector>

namespace Toolkit {

// A named set of components a designer groups on one object (for showing or locking in an editor).
struct ComponentGroup {
    std::string Name = "Default";
    std::vector<Engine::Ref<Engine::Component>> Components;
    bool IsVisible = true;
    bool IsEditable = false;
};

class ComponentGrouper : public Engine::Component {
public:
    std::vector<ComponentGroup> Groups;

    // The first group that lists the component; nullptr when none does.
    ComponentGroup* FindGroup(const Engine::Component* component);
};

}  // namespace Toolkit
