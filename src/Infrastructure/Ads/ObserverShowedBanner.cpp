/*
 * Mirrors the mediation adapter's banner state onto a list of scene nodes: injection finds the
 * adapter and subscribes, each state event toggles the nodes, and destruction unsubscribes.
 */
#include "Infrastructure/Ads/ObserverShowedBanner.h"

#include "Engine/Container/Container.h"
#include "Engine/Scene/SceneNode.h"
#include "Infrastructure/Ads/MediationAdsService.h"

namespace Infrastructure {

void ObserverShowedBanner::InjectDependencies(Engine::Container& container) {
    // Advertising may be off: then no adapter is bound.
    const auto adapters = container.ResolveAll<MediationAdsService>();
    if (adapters.empty()) return;
    _mediation = adapters.front();
    _mediation->OnBannerState.Add(this, &ObserverShowedBanner::SetStatePanel);
}

// The event reports only changes, so a banner already showing is picked up here; without an
// adapter the result is false.
void ObserverShowedBanner::OnEnable() { SetStatePanel(_mediation && _mediation->IsBannerDisplay()); }

void ObserverShowedBanner::SetStatePanel(bool isShowBanner) {
    for (auto& node : panel)
        if (node) node->SetActive(isShowBanner);
}

void ObserverShowedBanner::OnDestroy() {
    if (_mediation) _mediation->OnBannerState.Remove(this, &ObserverShowedBanner::SetStatePanel);
    _mediation = nullptr;
}

}  // namespace Infrastructure
