#pragma once
#include "Infrastructure/Factories/FactoryInstallers.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <memory>
#include <vector>

namespace TestSupport {

// What the application-wide container holds in tests: the object factory.
inline std::vector<std::unique_ptr<Infrastructure::IInstaller>> FactoryOnlyProjectInstallers() {
    std::vector<std::unique_ptr<Infrastructure::IInstaller>> list;
    list.push_back(std::make_unique<Infrastructure::DIFactoryInstaller>());
    return list;
}

}  // namespace TestSupport
