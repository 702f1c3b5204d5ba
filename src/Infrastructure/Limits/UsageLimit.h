#pragma once
#include <utility>

namespace Infrastructure {

// One capped action: how often it was used against its cap. A cap of Unlimited never counts
// uses and is never reached.
class UsageLimit {
public:
    static constexpr int Unlimited = 999;

    UsageLimit(int limit, int initialUsed) : _used(initialUsed), _limit(limit) {}

    int Used() const { return _used; }
    void SetUsed(int used) { _used = used; }
    int Limit() const { return _limit; }

    // Used rises by amount, up to the cap.
    void AccountUse(int amount);
    // Used falls by amount, down to 0.
    void DecreaseUsed(int amount);
    // (used, limit)
    std::pair<int, int> GetAccount() const { return {_used, _limit}; }
    bool IsLimitReached() const { return _limit != Unlimited && _used >= _limit; }

private:
    int _used;
    int _limit;
};

}  // namespace Infrastructure
