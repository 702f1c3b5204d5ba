#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/TaskScope.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class TweenManager;

// The frame's fixed order. Each frame runs:
//   1 Input        platform events and touch phases
//   2 UiEvents     pointer events to widgets, topmost first
//   3 Fixed        as many fixed steps as the scaled time owes (components, then services)
//   4 Update       components, then services, then timed routines and task continuations
//   5 Tweens
//   6 Late         late callbacks of components, then services
//   7 Render
//   8 destruction of what was destroyed during the frame, then scene switches
enum class FrameStage { Input, UiEvents, Fixed, Update, Tweens, Late, Render };

// One running engine: clocks, scenes, the task scheduler and the frame loop. Game code reaches
// the running one through Current(); tests make one per test and step it by hand.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    FrameTime& GetTime() { return _time; }
    Scheduler& Tasks() { return _scheduler; }
    SceneManager& Scenes() { return _scenes; }
    TweenManager& Tweens() { return *_tweens; }
    PrefabRegistry& Prefabs() { return _prefabs; }
    // The active scene (an empty one is made on first use).
    Scene& ActiveScene();
    // Where tasks started outside any task frame go: the active scene's scope, else the runtime's.
    TaskScope& DefaultTaskScope();

    // One frame that took delta seconds.
    void Step(double delta);
    void StepFrames(int frames, double delta = 1.0 / 60.0);
    // Steps until the condition holds (checked after each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000, double delta = 1.0 / 60.0);
    bool StepSeconds(double seconds, double delta = 1.0 / 60.0);

    // Extra work in a stage (after the stage's own work, in the order added).
    std::uint64_t AddStageCallback(FrameStage stage, std::function<void()> callback);
    void RemoveStageCallback(std::uint64_t id);

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Raised when the application quits or goes to the background (flush what must persist).
    EventSource<> OnQuit;

private:
    void RunStage(FrameStage stage);

    struct StageCallback {
        std::uint64_t Id;
        FrameStage Stage;
        std::function<void()> Callback;
        bool Removed = false;
    };

    FrameTime _time;
    Scheduler _scheduler;
    PrefabRegistry _prefabs;
    SceneManager _scenes;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::shared_ptr<StageCallback>> _callbacks;
    // The callbacks a stage runs, copied first (they may add or remove callbacks); kept between
    // stages so that a steady frame does not allocate. A stage run from inside another copies anew.
    std::vector<std::shared_ptr<StageCallback>> _running;
    bool _inStage = false;
    std::uint64_t _nextCallbackId = 0;
    bool _quitRequested = false;
    Runtime* _previous = nullptr;
    TaskScope _tasksOutsideScenes;
};

}  // namespace Engine
