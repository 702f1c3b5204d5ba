/*
 * Builds the level map under roadmapContainer. RegenerateRoadmap fetches the levels, counts the
 * points each chapter template offers, has RoadmapLayout plan the chapters, then replaces the old
 * nodes, binds points to levels and scrolls to the player's progress. The plan's indexes, the
 * completion checks and the scroll share all refer to _levelsData, so it is filled first.
 * Construct has to run before, since without its services there are no levels and no chapter is
 * spawned.
 */
#include "Mechanics/Roadmap/RoadmapGenerator.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneNode.h"
#include "Mechanics/Roadmap/RoadmapLayout.h"

#include <algorithm>

namespace Mechanics {

using Infrastructure::LevelPointState;

void RoadmapGenerator::Construct(Infrastructure::ILevelDataProvider& levelDataProvider, Infrastructure::DIFactory& diFactory,
                                 Infrastructure::ILevelsSaveSystem& levelsSaveSystem) {
    _levelDataProvider = &levelDataProvider;
    _diFactory = &diFactory;
    _levelsSaveSystem = &levelsSaveSystem;
}

// An index out of range, a level without a save record and an absent save system all count as not
// complete.
bool RoadmapGenerator::IsComplete(int index) const {
    if (!_levelsSaveSystem || index < 0 || index >= static_cast<int>(_levelsData.size())) return false;
    const Infrastructure::LevelSaveData* record = _levelsSaveSystem->GetDataForLevel(_levelsData[static_cast<std::size_t>(index)]);
    return record && record->LevelState == LevelPointState::Complete;
}

int RoadmapGenerator::GetFirstUncompletedIndex() const {
    return RoadmapLayout::FirstIncompleteIndex(static_cast<int>(_levelsData.size()), [this](int i) { return IsComplete(i); });
}

// The count sits in a component inside the template, so a throwaway copy is made to read it. Each
// template is copied once; later calls take the cached number. A null template, or one without a
// RoadmapChapter, counts 0.
int RoadmapGenerator::PointCount(const Engine::Prefab& chapterPrefab) {
    if (!chapterPrefab) return 0;
    if (auto it = _pointCounts.find(chapterPrefab.get()); it != _pointCounts.end()) return it->second;
    Engine::SceneNode& holder = Node().CreateChild("ChapterCount");
    holder.SetActive(false);  // nothing in the copy wakes
    Engine::SceneNode& copy = Engine::InstantiatePrefab(Node().GetScene(), *chapterPrefab, &holder);
    const auto* chapter = copy.GetComponentInChildren<RoadmapChapter>(true);
    const int count = chapter ? static_cast<int>(chapter->LevelPoints().size()) : 0;
    // The copy is a child of the holder and goes with it.
    Engine::Destroy(holder);
    _pointCounts.emplace(chapterPrefab.get(), count);
    return count;
}

void RoadmapGenerator::ScrollToSelected(float contentHeight) {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || contentHeight <= 0.0f) return;
    const int selected = GetFirstUncompletedIndex();
    // Points are spread evenly enough that the level's share of the road is where it sits.
    const int count = static_cast<int>(_levelsData.size());
    // With 11 levels and index 5 the share is 5 / 10 = 0.5. The min keeps the index within the
    // list when every level is complete, and a single level gives 0 instead of a division by zero.
    const float share = count > 1 ? static_cast<float>(std::min(selected, count - 1)) / static_cast<float>(count - 1) : 0.0f;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(share);
}

void RoadmapGenerator::RegenerateRoadmap() {
    _levelsData = _levelDataProvider ? _levelDataProvider->GetAllLevels() : std::vector<Infrastructure::LevelConfigPtr>{};
    std::vector<int> looped;
    // An empty prefab still adds its 0, so positions in looped match those in
    // loopedChapterPrefabs, which the plan's Template later indexes.
    for (const auto& prefab : loopedChapterPrefabs) looped.push_back(PointCount(prefab));
    std::string error, warning;
    const auto layout = RoadmapLayout::Build(
        static_cast<int>(_levelsData.size()), PointCount(initialChapterPrefab), looped, [this](int i) { return IsComplete(i); }, error,
        warning);
    if (!warning.empty()) Engine::Log::Warning("{0}", warning);
    if (!layout) {
        // The map on screen stays as it was.
        Engine::Log::Error("{0}", error);
        return;
    }
    Engine::RectTransform* container = roadmapContainer.Get();
    if (!container) {
        Engine::Log::Error("[RoadmapGenerator] No roadmapContainer; the map is not rebuilt");
        return;
    }

    const auto& children = container->Node().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Engine::Destroy(**it);
    // These entries refer to points of the chapters just destroyed.
    _points.clear();
    _stackHeight = 0.0f;

    for (const RoadmapLayout::Chapter& planned : layout->Chapters) {
        const Engine::Prefab& prefab =
            planned.Template < 0 ? initialChapterPrefab : loopedChapterPrefabs[static_cast<std::size_t>(planned.Template)];
        RoadmapChapter* chapter = SpawnChapter(prefab);
        // Levels planned for a failed chapter get no point; later chapters keep theirs, because
        // each slot carries its own level index.
        if (!chapter) continue;
        const auto& points = chapter->LevelPoints();
        for (std::size_t i = 0; i < points.size() && i < planned.Points.size(); ++i) {
            LevelPoint* point = points[i].Get();
            if (!point) continue;
            const RoadmapLayout::Point& slot = planned.Points[i];
            if (slot.Level < 0) {
                point->Node().SetActive(false);  // surplus points of the last chapter
                continue;
            }
            point->Setup(_levelsData[static_cast<std::size_t>(slot.Level)], slot.Level);
            point->SetState(slot.State);
            _points.emplace_back(point);
        }
    }
    // The height is the sum gathered by SpawnChapter: chapters of 800 and 600 make it 1400. It is
    // set before the scroll, whose position is a share of the content.
    container->SetSizeDelta({container->SizeDelta().x, _stackHeight});
    ScrollToSelected(_stackHeight);
}

RoadmapChapter* RoadmapGenerator::SpawnChapter(const Engine::Prefab& chapterPrefab) {
    // The caller skips a chapter that comes back null, so one empty prefab does not stop the
    // rebuild.
    if (!chapterPrefab || !_diFactory) return nullptr;
    Engine::RectTransform& container = *roadmapContainer;
    auto* chapter = _diFactory->Instantiate<RoadmapChapter>(*chapterPrefab, &container.Node());
    if (!chapter) {
        Engine::Log::Error("[RoadmapGenerator] A chapter template without its chapter; it is skipped");
        return nullptr;
    }
    // Bottom-up: level 1 at the foot of the road, each chapter on top of the ones before it.
    if (auto* rect = chapter->Node().GetComponent<Engine::RectTransform>()) {
        const float height = rect->SizeDelta().y;
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // Across, the anchors lie at 0 and 1, so a delta of 0 fills the container's width;
        // vertically they coincide, so the delta is the whole height.
        rect->SetSizeDelta({0.0f, height});
        rect->SetAnchoredPosition({0.0f, -_stackHeight});
        _stackHeight += height;
    }
    return chapter;
}

}  // namespace Mechanics
