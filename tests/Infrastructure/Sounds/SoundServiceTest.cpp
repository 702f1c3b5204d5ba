/*
 * Exercises the sound service from its bindings down to the voices it drives, on a silent audio
 * system. Ordinary plays use the one voice per id in the sound container, while PlayNoStop and
 * PlayQueue go through the invoker, which plays pooled copies that can overlap. A switch kept in
 * the preferences decides whether a play call starts anything. Time passes only in Seconds(),
 * which moves the frames and the audio clock together, and random draws are scripted where a test
 * needs exact values.
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Misc/CoroutineHost.h"
#include "Infrastructure/Pooling/PlainPool.h"
#include "Infrastructure/Sounds/SoundContainer.h"
#include "Infrastructure/Sounds/SoundInstaller.h"
#include "Infrastructure/Sounds/SoundInvoker.h"
#include "Infrastructure/Sounds/SoundPlayer.h"
#include "Infrastructure/Sounds/SoundRecipes.h"
#include "Infrastructure/Sounds/SoundService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Infrastructure;

namespace {

// Synthesising every clip once is enough for the whole suite.
const SoundBank& Bank() {
    // Made on the first call and kept until the program ends, so it outlives each fixture whose
    // voices share its samples.
    static const SoundBank bank = MakeGameSoundBank();
    return bank;
}

AudioClip ClipOfSeconds(double seconds) {
    // At 1000 samples a second a length in milliseconds is a sample count. Adding 0.5 rounds
    // instead of cutting off, so a product of 1009.9999 still gives 1010 samples; the pitch test
    // depends on telling 1.0 s from 1.01 s.
    const int rate = 1000;
    return AudioClip::FromFloat(std::vector<float>(static_cast<std::size_t>(seconds * rate + 0.5), 0.1f), 1, rate);
}

// A scene with the sound container, a routine host and a plain pool, and the services built on
// them by the sound installer.
class SoundServiceTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 60.0;

    PreferenceStore store;
    // Declared after the store it is given, so it is destroyed while the store still exists.
    ScopedPrefs prefs{store};
    Runtime runtime;
    AudioSystem audio{AudioSettings{.Silent = true}};
    // From here on the initialisers use members declared above them: the scene needs the runtime,
    // the host and the pool need the scene, and the voices need the scene and the audio system.
    // Reordering the declarations would break the setup.
    Scene& scene = runtime.ActiveScene();
    CoroutineHost& host = scene.CreateNode("Routines").AddComponent<CoroutineHost>();
    PlainPool& pool = scene.CreateNode("Pool").AddComponent<PlainPool>();
    SoundContainer& sounds = SoundContainer::Create(scene, nullptr, audio, Bank());
    // Last, so destroyed first, while the objects bound into it by reference are still alive.
    Container container;

    void SetUp() override {
        // Supplies what the sound services are built from: the service takes the routine host and
        // the invoker, and the invoker takes the pool.
        container.BindInstance<AudioSystem>(audio);
        container.BindInstance<PlainPool>(pool);
        host.InstallBindings(container);
        SoundInstaller(sounds).InstallBindings(container);
    }
    // The script is static state and would otherwise feed its unused values to the next test.
    void TearDown() override { Random::ClearScript(); }

    ISoundService& Service() { return container.Resolve<ISoundService>(); }
    SoundInvoker& Invoker() { return container.Resolve<SoundInvoker>(); }
    // Voices lie in id order, so the id's number is the index.
    AudioSource& Voice(SoundId id) { return sounds.Sounds().at(static_cast<std::size_t>(id))->Source(); }
    // Frames and the silent voices' clock move together.
    void Seconds(double seconds) {
        // Runs whole frames, rounding up: 0.31 s is 18.6 frames and runs 19. The 1e-9 absorbs the
        // error of repeated addition, so that 0.3 s stays at 18 frames and does not gain one.
        for (double t = 0; t < seconds - 1e-9; t += Dt) {
            runtime.Step(Dt);
            audio.Advance(Dt);
        }
    }
};

TEST_F(SoundServiceTest, TheContainerHasOneVoicePerSoundWithItsOwnClip) {
    ASSERT_EQ(sounds.Sounds().size(), static_cast<std::size_t>(SoundIdCount));
    EXPECT_TRUE(Voice(SoundId::Empty).Clip().IsEmpty());
    for (int i = 1; i < SoundIdCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        SCOPED_TRACE(std::string(SoundIdNames().Name(id)));
        EXPECT_EQ(sounds.Sounds()[i]->Node().Name(), SoundIdNames().Name(id));
        EXPECT_FALSE(Voice(id).Clip().IsEmpty());
        EXPECT_TRUE(Voice(id).Clip().SharesSamplesWith(Bank().Get(SoundIdNames().Name(id))));
        // Comparing with the lower ids is enough to cover each pair once; j starts at 1 because
        // Empty has no samples to share.
        for (int j = 1; j < i; ++j) EXPECT_FALSE(Voice(id).Clip().SharesSamplesWith(Voice(static_cast<SoundId>(j)).Clip()));
    }
}

TEST_F(SoundServiceTest, TheDesignTimeListingLogsEveryVoiceName) {
    LogCapture log;
    sounds.CreateKeyEnumByChild();
    ASSERT_EQ(log.Entries().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a "begins with" check.
    EXPECT_EQ(log.Entries()[0].Text.rfind("Empty,\nClick,\nClickLoud,\n", 0), 0u);
    EXPECT_NE(log.Entries()[0].Text.find("BigEnemyJump,\nStepSqueak,\n"), std::string::npos);
}

TEST_F(SoundServiceTest, TheSwitchIsWrittenOnOnFirstRunAndReadBackAfter) {
    EXPECT_TRUE(Service().IsPlay());
    // The fallback of -1 would show a missing key, so a 1 proves that the value was really
    // written.
    EXPECT_EQ(store.GetInt("SoundState", -1), 1);
    Service().SetState(false);
    EXPECT_EQ(store.GetInt("SoundState", -1), 0);
    SoundInvoker invoker(pool);
    struct Case {
        int Stored;
        bool On;
    };
    // A new service is built per case because the stored value is read when a service starts up.
    // Only 1 counts as on: 5 reads as off, though it is not zero.
    for (Case c : {Case{0, false}, Case{1, true}, Case{5, false}}) {
        store.SetInt("SoundState", c.Stored);
        EXPECT_EQ(SoundService(sounds, host, invoker).IsPlay(), c.On) << c.Stored;
    }
}

TEST_F(SoundServiceTest, PlayRestartsTheVoiceOnlyWhileOn) {
    Service().Play(SoundId::Click);
    EXPECT_TRUE(Voice(SoundId::Click).IsPlaying());
    Seconds(Voice(SoundId::Click).Clip().Length() * 0.5);
    Service().Play(SoundId::Click);  // a second play restarts the one voice
    // Half a length plus three quarters is 1.25 lengths, so without the restart the clip would be
    // over. Restarted, it stands at 0.75, or about 0.79 with the highest pitch rise of 1.05.
    Seconds(Voice(SoundId::Click).Clip().Length() * 0.75);
    EXPECT_TRUE(Voice(SoundId::Click).IsPlaying());

    Service().StopAll();
    Service().SetState(false);
    Service().Play(SoundId::Bonus);
    Service().OldPlay(SoundId::Bonus);
    Service().PlayRandom({SoundId::Bonus});
    EXPECT_FALSE(Voice(SoundId::Bonus).IsPlaying());
}

TEST_F(SoundServiceTest, PlayLoopMarksTheVoiceLoopingEvenWhileOff) {
    Service().SetState(false);
    Service().PlayLoop(SoundId::Electricity);
    // While off, PlayLoop still sets the loop flag but starts nothing; the plain Play further down
    // then loops because of that flag.
    EXPECT_TRUE(Voice(SoundId::Electricity).Loop());
    EXPECT_FALSE(Voice(SoundId::Electricity).IsPlaying());
    Service().SetState(true);
    Service().Play(SoundId::Electricity);
    // Two and a half lengths, well past the point where a single pass would have ended.
    Seconds(Voice(SoundId::Electricity).Clip().Length() * 2.5);
    EXPECT_TRUE(Voice(SoundId::Electricity).IsPlaying());

    // Switching off leaves a running loop alone; only a stop ends it.
    Service().SetState(false);
    Seconds(0.5);
    EXPECT_TRUE(Voice(SoundId::Electricity).IsPlaying());
    Service().OldStop(SoundId::Electricity);
    EXPECT_FALSE(Voice(SoundId::Electricity).IsPlaying());
    // A stop clears the flag as well; left set, it would make the next plain Play of this voice
    // loop.
    EXPECT_FALSE(Voice(SoundId::Electricity).Loop());

    Service().SetState(true);
    Service().PlayLoop(SoundId::Fireball);
    Service().PlayLoop(SoundId::OrbHit);
    Service().StopAll();
    for (SoundId id : {SoundId::Fireball, SoundId::OrbHit}) {
        EXPECT_FALSE(Voice(id).IsPlaying());
        EXPECT_FALSE(Voice(id).Loop());
    }
}

TEST_F(SoundServiceTest, ShortClipsGetASmallPitchRiseAndLongerOnesPlayAtOne) {
    struct Case {
        double Seconds;
        double Unit;
        float Pitch;
    };
    // Clips of up to one second get a pitch of 1 + 0.05 * unit, so a unit of 0.5 gives 1.025 and
    // 1.0 gives 1.05. At 1.01 s the pitch is 1 even with a unit of 1.0.
    const Case cases[] = {{1.0, 1.0, 1.05f}, {0.2, 0.5, 1.025f}, {1.01, 1.0, 1.0f}, {3.0, 0.0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seconds);
        Voice(SoundId::Bounce).SetClip(ClipOfSeconds(c.Seconds));
        // A wrong pitch set beforehand shows that Play writes the value, also when the result is a
        // plain 1.
        Voice(SoundId::Bounce).SetPitch(2.0f);
        // A unit that the previous case did not draw must not be taken by this one.
        Random::ClearScript();
        Random::ScriptUnits({c.Unit});
        Service().Play(SoundId::Bounce);
        EXPECT_NEAR(Voice(SoundId::Bounce).Pitch(), c.Pitch, 1e-5);
    }
}

TEST_F(SoundServiceTest, PauseByIdHoldsAndResumesWhateverTheSwitch) {
    Voice(SoundId::Countdown).SetClip(ClipOfSeconds(2.0));
    Service().Play(SoundId::Countdown);
    Service().SetState(false);
    Service().SetPauseById(SoundId::Countdown, true);
    EXPECT_TRUE(Voice(SoundId::Countdown).IsPaused());
    Service().SetPauseById(SoundId::Countdown, false);
    EXPECT_TRUE(Voice(SoundId::Countdown).IsPlaying());
}

TEST_F(SoundServiceTest, PlayRandomPicksOneOfTheIds) {
    // The scripted integer is the index into the list, so 2 picks SpellHit.
    Random::ScriptInts({2});
    Service().PlayRandom({SoundId::BowHit, SoundId::CannonHit, SoundId::SpellHit});
    EXPECT_TRUE(Voice(SoundId::SpellHit).IsPlaying());
    EXPECT_FALSE(Voice(SoundId::BowHit).IsPlaying());
    LogCapture log;
    Service().PlayRandom({});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayRandom with no sounds"));
}

TEST_F(SoundServiceTest, PlayNoStopPlaysAPooledCopyAndHandsItBackAfterTheClip) {
    Voice(SoundId::CoinsSmall).SetVolume(0.4f);
    int played = 0;
    Service().PlayNoStop(SoundId::CoinsSmall, [&] { ++played; });
    Service().PlayNoStop(SoundId::CoinsSmall);
    ASSERT_EQ(Invoker().CurrentSources().size(), 2u);
    // Used only before time moves on, while the copy is still out of the pool.
    AudioSourceComponent& copy = *Invoker().CurrentSources()[0];
    EXPECT_EQ(copy.Node().Name(), "CoinsSmall");
    EXPECT_TRUE(copy.Source().IsPlaying());
    EXPECT_FLOAT_EQ(copy.Source().Volume(), 0.4f);
    EXPECT_TRUE(copy.Source().Clip().SharesSamplesWith(Voice(SoundId::CoinsSmall).Clip()));
    EXPECT_FALSE(Voice(SoundId::CoinsSmall).IsPlaying());  // the container's voice is left alone

    // The return counts unscaled time, so a stopped game clock does not hold it.
    Time::SetTimeScale(0.0f);
    // The extra 0.1 s leaves room for the frame in which the copies are handed back.
    Seconds(Voice(SoundId::CoinsSmall).Clip().Length() + 0.1);
    Time::SetTimeScale(1.0f);
    // Two copies were played but just the first call passed a callback.
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(Invoker().CurrentSources().empty());
    auto prefab = runtime.Prefabs().Find(SoundInvoker::TemplatePath);
    // Both copies are back, counted under the template they were made from.
    EXPECT_EQ(pool.IdleCount(prefab), 2u);

    Service().SetState(false);
    Service().PlayNoStop(SoundId::CoinsSmall);
    EXPECT_TRUE(Invoker().CurrentSources().empty());
}

TEST_F(SoundServiceTest, PlayQueuePlaysOncePerCallAndANewCallCutsTheWaitShort) {
    Service().PlayQueue(SoundId::Purchase, 1.0f);
    // IsQueuePlaying is asked of the concrete class, hence the cast from the interface.
    auto& service = static_cast<SoundService&>(Service());
    EXPECT_TRUE(service.IsQueuePlaying());
    EXPECT_EQ(Invoker().CurrentSources().size(), 1u);
    Seconds(0.3);
    // The second call, at 0.3 s, replaces the wait that would end at 1.0 with one that ends at
    // 1.3. So the queue still plays at 1.1 s and is done at 1.5 s.
    Service().PlayQueue(SoundId::Purchase, 1.0f);
    EXPECT_EQ(Invoker().CurrentSources().size(), 2u);
    Seconds(0.8);  // the first call's wait would have ended here
    EXPECT_TRUE(service.IsQueuePlaying());
    Seconds(0.4);
    EXPECT_FALSE(service.IsQueuePlaying());

    // The wait is on game time: a stopped clock holds it.
    Service().PlayQueue(SoundId::Purchase, 0.5f);
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_TRUE(service.IsQueuePlaying());
    Time::SetTimeScale(1.0f);
    // The second spent with the clock stopped did not count, so the full 0.5 s still has to pass;
    // 0.6 leaves a margin.
    Seconds(0.6);
    EXPECT_FALSE(service.IsQueuePlaying());

    Service().SetState(false);
    Service().PlayQueue(SoundId::Purchase, 0.5f);
    EXPECT_FALSE(service.IsQueuePlaying());
}

TEST_F(SoundServiceTest, PitchModeMakesSuccessiveShortSoundsClimb) {
    Service().SetPitchMode(true);
    Random::ScriptUnits({1.0, 1.0, 0.5});
    for (int i = 0; i < 3; ++i) Service().PlayNoStop(SoundId::Click);
    // In this mode the rises add up across calls: 1.05, then 1.10, then 1.125 with the last unit
    // of 0.5.
    EXPECT_NEAR(Invoker().CurrentPitch(), 1.125f, 1e-5);
    EXPECT_NEAR(Invoker().CurrentSources()[2]->Source().Pitch(), 1.125f, 1e-5);

    Service().SetPitchMode(false);
    Random::ScriptUnits({0.2});
    Service().PlayNoStop(SoundId::Click);
    // 1 + 0.05 * 0.2 = 1.01: with the mode off, the climb is forgotten; carried on from 1.125 it
    // would be 1.135.
    EXPECT_NEAR(Invoker().CurrentPitch(), 1.01f, 1e-5);
}

TEST_F(SoundServiceTest, InvokerStopEndsTheFirstCopyOfAClip) {
    SoundInvoker& invoker = Invoker();
    invoker.Play(SoundId::Bounce, Voice(SoundId::Bounce).Clip(), 1.0f);
    invoker.Play(SoundId::Bonus, Voice(SoundId::Bonus).Clip(), 1.0f);
    invoker.Play(SoundId::Bounce, Voice(SoundId::Bounce).Clip(), 1.0f);
    // Keeps a handle of its own, because Stop takes the entry out of the list and index 0 then
    // means another copy.
    Ref<AudioSourceComponent> first = invoker.CurrentSources()[0];
    invoker.Stop(Voice(SoundId::Bounce).Clip());
    EXPECT_FALSE(first->Source().IsPlaying());
    // The list goes from Bounce, Bonus, Bounce to Bonus, Bounce: one call ends one copy, although
    // two play the same clip.
    ASSERT_EQ(invoker.CurrentSources().size(), 2u);
    EXPECT_EQ(invoker.CurrentSources()[0]->Node().Name(), "Bonus");
    invoker.PauseAll();
    for (auto& copy : invoker.CurrentSources()) EXPECT_TRUE(copy->Source().IsPaused());
    invoker.ResumeAll();
    for (auto& copy : invoker.CurrentSources()) EXPECT_TRUE(copy->Source().IsPlaying());
}

TEST_F(SoundServiceTest, TheServiceIsBoundToItsInterfaceOnly) {
    // Code that uses the service has to ask for ISoundService; the concrete class has no binding.
    EXPECT_THROW(container.Resolve<SoundService>(), MissingBindingError);
    EXPECT_EQ(&container.Resolve<SoundContainer>(), &sounds);
    EXPECT_TRUE(runtime.Prefabs().Has(SoundInvoker::TemplatePath));
}

TEST_F(SoundServiceTest, ASoundPlayerPlaysItsSoundThroughTheService) {
    auto& player = scene.CreateNode("Footsteps").AddComponent<SoundPlayer>();
    // The player gets its service by injection, so this must come before the first PlaySound.
    container.Inject(player);
    EXPECT_EQ(player.description, "Enemy Footstep");
    player.soundToPlay = SoundId::StepSqueak;
    player.PlaySound();
    EXPECT_TRUE(Voice(SoundId::StepSqueak).IsPlaying());
    // An id passed in is played in place of the one in soundToPlay.
    player.PlaySound(SoundId::SmallJump);
    EXPECT_TRUE(Voice(SoundId::SmallJump).IsPlaying());
}

TEST_F(SoundServiceTest, ASoundWithoutAVoiceIsLoggedAndSkipped) {
    LogCapture log;
    // 42 is one past the last voice, so the lookup finds no source and the call ends in a warning.
    Service().Play(static_cast<SoundId>(SoundIdCount));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SoundService] No audio source for sound 42"));
}

}  // namespace
