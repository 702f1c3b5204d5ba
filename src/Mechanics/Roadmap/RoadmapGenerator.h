#pragma once
#include "Engine/Container/Container.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Prefab.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/LevelsService/ILevelDataProvider.h"
#include "Infrastructure/Saving/Levels/ILevelsSaveSystem.h"
#include "Mechanics/Roadmap/RoadmapChapter.h"

#include <map>
#include <vector>

namespace Mechanics {

// The level map of the main screen, rebuilt from the catalogue and the saved progress on every
// entry of the main menu. Chapters stack upwards from the bottom of the container.
class RoadmapGenerator final : public Engine::Component {
public:
    // Set by the template.
    Engine::Prefab initialChapterPrefab;
    std::vector<Engine::Prefab> loopedChapterPrefabs;
    Engine::Ref<Engine::RectTransform> roadmapContainer;
    // When set, a rebuild scrolls so the selected point is in view.
    Engine::Ref<Engine::ScrollRect> scrollRect;

    void Construct(Infrastructure::ILevelDataProvider& levelDataProvider, Infrastructure::DIFactory& diFactory,
                   Infrastructure::ILevelsSaveSystem& levelsSaveSystem);
    void InjectDependencies(Engine::Container& container) override { container.Inject(*this); }

    void RegenerateRoadmap();
    // The smallest catalogue index whose level is not complete; the number of levels when all are.
    int GetFirstUncompletedIndex() const;
    // The catalogue's size at the last rebuild.
    int LevelCount() const { return static_cast<int>(_levelsData.size()); }

    // The points placed by the last rebuild, in road order (hidden surplus points left out).
    const std::vector<Engine::Ref<LevelPoint>>& Points() const { return _points; }

private:
    RoadmapChapter* SpawnChapter(const Engine::Prefab& chapterPrefab);
    bool IsComplete(int index) const;
    // How many points a template holds, counted once on an inactive copy.
    int PointCount(const Engine::Prefab& chapterPrefab);
    void ScrollToSelected(float contentHeight);

    Infrastructure::ILevelDataProvider* _levelDataProvider = nullptr;
    Infrastructure::DIFactory* _diFactory = nullptr;
    Infrastructure::ILevelsSaveSystem* _levelsSaveSystem = nullptr;
    std::vector<Infrastructure::LevelConfigPtr> _levelsData;
    std::vector<Engine::Ref<LevelPoint>> _points;
    std::map<const Engine::PrefabDef*, int> _pointCounts;
    float _stackHeight = 0.0f;
};

}  // namespace Mechanics
