#include "Engine/Tasks/Task.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace Engine {
namespace detail {
namespace {

std::unordered_set<void*>& LiveFrames() {
    static std::unordered_set<void*> frames;
    return frames;
}

std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void RegisterFrame(std::coroutine_handle<> h) { LiveFrames().insert(h.address()); }
void UnregisterFrame(std::coroutine_handle<> h) { LiveFrames().erase(h.address()); }

TaskStateBase::~TaskStateBase() { ReportIfUnobserved(); }

void TaskStateBase::RemoveWaiter(std::coroutine_handle<> h) {
    auto it = std::find(_waiters.begin(), _waiters.end(), h);
    if (it != _waiters.end()) _waiters.erase(it);
}

void TaskStateBase::FinishAndResume() {
    _done = true;
    if (_error && _waiters.empty() && _forgotten) ReportIfUnobserved();
    // Pop one at a time: a resumed waiter may destroy another waiter, which then unlists itself.
    while (!_waiters.empty()) {
        auto h = _waiters.front();
        _waiters.erase(_waiters.begin());
        h.resume();
    }
}

void TaskStateBase::Abandon() {
    while (!_waiters.empty()) {
        auto h = _waiters.front();
        _waiters.erase(_waiters.begin());
        h.destroy();
    }
}

void TaskStateBase::Forget() {
    _forgotten = true;
    if (_done && _error) ReportIfUnobserved();
}

void TaskStateBase::ReportIfUnobserved() {
    if (!_error || _observed || _reported) return;
    _reported = true;
    try {
        std::rethrow_exception(_error);
    } catch (const OperationCanceledError&) {
        return;  // a cancelled task that nobody awaits is not an error
    } catch (...) {
    }
    Log::Error("Unhandled error in a task: {0}", Describe(_error));
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (auto& t : tasks) co_await t;
}

void DestroyAllSuspendedTasks() {
    auto& frames = detail::LiveFrames();
    while (!frames.empty()) {
        void* address = *frames.begin();
        frames.erase(frames.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

std::size_t LiveTaskFrameCount() { return detail::LiveFrames().size(); }

}  // namespace Engine
