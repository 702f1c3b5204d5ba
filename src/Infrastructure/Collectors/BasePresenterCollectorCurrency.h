/*
 * Keeps a text target in step with a counter. Start shows the opening value and then subscribes to
 * the counter; each change goes through UpdateCount, which either writes the number at once or
 * starts a routine that moves toward it frame by frame. The counter has to be injected before
 * Start runs, while without a text target nothing is written. Derived classes add their own steps
 * through the empty hooks.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"
#include "Toolkit/Components/NameByTypeComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace Infrastructure {

// Shows one counter's value as text and follows its changes, optionally counting to each new
// value. The text goes to whatever the screen wires in as its text target.
template <class TCollector>
class BasePresenterCollectorCurrency : public Toolkit::NameByTypeComponent {
public:
    using TextTarget = std::function<void(const std::string&)>;

    // Screen set-up.
    void SetTextTarget(TextTarget text) { _text = std::move(text); }
    void SetCounting(bool isCounting) { _isCounting = isCounting; }
    void SetDuration(float seconds) { _duration = seconds; }

    // Not owned: the counter must outlive this component, because OnDestroy still uses it to
    // unsubscribe.
    void Construct(TCollector& collector) { _collector = &collector; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    int LastCount() const { return _lastCount; }

    virtual void UpdateCount(int count) {
        if (_isCounting) {
            // Ends a count still under way, so two routines do not write the same text by turns.
            // The new one starts at _lastCount, the number reached so far, so a change midway does
            // not make the display jump.
            StopRoutine(_counting);
            _counting = StartRoutine(CountRoutine(_lastCount, count));
            CountingHook();
        } else {
            SetText(count);
        }
        UpdateCountHook();
    }

    virtual int GetStartCount() { return _collector->CurrentCount(); }

    void SetText(int value) {
        if (!_text || !_collector) return;
        if (_collector->IsLimited()) {
            _text(fmt::format("{0} / {1}", value, _collector->Limit()));
        } else {
            _text(std::to_string(value));
        }
    }

protected:
    void Start() override {
        if (!_collector) {
            Engine::Log::Error("{0}: no counter was injected; it shows nothing", Node().Name());
            return;
        }
        _lastCount = GetStartCount();
        // With counting on, this runs from the start value to itself, so the number does not roll
        // up from 0.
        UpdateCount(_lastCount);
        StartHook();
        _collector->OnUpdateCount.Add(this, &BasePresenterCollectorCurrency::UpdateCount);
    }

    void OnDestroy() override {
        if (!_collector) return;
        OnDestroyHook();
        _collector->OnUpdateCount.Remove(this, &BasePresenterCollectorCurrency::UpdateCount);
    }

    virtual void StartHook() {}
    virtual void OnDestroyHook() {}
    virtual void CountingHook() {}
    virtual void UpdateCountHook() {}

private:
    // Counts on unscaled time, so a popup that holds game time still shows its counters moving.
    Engine::Task<> CountRoutine(int from, int to) {
        // A negative, infinite or NaN duration becomes 0, and the count then reaches its target on
        // the first frame.
        const double duration = std::isfinite(_duration) ? std::max(0.0f, _duration) : 0.0;
        double elapsed = 0;
        while (true) {
            co_await Engine::NextFrame();
            elapsed += Engine::Time::UnscaledDeltaTime();
            const double t = duration > 0 ? std::min(1.0, elapsed / duration) : 1.0;
            // From 10 to 20 at t = 0.25 gives 12.5, which lround takes to 13; at t = 1 the result
            // is the target itself. Widening to double before the subtraction keeps values far
            // apart from overflowing int.
            _lastCount = static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * t));
            SetText(_lastCount);
            if (t >= 1.0) co_return;
        }
    }

    TCollector* _collector = nullptr;
    TextTarget _text;
    bool _isCounting = false;
    float _duration = 1.0f;
    int _lastCount = 0;
    Engine::RoutineHandle _counting;
};

}  // namespace Infrastructure
