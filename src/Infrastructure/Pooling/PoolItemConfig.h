#pragma once
#include "Engine/Scene/Prefab.h"

namespace Infrastructure {

// One template a pool prepares copies of in advance.
struct PoolItemConfig {
    Engine::Prefab Prefab;
    int PreloadAmount = 10;
};

}  // namespace Infrastructure
