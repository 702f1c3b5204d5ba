#pragma once
#include "Engine/Scene/Object.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Mechanics/FieldResizing/ResizableBase.h"

#include <vector>

namespace Mechanics {

// Binds every listed resizer as one more IResizable, so ResolveAll<IResizable>() gives them in list order.
class ResizableInstaller final : public Infrastructure::IInstaller {
public:
    explicit ResizableInstaller(std::vector<Engine::Ref<ResizableBase>> resizables) : _resizables(std::move(resizables)) {}
    void InstallBindings(Engine::Container& container) override;

private:
    std::vector<Engine::Ref<ResizableBase>> _resizables;
};

}  // namespace Mechanics
