/*
 * Changes the count in memory first, then passes through UpdateCount, which tells subscribers
 * before it writes the save value. Loading sets the count without raising an event.
 */
#include "Infrastructure/Collectors/CollectorCurrency.h"

#include "Infrastructure/Saving/SaveService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Infrastructure {
namespace {

constexpr std::int64_t MaxCount = std::numeric_limits<int>::max();
constexpr std::int64_t MinCount = std::numeric_limits<int>::min();

int Saturated(std::int64_t value) { return static_cast<int>(std::clamp(value, MinCount, MaxCount)); }

}  // namespace

void CollectorCurrency::Load() {
    if (IsSave()) _currentCount = SaveService::LoadInt(SaveKey(), DefaultCount());
}

void CollectorCurrency::Add(int count) {
    if (count < 1 || !CanAdd()) return;

    // Sums are taken in 64 bits, and the largest 32-bit value acts as a bound of its own, so a
    // big reward can never wrap a counter negative.
    const std::int64_t current = _currentCount;
    const std::int64_t bound = IsLimited() ? Limit() : MaxCount;
    // Only the free room is added: with no limit and a count of 2147483640, adding 100 adds 7, and
    // OnAddCount reports 7.
    const std::int64_t added = std::min<std::int64_t>(count, bound - current);
    if (added < 1) return;  // already full
    _currentCount = static_cast<int>(current + added);

    OnAddCount.Raise(static_cast<int>(added));
    UpdateCount();
    OnAdd.Raise();
    AddHook();
}

void CollectorCurrency::Spend(int count) {
    if (count <= 0) return;
    // Spending more than is held stops at 0, so 3 minus 5 gives 0. A caller that must refuse such
    // a purchase asks HasCanSpend first.
    _currentCount = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{_currentCount} - count));
    SpendHook();
    OnSpend.Raise();
    UpdateCount();
}

void CollectorCurrency::Set(int count) {
    int value = std::max(0, count);
    if (IsLimited()) value = std::min(value, Limit());
    _currentCount = value;
    UpdateCount();
}

bool CollectorCurrency::HasCanSpend(int count) const { return std::int64_t{_currentCount} - count >= 0; }

// Marks the point CollectByLevelCount measures from; it announces the count but does not store it.
void CollectorCurrency::SetStartCount() {
    _startCount = _currentCount;
    OnUpdateCount.Raise(_startCount);
}

// Negative when more was spent than gained: a start of 10 and a count of 4 give -6.
int CollectorCurrency::CollectByLevelCount() const { return Saturated(std::int64_t{_currentCount} - _startCount); }

void CollectorCurrency::UpdateCount() {
    OnUpdateCount.Raise(_currentCount);
    if (IsSave()) SaveService::SaveInt(SaveKey(), _currentCount);
}

}  // namespace Infrastructure
