/*
 * Shows the loader's sorted rows in a recycling list and scrolls to the player. Init stores the
 * loader, and the next Update starts the list and fills it; later refills go through UpdateScroll.
 * The base list asks for row objects through CreateViewsHolder and has them bound from _data
 * through UpdateViewsHolder. The existence of _views marks the list as started.
 */
#include "Mechanics/Leaderboard/LeaderboardUserScroll.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/RectTransform.h"
#include "Mechanics/Leaderboard/LoaderDataUserLeaderboard.h"

#include <algorithm>

namespace Mechanics {

void LeaderboardUserScroll::Update() {
    // The list starts once someone has given it its loader.
    if (!HasStarted() && _loaderDataUserLeaderboard) StartList();
    RecyclingList::Update();
}

void LeaderboardUserScroll::StartList() {
    _views = std::make_unique<std::vector<Engine::Ref<UserView>>>();
    Fill();
}

// A call before the start loses nothing, because StartList fetches the rows itself.
void LeaderboardUserScroll::UpdateScroll() {
    if (!HasStarted() || !_loaderDataUserLeaderboard) return;
    _views->clear();
    Fill();
}

// The order matters: old items go first, then _data changes, then the new items are announced.
// Binding reads _data by index, so inserting earlier would bind rows to old data or leave them
// unbound.
void LeaderboardUserScroll::Fill() {
    _filterData = _loaderDataUserLeaderboard->GetFilterData();
    RemoveItems(0, ItemCount());
    _data = _filterData;
    InsertItems(0, static_cast<int>(_data.size()));
    ScrollToPlayer();
}

void LeaderboardUserScroll::ScrollToPlayer() {
    const auto found = std::find_if(_filterData.begin(), _filterData.end(), [](const UserData& row) { return row.isPlayer; });
    int index = found == _filterData.end() ? -1 : static_cast<int>(found - _filterData.begin());
    if (index >= ItemCount()) index = -1;
    if (index == -1) {
        Engine::Log::Info("Player's entry is among the static views. No need to scroll.");
        return;
    }
    SmoothScrollTo(index, ScrollSeconds, 0.5f, 0.0f);
}

int LeaderboardUserScroll::GetPlayerIndexInData() const {
    const auto found = std::find_if(_data.begin(), _data.end(), [](const UserData& row) { return row.isPlayer; });
    return found == _data.end() ? -1 : static_cast<int>(found - _data.begin());
}

// Expects t from 0 to 1. 0.25 gives 0.125, 0.75 gives 0.875, and both formulas give 0.5 at one
// half, so the curve has no jump.
float LeaderboardUserScroll::EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f; }

std::unique_ptr<Engine::RecyclingList::ViewsHolder> LeaderboardUserScroll::CreateViewsHolder(int itemIndex) {
    Engine::RectTransform* content = Parameters.Content.Get();
    if (!Parameters.ItemPrefab || !content) return nullptr;
    Engine::SceneNode& root = Engine::InstantiatePrefab(Node().GetScene(), *Parameters.ItemPrefab, &content->Node());
    auto holder = std::make_unique<LeaderboardUserViewsHolder>();
    holder->Root = Engine::RectOf(root);
    User* user = root.GetComponent<User>();
    UserView* view = user ? user->View.Get() : root.GetComponentInChildren<UserView>(true);
    if (!view) {
        Engine::Log::Error("[Leaderboard] The row template has no view");
        return nullptr;
    }
    holder->Construct(*view);
    if (_views) _views->push_back(*view);
    return holder;
}

void LeaderboardUserScroll::UpdateViewsHolder(ViewsHolder& holder) {
    auto& row = static_cast<LeaderboardUserViewsHolder&>(holder);
    // The cast relies on CreateViewsHolder making only this holder type. With an index outside the
    // data, the view keeps what it last showed.
    if (UserView* view = row.View.Get(); view && holder.ItemIndex >= 0 && holder.ItemIndex < static_cast<int>(_data.size()))
        SetView(*view, _data[static_cast<std::size_t>(holder.ItemIndex)], holder.ItemIndex);
}

void LeaderboardUserScroll::SetView(UserView& view, const UserData& model, int index) {
    view.SetData(model);
    // An index outside the icons (the stored rows are checked on load) shows no flag rather than reading past the list.
    const bool hasFlag = _leaderboardConfig && _leaderboardConfig->IsFlagIndex(model.flagIndex);
    view.SetFlag(hasFlag ? &_leaderboardConfig->icons[static_cast<std::size_t>(model.flagIndex)] : nullptr);
    // Places count from 1, and the rows are already sorted, so index 0 is place 1.
    view.SetNumber(index + 1);
    view.SetPlayer();
}

}  // namespace Mechanics
