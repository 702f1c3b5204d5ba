#pragma once
// A headless main scene with the board, the units and the tower actions composed through their
// real installers; sound, haptics and the gameplay loop's events are recording fakes.
#include "Engine/Camera/Camera.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runtime.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Injection/ProjectContext.h"
#include "Infrastructure/Injection/SingletonSceneContext.h"
#include "Infrastructure/Inputs/IInputHandler.h"
#include "Infrastructure/PrefabsProviders/EnemyPrefabProvider.h"
#include "Infrastructure/PrefabsProviders/TowerPrefabProvider.h"
#include "Infrastructure/Registries/GridObjectRegistry.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Mechanics/FieldResizing/CameraResizer.h"
#include "Mechanics/Grid/FieldGenerator.h"
#include "Mechanics/Grid/GridCell.h"
#include "Mechanics/Grid/GridField.h"
#include "Mechanics/GridInteractions/GridInteractor.h"
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"
#include "Mechanics/GridInteractions/TowerActionResolver.h"
#include "Mechanics/GridObjects/Enemy.h"
#include "Mechanics/GridObjects/GridDestroyer.h"
#include "Mechanics/GridObjects/IGameplayTurnEvents.h"
#include "Mechanics/GridObjects/Tower.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardTests {

class FakeSoundService final : public Infrastructure::ISoundService {
public:
    std::vector<Infrastructure::SoundId> Played;
    std::function<void(Infrastructure::SoundId)> OnPlay;  // called as Play is

    bool IsPlay() const override { return true; }
    void OldPlay(Infrastructure::SoundId id, std::function<void()>) override { Played.push_back(id); }
    void Play(Infrastructure::SoundId id, std::function<void()>) override {
        Played.push_back(id);
        if (OnPlay) OnPlay(id);
    }
    void PlayQueue(Infrastructure::SoundId id, float, std::function<void()>) override { Played.push_back(id); }
    void PlayLoop(Infrastructure::SoundId id, std::function<void()>) override { Played.push_back(id); }
    void StopAll() override {}
    void PlayRandom(const std::vector<Infrastructure::SoundId>&) override {}
    void OldStop(Infrastructure::SoundId) override {}
    void SetState(bool) override {}
    void SetPitchMode(bool) override {}
    void PlayNoStop(Infrastructure::SoundId id, std::function<void()>) override { Played.push_back(id); }
    void SetPauseById(Infrastructure::SoundId, bool) override {}
};

class FakeHapticService final : public Infrastructure::IHapticService {
public:
    std::vector<Infrastructure::HapticKind> Played;
    std::function<void(Infrastructure::HapticKind)> OnPlay;
    void Play(Infrastructure::HapticKind type) override {
        Played.push_back(type);
        if (OnPlay) OnPlay(type);
    }
    void SetState(bool) override {}
    bool IsPlay() const override { return true; }
    void PlaySoft() override { Play(Infrastructure::HapticKind::SoftImpact); }
};

class FakeTurnEvents final : public Mechanics::IGameplayTurnEvents {
public:
    Engine::EventSource<> Finished;
    Engine::Event<>& OnAITurnFinished() override { return Finished; }
};

// Input events raised by hand, for tests that pick screen points directly.
class FakeInputHandler final : public Infrastructure::IInputHandler {
public:
    Engine::EventSource<glm::vec2> Click, DragBegin, Drag, DragEnd;
    Engine::EventSource<> Cancel;
    glm::vec2 Pointer{0.0f};

    Engine::Event<glm::vec2>& OnClick() override { return Click; }
    Engine::Event<glm::vec2>& OnDragBegin() override { return DragBegin; }
    Engine::Event<glm::vec2>& OnDrag() override { return Drag; }
    Engine::Event<glm::vec2>& OnDragEnd() override { return DragEnd; }
    Engine::Event<>& OnCancel() override { return Cancel; }
    glm::vec2 CurrentPointerScreenPosition() const override { return Pointer; }
};

struct WorldOptions {
    bool ScriptedTouches = false;  // the real touch handler on scripted input; else FakeInputHandler
    int HighestTowerPower = 2048;
    bool GenerateBoard = true;
};

class BoardWorld {
public:
    explicit BoardWorld(WorldOptions options = {});
    ~BoardWorld();
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    static constexpr double Dt = 1.0 / 60.0;

    // Generates the default board and hands it to the field and the camera, as level creation does.
    void Generate();

    Engine::Container& Container() { return _context->GetContainer(); }
    template <class T>
    T& Get() {
        return Container().Resolve<T>();
    }
    Mechanics::GridField& Field() { return Get<Mechanics::GridField>(); }
    Mechanics::GridInteractor& Interactor() { return static_cast<Mechanics::GridInteractor&>(Get<Mechanics::IGridInteractor>()); }
    Mechanics::TowerActionResolver& Resolver() { return Get<Mechanics::TowerActionResolver>(); }
    Mechanics::NextTowerPowerModel& NextPower() { return Get<Mechanics::NextTowerPowerModel>(); }
    Mechanics::GridCell& Cell(int x, int y);

    // The screen pixel over a cell's centre.
    glm::vec2 ScreenOf(int x, int y);
    // A screen pixel over no cell.
    glm::vec2 OffBoard();

    // Units made and placed directly, bypassing the rules.
    Mechanics::Tower& PutTower(int x, int y, int power);
    Mechanics::Enemy& PutEnemy(int x, int y, int power, Mechanics::EnemyType type = Mechanics::EnemyType::Basic);

    // Row-major text of columns 0..columns-1 of rows 0..rows-1: "." empty, "8" a tower, "e5" an enemy,
    // rows separated by " | ".
    std::string Board(int columns, int rows);

    Engine::Runtime Runtime;
    Engine::ScriptedInputSource Touches;
    Engine::Input Input;
    FakeSoundService Sounds;
    FakeHapticService Haptics;
    FakeTurnEvents TurnEvents;
    FakeInputHandler FakeInput;
    Mechanics::FieldData LastBoard;  // what Generate handed to the field
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Mechanics::FieldGenerator> Generator;
    Engine::Ref<Infrastructure::TowerPrefabProvider> TowerProvider;
    Engine::Ref<Infrastructure::EnemyPrefabProvider> EnemyProvider;

private:
    std::unique_ptr<Engine::ScopedInput> _scopedInput;
    std::unique_ptr<Infrastructure::ProjectContext> _project;
    Infrastructure::SingletonSceneContext* _context = nullptr;
};

// Subscribes to the static death event for the life of a test.
class DeathLog {
public:
    DeathLog();
    ~DeathLog();
    DeathLog(const DeathLog&) = delete;
    DeathLog& operator=(const DeathLog&) = delete;
    std::vector<int> Powers;  // start power of each unit that died, in order
    int Count() const { return static_cast<int>(Powers.size()); }
    std::function<void(Mechanics::GridObjectBase&)> Also;

private:
    std::uint64_t _token;
};

}  // namespace BoardTests
