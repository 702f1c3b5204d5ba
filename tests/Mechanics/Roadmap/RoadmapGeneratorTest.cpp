#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Infrastructure/Factories/DIFactory.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/LevelsService/LevelsConfig.h"
#include "Infrastructure/LevelsService/LevelsDataProvider.h"
#include "Infrastructure/UI/Roadmap/RoadmapTemplates.h"
#include "Infrastructure/UI/UIStyle.h"
#include "Mechanics/Roadmap/RoadmapGenerator.h"
#include "Support/QuietHaptics.h"
#include "Support/StubSoundService.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Engine;
using namespace Infrastructure;
using Mechanics::LevelPoint;
using Mechanics::RoadmapGenerator;

namespace {

using TestSupport::QuietHaptics;

// Writes down each start request in order. A start by index is recorded as "#0" and one by config
// as its id, so the list also shows which overload a point used.
class RecordingLauncher final : public ILevelLauncher {
public:
    void TryStartLevel(int index) override { Started.push_back(fmt::format("#{0}", index)); }
    void TryStartLevel(const LevelConfigPtr& level) override { Started.push_back(level ? level->LevelId : "none"); }
    std::vector<std::string> Started;
};

// Keeps progress by level id, so it survives a new catalogue or a rebuild within the same test.
class MemorySaves final : public ILevelsSaveSystem {
public:
    LevelSaveData* GetDataForLevel(const LevelConfigData* config) override {
        // A level without an id has no key to be stored under, so it gets no record, and
        // SaveLevelProgress passes that null on.
        if (!config || config->LevelId.empty()) return nullptr;
        // Creates the record the first time a level is asked for. Entries of a std::map do not
        // move when others are added, so a pointer handed out earlier stays valid.
        auto& record = Records[config->LevelId];
        record.LevelId = config->LevelId;
        return &record;
    }
    LevelSaveData* SaveLevelProgress(const LevelConfigData* config, const std::vector<LevelCompletionMetric>&) override {
        LevelSaveData* record = GetDataForLevel(config);
        // The metrics play no part: any save completes the level, and nothing here turns it back.
        if (record) record->LevelState = LevelPointState::Complete;
        return record;
    }
    std::map<std::string, LevelSaveData> Records;
};

// The map on a phone-sized canvas over the game's chapter templates, with a catalogue of n levels.
class RoadmapGeneratorTest : public ::testing::Test {
protected:
    TestSupport::StubSoundService sounds;
    QuietHaptics haptics;
    RecordingLauncher launcher;
    MemorySaves saves;
    LevelsConfig catalogue;
    // Declared after the services bound into it by reference, so it is destroyed before them.
    Container container;
    DIFactory factory{container};
    Runtime runtime;
    RoadmapTemplates templates = RoadmapTemplates::Register();
    SceneNode& canvasNode = runtime.ActiveScene().CreateNode("Canvas");
    RoadmapGenerator* generator = nullptr;
    LogCapture log;

    void SetUp() override {
        RectOf(canvasNode);
        canvasNode.AddComponent<Canvas>();
        container.BindInstance<TestSupport::StubSoundService, ISoundService>(sounds);
        container.BindInstance<QuietHaptics, IHapticService>(haptics);
        container.BindInstance<RecordingLauncher, ILevelLauncher>(launcher);
        container.BindInstance<MemorySaves, ILevelsSaveSystem>(saves);
        container.BindInstance<LevelsConfig>(catalogue);
        container.Bind<LevelsDataProvider, ILevelDataProvider>();
        container.BindInstance<DIFactory>(factory);
        RectTransform& content = UIStyle::Stretch(canvasNode, "Roadmap");
        generator = &content.Node().AddComponent<RoadmapGenerator>();
        // The templates and the container node are plain fields, set by hand; Inject below
        // supplies the services. Both are needed before the first RegenerateRoadmap.
        generator->initialChapterPrefab = templates.Opening;
        generator->loopedChapterPrefabs = templates.Looped;
        generator->roadmapContainer = content;
        container.Inject(*generator);
    }

    // Replaces the whole catalogue. Ids count from one and indices from zero, so index 2 is "L3".
    void Levels(int count) {
        std::vector<LevelConfigPtr> levels;
        for (int i = 0; i < count; ++i) {
            auto level = std::make_shared<LevelConfigData>();
            level->LevelId = fmt::format("L{0}", i + 1);
            levels.push_back(level);
        }
        catalogue.SetLevels(std::move(levels));
    }
    // Looks the level up in the catalogue, so Levels has to be called first.
    void Complete(int index) { saves.SaveLevelProgress(catalogue.GetLevelByIndex(index).get(), {}); }
    int Chapters() const {
        // A chapter replaced by a rebuild can still be in the child list although it is destroyed,
        // so only live ones count.
        int live = 0;
        for (const auto& child : generator->roadmapContainer->Node().Children())
            if (!child->IsDestroyed()) ++live;
        return live;
    }
    // One letter per point in level order: C complete, S selected, a dot for closed.
    std::string States() const {
        std::string text;
        for (const auto& point : generator->Points())
            text += point->State() == LevelPointState::Complete ? "C" : point->State() == LevelPointState::Selected ? "S" : ".";
        return text;
    }
};

TEST_F(RoadmapGeneratorTest, TwelveLevelsFillTheOpeningAndBothRepeatingChaptersAndHideTheSurplusPoint) {
    // The opening holds 5 points and the repeating chapters 4 each: 5 + 4 + 4 = 13 for 12 levels,
    // which leaves one point over.
    Levels(12);
    Complete(0);
    Complete(1);
    Complete(3);
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    EXPECT_EQ(Chapters(), 3);
    // Twelve letters for thirteen points: the hidden one is not among Points. The first gap, index
    // 2, is selected, and index 3 beyond it keeps its complete look.
    EXPECT_EQ(States(), "CCSC........");
    EXPECT_EQ(generator->GetFirstUncompletedIndex(), 2);
    // The last chapter's fourth point has no level.
    const auto& last = generator->roadmapContainer->Node().Children().back();
    int hidden = 0;
    // Inactive points have to be included in the search, as the hidden one is what is being
    // counted.
    for (auto* point : last->GetComponentsInChildren<LevelPoint>(true))
        if (!point->Node().ActiveSelf()) ++hidden;
    EXPECT_EQ(hidden, 1);
    // Players see numbers from one, so the point at index 2 reads "3".
    EXPECT_EQ(generator->Points()[2]->view->levelNumberText->GetText(), "3");
}

TEST_F(RoadmapGeneratorTest, OpenPointsStartTheirLevelAndClosedOnesTakeNoTap) {
    Levels(5);
    Complete(0);
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    auto& points = generator->Points();
    ASSERT_EQ(points.size(), 5u);
    points[0]->clickButton->ManualClick();  // complete: played again
    points[1]->clickButton->ManualClick();  // selected
    // The ids, not "#0" and "#1", show that points start a level by its config.
    EXPECT_EQ(launcher.Started, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_FALSE(points[2]->clickButton->button->IsInteractable());
    EXPECT_TRUE(points[1]->clickButton->button->IsInteractable());
}

TEST_F(RoadmapGeneratorTest, ARebuildReplacesTheChaptersWithTheNewProgress) {
    Levels(6);
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    EXPECT_EQ(States(), "S.....");
    Complete(0);
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    // Six levels take the opening and one repeating chapter. Old chapters left standing would make
    // this 4.
    EXPECT_EQ(Chapters(), 2);
    EXPECT_EQ(States(), "CS....");
}

TEST_F(RoadmapGeneratorTest, TemplatesThatCannotHoldTheLevelsAreRefusedAndTheMapStays) {
    Levels(3);
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    ASSERT_EQ(Chapters(), 1);

    Levels(9);
    // Nine levels are four more than the opening can hold, and now there is nothing to repeat.
    generator->loopedChapterPrefabs.clear();
    generator->RegenerateRoadmap();
    runtime.Step(0.016);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RoadmapGenerator] 9 levels need more than the opening chapter's 5 points"));
    EXPECT_EQ(Chapters(), 1);
    // Still the points of the three-level map, although the catalogue already lists nine: a
    // refused build leaves the earlier one whole.
    EXPECT_EQ(States(), "S..");

    // The repeating chapters are still missing here, yet the error named is the empty catalogue.
    Levels(0);
    generator->RegenerateRoadmap();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No LevelConfigs found in Resources/Scriptables/Levels/"));
    EXPECT_EQ(Chapters(), 1);
}

}  // namespace
