/*
 * Runs the installers, starts the container and only then hooks it to the frame loop. Destruction
 * goes the other way: ticking stops before the container is disposed, and the previous context
 * becomes current again.
 */
#include "Infrastructure/Injection/ProjectContext.h"

namespace Infrastructure {
namespace {
ProjectContext*& Slot() {
    static ProjectContext* current = nullptr;
    return current;
}
}  // namespace

ProjectContext::ProjectContext(std::vector<std::unique_ptr<IInstaller>> installers)
    : _installers(std::move(installers)), _previous(Slot()) {
    // Published first, so installers can already reach this context through Instance.
    Slot() = this;
    for (auto& installer : _installers) installer->InstallBindings(_container);
    _container.Start();
    _ticker.Attach(_container);
}

ProjectContext::~ProjectContext() {
    _ticker.Detach();
    _container.Dispose();
    Slot() = _previous;
}

ProjectContext* ProjectContext::Instance() { return Slot(); }

}  // namespace Infrastructure
