#pragma once
#include <map>
#include <utility>

namespace Infrastructure {

// Caps of one family of actions. A type without an entry gets one on first touch, unlimited,
// so it is never reached.
template <class T>
class ILimitTracker {
public:
    virtual ~ILimitTracker() = default;
    // Replaces the caps.
    virtual void SetLimits(const std::map<T, int>& limits) = 0;
    virtual void AccountUse(T type, int amount) = 0;
    virtual void DecreaseUsed(T type, int amount) = 0;
    // (used, limit)
    virtual std::pair<int, int> GetAccount(T type) = 0;
    virtual bool IsLimitReached(T type) = 0;
};

}  // namespace Infrastructure
