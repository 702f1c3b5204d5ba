/*
 * Stands in for the sound service in tests: nothing is heard, and play calls append their id to
 * one list in call order. The installer binds a stub the test owns, so the test can read that list
 * or switch the sound state while other code works through the interface.
 */
#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Injection/IInstaller.h"
#include "Infrastructure/Sounds/ISoundService.h"

#include <vector>

namespace TestSupport {

// Records what was played; binds itself as the sound service.
class StubSoundService final : public Infrastructure::ISoundService {
public:
    // Ids are recorded even while On is false, and callbacks handed to the play calls are dropped,
    // not run.
    std::vector<Infrastructure::SoundId> Played;
    bool On = true;

    bool IsPlay() const override { return On; }
    void OldPlay(Infrastructure::SoundId id, Callback) override { Played.push_back(id); }
    void Play(Infrastructure::SoundId id, Callback) override { Played.push_back(id); }
    void PlayQueue(Infrastructure::SoundId id, float, Callback) override { Played.push_back(id); }
    void PlayLoop(Infrastructure::SoundId id, Callback) override { Played.push_back(id); }
    void StopAll() override {}
    void PlayRandom(const std::vector<Infrastructure::SoundId>& ids) override {
        // Takes the first id instead of a random one, so results are repeatable; front() on an
        // empty vector would be undefined.
        if (!ids.empty()) Played.push_back(ids.front());
    }
    void OldStop(Infrastructure::SoundId) override {}
    void SetState(bool isPlay) override { On = isPlay; }
    void SetPitchMode(bool) override {}
    void PlayNoStop(Infrastructure::SoundId id, Callback) override { Played.push_back(id); }
    void SetPauseById(Infrastructure::SoundId, bool) override {}
};

class StubSoundInstaller final : public Infrastructure::IInstaller {
public:
    explicit StubSoundInstaller(StubSoundService& service) : _service(service) {}
    void InstallBindings(Engine::Container& c) override { c.BindInstance<StubSoundService, Infrastructure::ISoundService>(_service); }

private:
    // Not owned: the service must outlive this installer.
    StubSoundService& _service;
};

}  // namespace TestSupport
