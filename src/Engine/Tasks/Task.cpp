#include "Engine/Tasks/Task.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine {
namespace detail {
namespace {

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

TaskStateBase::~TaskStateBase() { ReportIfUnobserved(); }

void TaskStateBase::RemoveWaiter(std::coroutine_handle<> h) {
    auto it = std::find_if(_waiters.begin(), _waiters.end(), [&](const Waiter& w) { return w.Handle == h; });
    if (it != _waiters.end()) _waiters.erase(it);
}

bool TaskStateBase::PopWaiter(Waiter& out) {
    // One at a time: a resumed waiter may destroy another waiter, which then unlists itself.
    while (!_waiters.empty()) {
        out = _waiters.front();
        _waiters.erase(_waiters.begin());
        if (out.Promise && out.Promise->StopRequested) {
            out.Handle.destroy();  // stopped while it waited: it never runs again
            continue;
        }
        return true;
    }
    return false;
}

void TaskStateBase::FinishAndResume() {
    _done = true;
    if (_error && _waiters.empty() && _forgotten) ReportIfUnobserved();
    Waiter w;
    while (PopWaiter(w)) ResumeFrame(w.Handle);
}

bool TaskStateBase::CompleteFrame() {
    Frame = {};
    FramePromise = nullptr;
    _done = true;
    if (_error && _waiters.empty() && _forgotten) ReportIfUnobserved();
    return _waiters.empty();
}

std::coroutine_handle<> TaskStateBase::Handover(std::coroutine_handle<> finished) noexcept {
    // The finished frame's promise keeps this state alive throughout.
    Waiter w;
    while (PopWaiter(w)) {
        if (_waiters.empty()) {
            _finished = finished;
            return ContinueWith(w.Handle);
        }
        ResumeFrame(w.Handle);
    }
    // Everyone who waited went away meanwhile.
    return EndAtWait(finished);
}

void TaskStateBase::ReleaseFinishedFrame() {
    if (auto h = std::exchange(_finished, {})) h.destroy();
}

void TaskStateBase::Abandon() {
    while (!_waiters.empty()) {
        auto h = _waiters.front().Handle;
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

}  // namespace Engine
