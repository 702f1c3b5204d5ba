#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/RecyclingList.h"
#include "Mechanics/Leaderboard/LeaderboardConfig.h"
#include "Mechanics/Leaderboard/UserData.h"
#include "Mechanics/Leaderboard/UserView.h"

#include <vector>

namespace Mechanics {

class LoaderDataUserLeaderboard;

// The list's template parameters: the row template and where rows go.
struct LeaderboardUserParams {
    Engine::Prefab ItemPrefab;
    Engine::Ref<Engine::RectTransform> Content;
};

struct LeaderboardUserViewsHolder final : Engine::RecyclingList::ViewsHolder {
    Engine::Ref<UserView> View;
    void Construct(UserView& view) { View = view; }
};

// The leaderboard's recycling list: rows made as they come into view and rebound as they
// scroll, highest score first, scrolled to the player's row on every fill.
class LeaderboardUserScroll : public Engine::RecyclingList {
public:
    static constexpr float ScrollSeconds = 1.0f;

    // Set by the template.
    LeaderboardUserParams Parameters;

    void Construct(const LeaderboardConfig& leaderboardConfig) { _leaderboardConfig = &leaderboardConfig; }
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    // The view argument is not used.
    void Init(LoaderDataUserLeaderboard& loader, UserView* userView = nullptr) { _loaderDataUserLeaderboard = &loader; }
    // Refetches the rows and fills the list again; nothing before the list has started.
    void UpdateScroll();
    void ScrollToPlayer();
    // The same as ScrollToPlayer; nothing calls it.
    void InitializeStaticUserViews() { ScrollToPlayer(); }
    // The index of the first player row among the list's items, or -1.
    int GetPlayerIndexInData() const;
    // 2t² below one half, (4 - 2t)t - 1 from there.
    static float EaseInOutQuad(float t);

    bool HasStarted() const { return _views != nullptr; }
    const std::vector<UserData>& Items() const { return _data; }
    const std::vector<Engine::Ref<UserView>>* Views() const { return _views.get(); }

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(ViewsHolder& holder) override;
    void Update() override;

private:
    void StartList();
    void Fill();
    void SetView(UserView& view, const UserData& model, int index);

    std::unique_ptr<std::vector<Engine::Ref<UserView>>> _views;  // none before the list has started
    std::vector<UserData> _data;
    const LeaderboardConfig* _leaderboardConfig = nullptr;
    LoaderDataUserLeaderboard* _loaderDataUserLeaderboard = nullptr;
    std::vector<UserData> _filterData;
};

}  // namespace Mechanics
