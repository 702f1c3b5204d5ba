#pragma once
#include "Infrastructure/Injection/IInstaller.h"

namespace Infrastructure {

// The end-condition handler (the class name's spelling is kept as it is known).
class GameEndConditonsInstaller final : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Infrastructure
