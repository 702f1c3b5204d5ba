/*
 * Runs the tweens that no sequence owns: each Update steps them, then drops the dead ones. A new
 * tween waits in _added until the next Update moves it to _active, so callbacks can start tweens
 * while _active is being walked. Killing leaves both lists as they are; Compact takes dead tweens
 * out after the walk and only then releases their stored functions.
 */
#include "Engine/Tweens/TweenManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace Engine {
namespace {
// Clears the flag on every way out of the block, so an exception cannot leave later updates
// refused.
struct UpdatingScope {
    explicit UpdatingScope(bool& flag) : Flag(flag) { Flag = true; }
    ~UpdatingScope() { Flag = false; }
    bool& Flag;
};

// A tween put into a sequence after it was added is still listed here; skipping it keeps it from
// being advanced twice.
bool Runs(const detail::TweenCore& t) { return !t.Dead() && !t.Nested(); }

// KillNow runs OnKill, which may throw as well. That second error is logged and swallowed so the
// remaining tweens still get their update.
void KillAfterError(detail::TweenCore& tween, const char* what) {
    Log::Error("A tween failed and was killed: {0}", what);
    try {
        tween.KillNow();
    } catch (const std::exception& e) {
        Log::Error("A tween failed while being killed: {0}", e.what());
    } catch (...) {
        Log::Error("A tween failed while being killed: unknown error");
    }
}
}  // namespace

// Both lists are emptied before the first Abandon, so code that runs as stored functions are
// released finds no half-torn-down tweens in them.
TweenManager::~TweenManager() {
    auto all = std::move(_active);
    all.insert(all.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
    _active.clear();
    _added.clear();
    for (auto& tween : all) tween->Abandon();
}

long long TweenManager::FrameNow() const { return Runtime::HasCurrent() ? Runtime::Current().GetTime().FrameCount() : _ownFrame; }

void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& tween) {
    if (!tween) return;
    tween->SetCreatedFrame(FrameNow());
    _added.push_back(tween);
}

std::uint32_t TweenManager::NextSeed() {
    // Unsigned arithmetic wraps modulo 2^32, which this linear congruential step relies on. The
    // same order of calls gives the same seeds.
    _seed = _seed * 1664525u + 1013904223u;
    return _seed;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (_updating) {
        Log::Warning("TweenManager::Update called from inside a tween update; ignored");
        return;
    }
    // Without a runtime each accepted update counts as one frame. It is counted before FrameNow is
    // read: a tween added at frame 0 sees frame 1 here and advances.
    if (!Runtime::HasCurrent()) ++_ownFrame;
    const long long frame = FrameNow();
    {
        UpdatingScope scope(_updating);
        if (!_added.empty()) {
            _active.insert(_active.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
            _added.clear();
        }
        // New tweens go to _added meanwhile, so this list and its pointers stay put.
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            detail::TweenCore& tween = *_active[i];
            if (!Runs(tween)) continue;
            try {
                // The link is tested before the playing state and the creation frame, so a paused
                // or brand-new tween whose owner is gone is killed too.
                if (tween.LinkDead())
                    tween.KillNow();
                else if (tween.Playing() && tween.CreatedFrame() < frame)
                    tween.Advance(tween.Unscaled() ? unscaledDelta : scaledDelta);
            } catch (const std::exception& e) {
                KillAfterError(tween, e.what());
            } catch (...) {
                KillAfterError(tween, "unknown error");
            }
        }
    }
    Compact();
}

void TweenManager::Compact() {
    // Dead tweens leave the list; sequence children are run by their sequence. In place, in
    // order, without allocating.
    std::size_t kept = 0;
    // For live A, dead B, live C: A stays, B moves to _released, C moves to slot 1, and the tail
    // from index 2 is erased. A nested tween that is still alive is dropped without a release,
    // since its sequence goes on using it.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        auto& tween = _active[i];
        if (Runs(*tween)) {
            if (kept != i) _active[kept] = std::move(tween);
            ++kept;
        } else if (tween->Dead()) {
            _released.push_back(std::move(tween));
        }
    }
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(kept), _active.end());
    // Freed last: captured handles and functions may run code that touches the lists.
    for (auto& tween : _released) tween->ReleaseResources();
    _released.clear();
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    // Only the tweens that exist now; a kill's callbacks may add more to _added.
    const std::size_t activeCount = _active.size();
    const std::size_t addedCount = _added.size();
    int killed = 0;
    auto visit = [&](std::vector<std::shared_ptr<detail::TweenCore>>& list, std::size_t i) {
        if (i >= list.size()) return;
        // A copy, not a reference: a callback run by Kill may add a tween and make the vector
        // reallocate.
        std::shared_ptr<detail::TweenCore> tween = list[i];
        if (!tween || !Runs(*tween) || !match(*tween)) return;
        tween->Kill(complete);
        ++killed;
    };
    for (std::size_t i = 0; i < activeCount; ++i) visit(_active, i);
    for (std::size_t i = 0; i < addedCount; ++i) visit(_added, i);
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Null is the target of every tween that was never given one, so it must not count as a match.
    if (!target) return 0;
    return KillMatching([target](const detail::TweenCore& t) { return t.Target() == target; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return KillMatching([id](const detail::TweenCore& t) { return t.Id() == id; }, complete);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    // Tweens killed since the last Compact are still listed, so the list sizes would count too
    // many.
    for (auto& t : _active) n += Runs(*t) ? 1 : 0;
    for (auto& t : _added) n += Runs(*t) ? 1 : 0;
    return n;
}

}  // namespace Engine
