#pragma once
#include "Engine/Tweens/Tween.h"
#include "Engine/Tweens/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {

// A timeline of child tweens and callbacks. Children start (and read their start values) when
// the playhead first reaches them; callbacks fire when it passes them, in time order.
class SequenceCore final : public TweenCore {
public:
    double LoopDuration() const override;
    void GoTo(double time, bool notify) override;
    void Rewind() override;
    void ReleaseResources() override;

    // Building (only before the sequence starts).
    void Insert(double at, const std::shared_ptr<TweenCore>& child, bool join);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    double End() const { return _end; }
    double LastStart() const { return _lastStart; }

protected:
    void KillChildren() override;

private:
    struct Item {
        double Start = 0;
        double Length = 0;
        std::shared_ptr<TweenCore> Child;  // or a callback
        std::function<void()> Callback;
    };

    bool CanEdit(const char* operation) const;
    void Prepare();
    // Walks the local time (no delay) from one point to another, loop by loop.
    bool Walk(double from, double to, bool notify);
    // One stretch inside a loop, in played positions; false when a callback stopped the sequence.
    bool Segment(double from, double to, bool inclusive, bool notify);
    bool Pass(double from, double to, bool inclusive, bool notify);
    void RewindChildren();
    void FastForward();

    std::vector<Item> _items;
    double _end = 0;
    double _lastStart = 0;
    bool _fresh = true;  // at the start of a loop whose start point was not played yet
};

}  // namespace detail

// A handle to a sequence: a timeline built with the calls below before it starts.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // Adds at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds at the start time of the last thing added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by the given time.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    detail::SequenceCore* Core() const;
};

}  // namespace Engine
