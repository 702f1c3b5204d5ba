/*
 * Drives one engine instance frame by frame. Step advances the clocks, then walks the stages,
 * doing the scene, scheduler or tween work of a stage before the callbacks added to it. Callbacks
 * may switch the active scene mid-frame, so each scene step asks for it again. Runtimes nest
 * through one static slot: the constructor saves the previous occupant and the destructor puts it
 * back, so they must be destroyed in reverse order of creation.
 */
#include "Engine/Runtime/Runtime.h"

#include "Engine/Tweens/TweenManager.h"

#include <stdexcept>

namespace Engine {
namespace {
Runtime*& CurrentSlot() {
    static Runtime* current = nullptr;
    return current;
}
}  // namespace

Runtime::Runtime() : _tweens(std::make_unique<TweenManager>()) {
    _previous = CurrentSlot();
    CurrentSlot() = this;
}

Runtime::~Runtime() {
    _callbacks.clear();
    _tweens->KillAll(false);
    // Unloading can run OnDisable and OnDestroy hooks, which may still use Tweens() or Current();
    // the tween manager and the slot are therefore given up only afterwards.
    _scenes.UnloadAll();
    _tasksOutsideScenes.Stop();
    _tweens.reset();
    CurrentSlot() = _previous;
}

Runtime& Runtime::Current() {
    if (!CurrentSlot()) throw std::logic_error("No engine runtime is running");
    return *CurrentSlot();
}

bool Runtime::HasCurrent() { return CurrentSlot() != nullptr; }

Scene& Runtime::ActiveScene() {
    if (!_scenes.Active()) return _scenes.CreateEmpty();
    return *_scenes.Active();
}

TaskScope& Runtime::DefaultTaskScope() { return _scenes.Active() ? _scenes.Active()->Tasks() : _tasksOutsideScenes; }

std::uint64_t Runtime::AddStageCallback(FrameStage stage, std::function<void()> callback) {
    auto entry = std::make_shared<StageCallback>();
    entry->Id = ++_nextCallbackId;
    entry->Stage = stage;
    entry->Callback = std::move(callback);
    _callbacks.push_back(entry);
    return entry->Id;
}

void Runtime::RemoveStageCallback(std::uint64_t id) {
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if ((*it)->Id == id) {
            (*it)->Removed = true;
            _callbacks.erase(it);
            return;
        }
    }
}

void Runtime::RunStage(FrameStage stage) {
    // A stage run from inside a callback needs its own list: the outer loop is still iterating
    // _running, and reassigning it would invalidate that loop.
    if (_inStage) {
        const auto snapshot = _callbacks;
        for (auto& c : snapshot)
            if (!c->Removed && c->Stage == stage) c->Callback();
        return;
    }
    // The destructor also runs when a callback throws; otherwise _inStage would stay set and later
    // stages would take the nested path.
    struct Running {
        Runtime& Self;
        ~Running() {
            Self._running.clear();
            Self._inStage = false;
        }
    } running{*this};
    _inStage = true;
    // Shared ownership keeps an entry alive after its removal from _callbacks, while its Removed
    // flag makes this pass skip it. Callbacks added meanwhile wait for the next run.
    _running.assign(_callbacks.begin(), _callbacks.end());
    for (auto& c : _running)
        if (!c->Removed && c->Stage == stage) c->Callback();
}

void Runtime::Step(double delta) {
    _time.BeginFrame(delta);
    _scheduler.SetClocks(_time.FrameCount(), _time.ScaledTime(), _time.UnscaledTime(), _time.RealTime());
    Scene* scene = _scenes.Active();

    RunStage(FrameStage::Input);
    RunStage(FrameStage::UiEvents);

    const int fixedSteps = _time.TakeFixedSteps();
    for (int i = 0; i < fixedSteps; ++i) {
        if ((scene = _scenes.Active())) scene->RunFixedUpdate();
        RunStage(FrameStage::Fixed);
    }

    if ((scene = _scenes.Active())) scene->RunUpdate();
    RunStage(FrameStage::Update);
    _scheduler.Run(_time.FrameCount(), _time.ScaledTime(), _time.UnscaledTime(), _time.RealTime());

    _tweens->Update(_time.DeltaTime(), _time.UnscaledDeltaTime());
    RunStage(FrameStage::Tweens);

    if ((scene = _scenes.Active())) scene->RunLateUpdate();
    RunStage(FrameStage::Late);

    RunStage(FrameStage::Render);

    if ((scene = _scenes.Active())) scene->FlushDestroyed();
    _scenes.EndFrame();
}

void Runtime::StepFrames(int frames, double delta) {
    for (int i = 0; i < frames && !_quitRequested; ++i) Step(delta);
}

bool Runtime::StepUntil(const std::function<bool()>& condition, int maxFrames, double delta) {
    if (condition()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Step(delta);
        if (condition()) return true;
    }
    return false;
}

bool Runtime::StepSeconds(double seconds, double delta) {
    // The small slack absorbs rounding: with an end of 1.0, a clock at 0.9999999999999999 counts
    // as arrived and no extra frame runs.
    const double end = _time.UnscaledTime() + seconds - 1e-9;
    while (_time.UnscaledTime() < end && !_quitRequested) Step(delta);
    return !_quitRequested;
}

}  // namespace Engine
