/*
 * Plays child tweens and callbacks placed on a shared timeline, forwards or backwards. The
 * Sequence builder calls pass on to a SequenceCore, which accepts edits until it starts. GoTo then
 * drives playback: it handles delay and start, Walk cuts the move into loops, Segment cuts each
 * loop at item starts and ends, and Pass moves the items it touches. User callbacks run in the
 * middle of this and may kill or move the sequence, so each layer returns false to unwind at once.
 * _fresh records that items at time 0 have yet to play in this run.
 */
#include "Engine/Tweens/Sequence.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace detail {
namespace {
// Refuses NaN, infinite and negative times; zero is fine. Prepare depends on this, because a NaN
// start would break the sort order.
bool ValidTime(double& seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return true;
    Log::Warning("Sequence {0} ignored: {1} is not a valid time", what, seconds);
    return false;
}
}  // namespace

// _end covers trailing intervals, which have no item. The items are checked too, because Prepare
// may find a child longer than when it was added: a start of 1 with a length grown from 2 to 4
// moves the end from 3 to 5.
double SequenceCore::LoopDuration() const {
    double end = _end;
    for (const Item& item : _items) end = std::max(end, item.Start + item.Length);
    return end;
}

// Once started, Pass holds references into _items while user callbacks run, so growing the list
// then would leave them dangling.
bool SequenceCore::CanEdit(const char* operation) const {
    if (_started || _dead) {
        Log::Warning("Sequence {0} ignored: the sequence has already started or ended", operation);
        return false;
    }
    return true;
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child, bool join) {
    const char* operation = join ? "Join" : "Insert";
    if (!CanEdit(operation) || !ValidTime(at, operation)) return;
    if (!child || child->Dead()) {
        Log::Warning("Sequence {0} ignored: the tween is empty or dead", operation);
        return;
    }
    if (child->Nested() || child->Started()) {
        Log::Warning("Sequence {0} ignored: the tween already runs on its own or in a sequence", operation);
        return;
    }
    // Walks from this sequence up through its parents, which catches inserting a sequence into
    // itself or into one nested inside it. Such a cycle would make the calls from parent to child
    // endless.
    for (const TweenCore* up = this; up; up = up->_parent) {
        if (up == child.get()) {
            Log::Warning("Sequence {0} ignored: a sequence cannot contain itself", operation);
            return;
        }
    }
    // Must come before TotalDuration is read below, since the timeline needs a finite length.
    if (child->_loops < 0) {
        Log::Warning("Sequence {0}: an endless tween inside a sequence plays one loop", operation);
        child->_loops = 1;
    }
    child->_parent = this;
    Item item;
    item.Start = at;
    item.Length = child->TotalDuration();
    item.Child = child;
    _items.push_back(std::move(item));
    // A following Join starts here. After appending A (2 seconds) and B (1 second), a joined C
    // starts at 2 with B; if C lasts 3 seconds, the end moves to 5.
    _lastStart = at;
    _end = std::max(_end, at + _items.back().Length);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanEdit("InsertCallback") || !ValidTime(at, "InsertCallback")) return;
    Item item;
    item.Start = at;
    item.Callback = std::move(callback);
    _items.push_back(std::move(item));
    // Callbacks count as the last item too, so a Join after one starts at the callback's time.
    _lastStart = at;
    // A callback past the end extends the timeline, and the next Append starts from there.
    _end = std::max(_end, at);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval") || !ValidTime(seconds, "AppendInterval")) return;
    // A Join after an interval starts where the interval starts: with the end at 3 and 2 seconds
    // added, it starts at 3 and the end becomes 5.
    _lastStart = _end;
    _end += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit("PrependInterval") || !ValidTime(seconds, "PrependInterval")) return;
    for (Item& item : _items) item.Start += seconds;
    _end += seconds;
    // The interval now opens the timeline, so a Join right after it starts at 0.
    _lastStart = 0;
}

void SequenceCore::Prepare() {
    // Children's settings may have changed since they were added.
    for (Item& item : _items)
        if (item.Child) item.Length = item.Child->TotalDuration();
    // Pass stops at the first item that starts too late, which needs this order. A stable sort
    // keeps items with equal starts in the order they were added.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; });
}

void SequenceCore::GoTo(double time, bool notify) {
    if (_dead) return;
    time = std::clamp(time, 0.0, TotalDuration());
    // Taken before any callback runs, so that Interrupted can tell afterwards whether this call
    // may go on.
    const unsigned epoch = _epoch;
    if (!_started) {
        // Still inside the delay: the time is kept but the sequence does not count as started, so
        // it can still be edited.
        if (time + Tolerance < _delay) {
            _time = time;
            return;
        }
        if (LinkDead()) {
            KillNow();
            return;
        }
        _started = true;
        _time = _delay;  // the walk starts at the beginning of the timeline
        CheckEndless();
        Prepare();
        if (notify && _onStart) {
            _onStart();
            if (Interrupted(epoch)) return;
        }
    }
    // Checked on every call, and again after _onStart, which may have ended the life of the linked
    // object.
    if (LinkDead()) {
        KillNow();
        return;
    }
    // Read again because Prepare may have changed the children's lengths since the clamp above.
    const double total = TotalDuration();
    time = std::min(time, total);
    // _time includes the delay while positions on the timeline do not: with a delay of 1, time 3
    // is position 2.
    const double from = std::max(0.0, _time - _delay);
    const double to = std::max(0.0, time - _delay);
    // Stored before the walk, so callbacks see the new time and a jump made by one of them is not
    // overwritten afterwards.
    _time = time;
    if (!Walk(from, to, notify)) return;
    if (notify && _onUpdate) {
        _onUpdate();
        if (Interrupted(epoch)) return;
    }
    if (time >= total) {
        if (notify && !_complete) ReachEnd();
    } else {
        // Moving back before the end lets ReachEnd run again the next time.
        _complete = false;
    }
}

bool SequenceCore::Walk(double from, double to, bool notify) {
    const double d = LoopDuration();
    if (d <= 0) {
        // Only callbacks at 0 (or nothing): they fire once.
        if (_fresh && to >= from) {
            // Cleared before the callbacks run, so one that moves the sequence does not set them
            // off again.
            _fresh = false;
            return Segment(0, 0, true, notify);
        }
        return true;
    }
    const bool yoyo = _loopType == LoopType::Yoyo;
    const LoopPoint a = Split(from);
    const LoopPoint b = Split(to);
    if (to >= from) {
        for (long long loop = a.Loop; loop <= b.Loop; ++loop) {
            const double start = loop == a.Loop ? a.Position : 0.0;
            const double end = loop == b.Loop ? b.Position : d;
            if (loop > a.Loop && !yoyo) {
                // A restarting loop begins from the children's start values. This also sets
                // _fresh, so items at 0 play again.
                RewindChildren();
                if (_dead) return false;
            }
            // Odd yoyo loops run mirrored: in a loop of 2 seconds, 0.5 to 2 becomes 1.5 down to 0.
            const bool ok =
                (yoyo && (loop & 1)) ? Segment(d - start, d - end, false, notify) : Segment(start, end, _fresh && start == 0.0, notify);
            if (!ok) return false;
            _fresh = false;
        }
    } else {
        for (long long loop = a.Loop; loop >= b.Loop; --loop) {
            const double start = loop == a.Loop ? a.Position : d;
            const double end = loop == b.Loop ? b.Position : 0.0;
            if (loop < a.Loop && !yoyo) {
                // Going back into an earlier loop, the children must first stand at their ends so
                // that they can be played backwards from there.
                FastForward();
                if (_dead) return false;
            }
            const bool ok = (yoyo && (loop & 1)) ? Segment(d - start, d - end, false, notify) : Segment(start, end, false, notify);
            if (!ok) return false;
        }
    }
    return true;
}

namespace {
// Item times are taken a tolerance early in the direction of travel, so that summed frame
// deltas reach them on time and a turnaround never plays one twice.
double Early(double t) { return std::max(0.0, t - TweenCore::Tolerance); }
// The counterpart for backward travel, where early means a slightly larger time.
double Late(double t) { return t + TweenCore::Tolerance; }
}  // namespace

bool SequenceCore::Segment(double from, double to, bool inclusive, bool notify) {
    // Stops at every item start and end in between, so a long frame keeps the time order of
    // what it passes (a child completing before a later callback, and so on).
    const bool forward = to >= from;
    // Each round moves to the nearest mark strictly beyond at, so the loop advances until it
    // reaches the target. With a child over 0..1 and a callback at 2, going from 0.5 to 3 stops
    // near 1 and near 2.
    double at = from;
    while (true) {
        double next = to;
        for (const Item& item : _items) {
            const double start = forward ? Early(item.Start) : Late(item.Start);
            const double end = forward ? Early(item.Start + item.Length) : Late(item.Start + item.Length);
            for (double mark : {start, end}) {
                if (forward ? (mark > at && mark < next) : (mark < at && mark > next)) next = mark;
            }
        }
        if (!Pass(at, next, inclusive, notify)) return false;
        if (next == to) return true;
        // The starting point belongs to the first stretch alone; including it again would play its
        // items twice.
        inclusive = false;
        at = next;
    }
}

bool SequenceCore::Pass(double from, double to, bool inclusive, bool notify) {
    // Items cannot change while the sequence runs (edits are refused once it started).
    const unsigned epoch = _epoch;
    // An item's own time, snapped to exactly 0 or its full length when within the tolerance. Marks
    // are reached slightly early, so without this a child would stop just short of its end.
    auto local = [](const Item& item, double at) {
        const double t = std::clamp(at - item.Start, 0.0, item.Length);
        if (t >= item.Length - Tolerance) return item.Length;
        return t <= Tolerance ? 0.0 : t;
    };
    if (to >= from) {
        for (Item& item : _items) {
            const double start = Early(item.Start);
            if (start > to) break;  // sorted by start
            const double end = Early(item.Start + item.Length);
            // Skips items that were finished before this stretch. One ending exactly at from was
            // handled by the previous stretch, unless inclusive says there was none.
            if (end < from || (end == from && !inclusive)) continue;
            if (item.Child)
                item.Child->GoTo(local(item, to), notify);
            else if (notify && item.Callback)
                item.Callback();
            if (Interrupted(epoch)) return false;
        }
    } else {
        // Later items go first, so where two children change the same value, the earlier one has
        // the last word.
        for (std::size_t i = _items.size(); i-- > 0;) {
            Item& item = _items[i];
            const double start = Late(item.Start);
            const double end = Late(item.Start + item.Length);
            if (start >= from || end < to) continue;
            if (item.Child) {
                // A child that has not started has nothing to undo, and GoTo could start it.
                if (item.Child->Started()) item.Child->GoTo(local(item, to), notify);
            } else if (notify && item.Callback) {
                // Callbacks fire on the way back too.
                item.Callback();
            }
            if (Interrupted(epoch)) return false;
        }
    }
    return true;
}

void SequenceCore::RewindChildren() {
    // In reverse order, so that the start value of the earliest child is the one left standing.
    for (std::size_t i = _items.size(); i-- > 0;)
        if (auto& child = _items[i].Child; child && child->Started()) child->Rewind();
    _fresh = true;
}

// _started stays set, so the next GoTo neither calls _onStart nor prepares the items again.
void SequenceCore::Rewind() {
    RewindChildren();
    _time = 0;
    _complete = false;
}

// Silent, and in start order, so the latest child's end value remains.
void SequenceCore::FastForward() {
    for (Item& item : _items)
        if (item.Child) item.Child->GoTo(item.Length, false);
}

void SequenceCore::KillChildren() {
    // The index is checked against the current size each round and the child pointer is copied, so
    // a kill that empties _items breaks neither the loop nor the child in hand.
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (auto child = _items[i].Child) child->KillNow();
}

void SequenceCore::ReleaseResources() {
    TweenCore::ReleaseResources();
    // The items are moved out first, so _items is already empty while the children are being
    // abandoned; the local list then drops them on return.
    auto items = std::move(_items);
    _items.clear();
    for (Item& item : items)
        if (item.Child) item.Child->Abandon();
}

}  // namespace detail

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast is unchecked and relies on _core holding a SequenceCore, the type the constructor
// takes. An empty handle gives null, and the builder calls below then do nothing.
detail::SequenceCore* Sequence::Core() const { return static_cast<detail::SequenceCore*>(_core.get()); }

// A refused tween is logged by the core and the chain simply continues.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto* core = Core()) core->Insert(core->End(), tween._core, false);
    return *this;
}

// Runs the tween alongside the item or interval placed last, not after it.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* core = Core()) core->Insert(core->LastStart(), tween._core, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto* core = Core()) core->Insert(atTime, tween._core, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* core = Core()) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* core = Core()) core->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* core = Core()) core->InsertCallback(core->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* core = Core()) core->InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace Engine
