#pragma once
#include "Engine/Tweens/TweenCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Runs every live top-level tween once per frame, from the frame's tween stage. A tween first
// advances on the tween update of a frame after the one that created it, so nothing (a delayed
// call of 0 s included) ever runs inside the call that made it. Callbacks may create, kill or
// complete any tween, themselves included.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    // Kill every tween (complete: jump each to its end first). Returns how many were killed.
    int KillAll(bool complete = false);
    // Kill the top-level tweens whose target is this one (a sequence by its own target).
    int KillTarget(const void* target, bool complete = false);
    template <class T>
    int KillTarget(const T* target, bool complete = false) {
        return KillTarget(detail::TargetKey(target), complete);
    }
    template <class T>
    requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>) int KillTarget(const T& target, bool complete = false) {
        return KillTarget(detail::TargetKey(&target), complete);
    }
    int KillById(std::string_view id, bool complete = false);

    // Live top-level tweens (sequences count once).
    std::size_t ActiveCount() const;

    // Takes a new tween into the running set (the factories in Tweens.h call this).
    void Add(const std::shared_ptr<detail::TweenCore>& tween);
    // Seeds for tweens with a random element (shakes), so a run is repeatable.
    std::uint32_t NextSeed();

private:
    long long FrameNow() const;
    template <class Match>
    int KillMatching(Match match, bool complete);
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> _active;
    std::vector<std::shared_ptr<detail::TweenCore>> _added;  // joins _active at the next update
    std::vector<std::shared_ptr<detail::TweenCore>> _released;
    bool _updating = false;
    long long _ownFrame = 0;  // frame count when no runtime is current
    std::uint32_t _seed = 0x2545F491u;
};

}  // namespace Engine
