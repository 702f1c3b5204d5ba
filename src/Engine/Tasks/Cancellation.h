/*
 * Passes a cancel request from a source to its tokens through one shared bool: token copies point
 * at the same flag, so Cancel() shows in them at their next check.
 */
#pragma once
#include "Engine/Tasks/Task.h"

#include <memory>

namespace Engine {

// Cooperative cancellation: waits given a token end with OperationCanceledError once it is cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    // A default token has no flag and so never reports cancellation.
    bool IsCancellationRequested() const { return _flag && *_flag; }
    bool CanBeCancelled() const { return _flag != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledError();
    }
    static CancellationToken None() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<bool> _flag;
};

class CancellationSource {
public:
    CancellationSource() : _flag(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(_flag); }
    // Nothing here sets the flag back, so a source serves for one cancellation.
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }

private:
    std::shared_ptr<bool> _flag;
};

}  // namespace Engine
