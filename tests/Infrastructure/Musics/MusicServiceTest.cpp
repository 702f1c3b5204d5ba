/*
 * Checks that the music setting is loaded, applied and stored, and that the built-in track loops
 * cleanly. Starting the container makes the service read the stored state and play or stay quiet.
 * Later switches change playback and the store together. The audio device is silent and its time
 * is advanced by hand. Anything placed in the store beforehand must therefore be written before
 * Start is called.
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Musics/BackgroundTrack.h"
#include "Infrastructure/Musics/MusicContainer.h"
#include "Infrastructure/Musics/MusicInstaller.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Infrastructure;

namespace {

// The music service as the scene's container makes it, over a silent audio device.
class MusicServiceTest : public ::testing::Test {
protected:
    PreferenceStore store;
    ScopedPrefs prefs{store};
    Runtime runtime;
    AudioSystem audio{AudioSettings{.Silent = true}};
    // The container is created in the scene and uses the audio system, so both are declared above
    // it.
    MusicContainer& container = MusicContainer::Create(runtime.ActiveScene(), audio);
    Container services;
    // Declared as a member so that it is listening before Start, which is when the service logs
    // the state it loaded.
    LogCapture log;

    // Install, start, then resolve: the music must already be playing, or deliberately quiet, once
    // the container has started.
    IMusicService& Start() {
        MusicInstaller(container).InstallBindings(services);
        services.Start();
        return services.Resolve<IMusicService>();
    }
    bool Playing() { return container.BackgroundMusic->Source().IsPlaying(); }
};

TEST_F(MusicServiceTest, FirstRunWritesOnAndStartsTheMusicWhenTheContainerStarts) {
    Start();
    EXPECT_TRUE(Playing());
    // The default of -1 shows that the first run really wrote 1 and that the value is not just a
    // fallback.
    EXPECT_EQ(store.GetInt("MusicState", -1), 1);
    EXPECT_TRUE(log.Contains("[Music] Load state play disabled"));
    EXPECT_TRUE(log.Contains("[Music] Play: True"));
}

TEST_F(MusicServiceTest, StoredOffStaysQuietUntilSwitchedOn) {
    // Has to precede Start, since the state is read while the container starts.
    store.SetInt("MusicState", 0);
    IMusicService& music = Start();
    EXPECT_FALSE(music.IsPlay());
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(log.Contains("[Music] Load state IsPlay: False"));
    EXPECT_TRUE(log.Contains("[Music] Play: False"));

    music.SetState(true);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(store.GetInt("MusicState", -1), 1);
}

TEST_F(MusicServiceTest, SwitchingOffStopsAtOnceAndIsRemembered) {
    IMusicService& music = Start();
    audio.Advance(30.0);  // long past the loop's length: a looping track still plays
    EXPECT_TRUE(Playing());
    music.SetState(false);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(store.GetInt("MusicState", -1), 0);
    music.Stop();  // off: nothing to stop, nothing breaks
    EXPECT_FALSE(Playing());
}

TEST(BackgroundTrackTest, ALoopThatStartsAndEndsQuietly) {
    const AudioClip& clip = BackgroundTrack::Get();
    ASSERT_FALSE(clip.IsEmpty());
    // Four beats to a bar and 60 / BeatsPerMinute seconds to a beat. Two bars at 120 would last 2
    // x 4 x 0.5 = 4 seconds.
    EXPECT_NEAR(clip.Length(), BackgroundTrack::Bars * 4 * 60.0 / BackgroundTrack::BeatsPerMinute, 0.01);
    // Repeated calls must share one set of samples and not build the track again.
    EXPECT_TRUE(clip.SharesSamplesWith(BackgroundTrack::Get()));
    // The seam: the last and first samples are close, so the loop does not click.
    const float first = clip.SampleAt(0, 0);
    const float last = clip.SampleAt(clip.FrameCount() - 1, 0);
    EXPECT_LT(std::abs(first - last), 0.05f);
}

}  // namespace
