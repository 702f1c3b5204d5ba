/*
 * Keeps booster counts in the save data, falling back to the configured default while no key
 * exists. Spend and Add both read through Get, compute in 64 bits, and write through Save, which
 * announces the change. Listeners of OnUpdateKey can therefore call Get and see the new count.
 */
#include "Infrastructure/Boosters/StorageBooster.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Saving/SaveService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Infrastructure {
namespace {

// Limits a 64-bit result to 0 up to the largest int: 2147483647 + 1 stays at 2147483647, and -1
// becomes 0.
int Saturated(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max())); }

}  // namespace

int StorageBooster::Get(BoosterType key) const {
    const std::string name = SaveKeys::BoosterCount(key);
    if (!SaveService::HasKey(name)) return _config.GetByType(key).defaultCount;
    // A stored value that is not a whole number (another type under the key) cannot be a stock.
    constexpr int NotANumber = std::numeric_limits<int>::min();
    const int stored = SaveService::LoadInt(name, NotANumber);
    // This test must come before the one for negatives, because the marker is itself negative and
    // would be read as a stock of 0.
    if (stored == NotANumber) {
        const int fallback = _config.GetByType(key).defaultCount;
        Engine::Log::Warning("[StorageBooster] The stock of {0} is not a number; taken as {1}", name, fallback);
        return fallback;
    }
    if (stored < 0) {
        Engine::Log::Warning("[StorageBooster] The stock of {0} is negative ({1}); taken as 0", name, stored);
        return 0;
    }
    return stored;
}

bool StorageBooster::HasCanSpend(BoosterType key, int count) const { return std::int64_t{Get(key)} - count >= 0; }

void StorageBooster::Spend(BoosterType key, int count) {
    const std::int64_t left = std::int64_t{Get(key)} - count;
    // Asking for 3 with 2 left gives -1: the warning is logged and 0 is saved. Callers that must
    // not overspend ask HasCanSpend first.
    if (left < 0)
        Engine::Log::Warning("[StorageBooster] Spending {0} {1} with only {2} left; the stock stays at 0", count,
                             SaveKeys::BoosterCount(key), Get(key));
    Save(Saturated(left), key);
}

void StorageBooster::Add(BoosterType key, int count) {
    // The first addition builds on the default: a default of 3 plus 2 stores 5. OnUpdateKey is
    // raised inside Save, before OnAdd and OnAddKey.
    Save(Saturated(std::int64_t{Get(key)} + count), key);
    OnAdd.Raise();
    OnAddKey.Raise(key);
}

void StorageBooster::Save(int count, BoosterType key) {
    SaveService::SaveInt(SaveKeys::BoosterCount(key), count);
    OnUpdateKey.Raise(key);
}

bool StorageBooster::CheckFirstKey(BoosterType key) const { return SaveService::HasKey(SaveKeys::BoosterCount(key)); }

}  // namespace Infrastructure
