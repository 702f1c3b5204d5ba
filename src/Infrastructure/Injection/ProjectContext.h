#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/ContainerTicker.h"
#include "Infrastructure/Injection/IInstaller.h"

#include <memory>
#include <vector>

namespace Infrastructure {

// The application-wide container: lives for the whole run, across scenes. The application owns
// one; scene contexts resolve what they lack through it.
class ProjectContext {
public:
    explicit ProjectContext(std::vector<std::unique_ptr<IInstaller>> installers);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Engine::Container& GetContainer() { return _container; }
    // The running one, or nullptr.
    static ProjectContext* Instance();

private:
    Engine::Container _container;
    std::vector<std::unique_ptr<IInstaller>> _installers;
    ContainerTicker _ticker;
    ProjectContext* _previous;
};

}  // namespace Infrastructure
