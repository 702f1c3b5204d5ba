#pragma once
#include "Engine/Ports/AdsNetworkSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AdPlaceholder;
class Runtime;

// What both simulated kits share: loads that answer after a delay of unscaled time with a fill
// roll, the full-screen placeholder, and callbacks posted to a later frame. It works from an
// Update-stage callback of the runtime it was made on, which must outlive it.
class SimulatedAdNetwork {
public:
    using LoadId = std::uint64_t;
    using ShowId = std::uint64_t;

    explicit SimulatedAdNetwork(AdNetworkSettings settings);
    SimulatedAdNetwork(AdNetworkSettings settings, Runtime& runtime);
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const AdNetworkSettings& Settings() const { return _settings; }
    const std::string& Name() const { return _settings.Name; }

    // Runs the callback in the Update stage of a frame later than this one; posts keep their order.
    void Post(std::function<void()> callback);

    // Answers after LoadDelaySeconds of unscaled time, on a later frame, with one fill roll
    // (a Random::Value() draw; answers due together roll in request order). `what` names the ad
    // in log lines.
    LoadId StartLoad(std::string what, std::function<void(bool filled)> onAnswer);
    void CancelLoad(LoadId id);
    bool IsLoading(LoadId id) const;

    // Puts the placeholder for an ad of `kind` over the active scene. onClosed(watched) is posted
    // when the close button is pressed, or when the placeholder vanishes with its scene; watched
    // tells whether the countdown had ended. onClicked is posted for each press on the ad.
    // Gives 0 (and shows nothing) while a placeholder is already up.
    ShowId ShowPlaceholder(std::string_view kind, std::function<void(bool watched)> onClosed, std::function<void()> onClicked = {});
    // Takes that placeholder away without calling anything back.
    void DismissPlaceholder(ShowId id);
    bool IsShowing() const { return _shown != nullptr; }
    // The placeholder on screen, or nullptr.
    AdPlaceholder* Placeholder() const;

private:
    struct Posted {
        long long Frame;
        std::function<void()> Callback;
    };
    struct Load {
        LoadId Id;
        std::string What;
        long long Frame;
        double StartTime;
        std::function<void(bool)> OnAnswer;
    };
    struct Shown;

    void Tick();
    void DeliverPosts();
    void AnswerLoads();
    void WatchPlaceholder();
    void Close(bool watched);

    AdNetworkSettings _settings;
    Runtime& _runtime;
    std::uint64_t _callbackId = 0;
    std::deque<Posted> _posts;
    std::vector<Load> _loads;
    LoadId _nextLoad = 0;
    std::unique_ptr<Shown> _shown;
    ShowId _nextShow = 0;
};

}  // namespace Engine
