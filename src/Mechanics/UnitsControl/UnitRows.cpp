#include "Mechanics/UnitsControl/UnitRows.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <memory>

namespace Mechanics {

namespace {

struct JoinState {
    Engine::TaskCompletionSource<> Done;
    std::size_t Left = 0;
};

Engine::Task<> Watch(Engine::Task<> task, std::shared_ptr<JoinState> join) {
    try {
        co_await task;
    } catch (...) {
        if (!join->Done.TrySetException(std::current_exception())) {
            try {
                throw;
            } catch (const std::exception& e) {
                Engine::Log::Error("{0}", e.what());
            } catch (...) {
                Engine::Log::Error("Unknown error in a unit step");
            }
        }
        // Left is not lowered after an error: with three tasks and one failure it stops at 1, so
        // success is not signalled.
        co_return;
    }
    if (--join->Left == 0) join->Done.TrySetResult();
}

}  // namespace

Engine::Task<> WhenAllOrFirstError(std::vector<Engine::Task<>> tasks) {
    auto join = std::make_shared<JoinState>();
    join->Left = tasks.size();
    if (join->Left == 0) co_return;
    // Keep the task object: the join must not finish early if it is the last one holding it.
    Engine::Task<> done = join->Done.GetTask();
    // The watchers report into the join, which this frame awaits.
    std::vector<Engine::Task<>> watchers;
    watchers.reserve(tasks.size());
    for (Engine::Task<>& task : tasks) watchers.push_back(Watch(std::move(task), join));
    co_await done;
}

}  // namespace Mechanics
