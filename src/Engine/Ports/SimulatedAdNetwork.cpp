/*
 * Simulates an ad service in process: one Update-stage callback runs Tick, which delivers posted
 * callbacks, then answers loads whose delay is over, then looks after the one placeholder on
 * screen. Posts and loads carry the frame they were made in, so no callback runs in the frame that
 * asked for it. A closing or clicked ad reports back through a post, which the next Tick delivers
 * at the earliest because posts go first.
 */
#include "Engine/Ports/SimulatedAdNetwork.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Ports/AdsPlaceholder.h"
#include "Engine/Runtime/Runtime.h"

#include <algorithm>

namespace Engine {

namespace {
// Frame deltas add up in floats; a wait this close to its end has ended.
constexpr double Tolerance = 1e-4;
}  // namespace

// State of the ad on screen. Frame is the frame it went up in, which holds back its countdown
// until a later one. OnClosed is posted once at most, OnClicked once per press.
struct SimulatedAdNetwork::Shown {
    ShowId Id;
    long long Frame;
    std::unique_ptr<AdPlaceholder> View;
    std::function<void(bool)> OnClosed;
    std::function<void()> OnClicked;
};

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings) : SimulatedAdNetwork(std::move(settings), Runtime::Current()) {}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings, Runtime& runtime) : _settings(std::move(settings)), _runtime(runtime) {
    // The callback captures this, so it must be removed before the object goes; the destructor
    // does that first.
    _callbackId = _runtime.AddStageCallback(FrameStage::Update, [this] { Tick(); });
}

// Loads and posts still waiting are dropped without being called.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    _runtime.RemoveStageCallback(_callbackId);
    _shown.reset();
}

void SimulatedAdNetwork::Post(std::function<void()> callback) {
    if (callback) _posts.push_back({_runtime.GetTime().FrameCount(), std::move(callback)});
}

SimulatedAdNetwork::LoadId SimulatedAdNetwork::StartLoad(std::string what, std::function<void(bool filled)> onAnswer) {
    // Incremented before use, so the first id is 1 and 0 is left to mean no load.
    const LoadId id = ++_nextLoad;
    _loads.push_back({id, std::move(what), _runtime.GetTime().FrameCount(), _runtime.GetTime().UnscaledTime(), std::move(onAnswer)});
    return id;
}

void SimulatedAdNetwork::CancelLoad(LoadId id) {
    std::erase_if(_loads, [id](const Load& load) { return load.Id == id; });
}

bool SimulatedAdNetwork::IsLoading(LoadId id) const {
    return std::any_of(_loads.begin(), _loads.end(), [id](const Load& load) { return load.Id == id; });
}

SimulatedAdNetwork::ShowId SimulatedAdNetwork::ShowPlaceholder(std::string_view kind, std::function<void(bool watched)> onClosed,
                                                               std::function<void()> onClicked) {
    if (_shown) {
        Log::Warning("[Ads] {0}: an ad is already on screen; {1} not shown", Name(), kind);
        return 0;
    }
    auto shown = std::make_unique<Shown>();
    shown->Id = ++_nextShow;
    shown->Frame = _runtime.GetTime().FrameCount();
    shown->View = std::make_unique<AdPlaceholder>(_runtime.ActiveScene(), Name(), kind, _settings.CountdownSeconds);
    shown->OnClosed = std::move(onClosed);
    shown->OnClicked = std::move(onClicked);
    _shown = std::move(shown);
    Log::Info("[Ads] {0}: showing {1}", Name(), kind);
    return _shown->Id;
}

void SimulatedAdNetwork::DismissPlaceholder(ShowId id) {
    // An id kept from an earlier ad does not match, so a late dismissal leaves a newer ad alone.
    if (_shown && _shown->Id == id) _shown.reset();
}

AdPlaceholder* SimulatedAdNetwork::Placeholder() const { return _shown ? _shown->View.get() : nullptr; }

void SimulatedAdNetwork::Tick() {
    DeliverPosts();
    AnswerLoads();
    WatchPlaceholder();
}

void SimulatedAdNetwork::DeliverPosts() {
    const long long frame = _runtime.GetTime().FrameCount();
    // Take the due ones first: a callback may post more, for a later frame.
    std::vector<std::function<void()>> due;
    // Posts sit in frame order, so the first one not yet due ends the search. A post made in frame
    // 7 runs in frame 8 at the earliest.
    while (!_posts.empty() && _posts.front().Frame < frame) {
        due.push_back(std::move(_posts.front().Callback));
        _posts.pop_front();
    }
    for (auto& callback : due) callback();
}

void SimulatedAdNetwork::AnswerLoads() {
    const long long frame = _runtime.GetTime().FrameCount();
    const double now = _runtime.GetTime().UnscaledTime();
    // Due loads leave the list before any callback runs, since a callback may start or cancel
    // loads and would change _loads during the walk.
    std::vector<Load> due;
    for (auto it = _loads.begin(); it != _loads.end();) {
        // With a delay of 1 s, a load started at 10.0 is answered at 10.99995 already: 0.99995 is
        // not below 0.9999.
        if (it->Frame < frame && now - it->StartTime >= _settings.LoadDelaySeconds - Tolerance) {
            due.push_back(std::move(*it));
            it = _loads.erase(it);
        } else {
            ++it;
        }
    }
    for (Load& load : due) {
        // Drawn even when the fill rate makes it needless, so each answer uses up one random
        // number whatever the rate.
        const float roll = Random::Value();
        const bool filled = _settings.FillRate >= 1.0f || roll < _settings.FillRate;
        if (filled)
            Log::Info("[Ads] {0}: {1} loaded", Name(), load.What);
        else
            Log::Info("[Ads] {0}: {1} got no fill", Name(), load.What);
        if (load.OnAnswer) load.OnAnswer(filled);
    }
}

void SimulatedAdNetwork::WatchPlaceholder() {
    if (!_shown) return;
    AdPlaceholder& view = *_shown->View;
    if (!view.Alive()) {
        Log::Info("[Ads] {0}: the ad went away with its scene", Name());
        // Close destroys the placeholder that view refers to, so view must not be used after it;
        // hence the return.
        Close(view.CountdownDone());
        return;
    }
    if (view.CloseRequested()) {
        Close(true);
        return;
    }
    // Each post gets its own copy of the callback, so it still runs if the ad closes first.
    for (int clicks = view.TakeAdClicks(); clicks > 0; --clicks)
        if (_shown->OnClicked) Post(_shown->OnClicked);
    // The frame the ad went up in had passed before it did.
    if (_runtime.GetTime().FrameCount() > _shown->Frame) view.Advance(_runtime.GetTime().UnscaledDeltaTime());
}

void SimulatedAdNetwork::Close(bool watched) {
    // Moved out first because the reset destroys Shown along with its callbacks.
    auto onClosed = std::move(_shown->OnClosed);
    _shown.reset();  // destroys the placeholder
    Log::Info("[Ads] {0}: ad closed{1}", Name(), watched ? "" : " before its end");
    if (onClosed) Post([onClosed = std::move(onClosed), watched] { onClosed(watched); });
}

}  // namespace Engine
