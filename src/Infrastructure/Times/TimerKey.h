#pragma once
#include "Engine/Data/EnumTable.h"

#include <cstdint>

namespace Infrastructure {

// Persisted real-time timers. The member's name is part of the storage key: never rename one.
enum class TimerKey : std::int32_t {
    HeartRecovery = 0,
};

// Member names in member order.
const Engine::EnumTable<TimerKey>& TimerKeyNames();

}  // namespace Infrastructure
