/*
 * Checks that the music follows the stored on/off state, that two tracks cross-fade, and that the
 * written tracks are long, distinct and loop smoothly. The installer binds the service over a
 * container of audio sources; starting the services loads the saved state and plays or stays
 * quiet, and SetState changes both the sound and the stored value. Fades advance through Tick,
 * called here by hand after each runtime step. The track tests need no service and inspect the
 * scores and clips directly.
 */
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Container/Container.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Musics/BackgroundTrack.h"
#include "Infrastructure/Musics/MusicService.h"

#include <array>
#include <vector>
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
    // Declaration order counts here: prefs needs the store, and the music container needs the
    // runtime's scene and the audio system. The log capture is open before Start, so messages from
    // loading are caught.
    PreferenceStore store;
    ScopedPrefs prefs{store};
    Runtime runtime;
    AudioSystem audio{AudioSettings{.Silent = true}};
    MusicContainer& container = MusicContainer::Create(runtime.ActiveScene(), audio);
    Container services;
    LogCapture log;

    // Not part of the fixture's construction, so a test can first put a saved state in the store;
    // the service reads it while starting.
    IMusicService& Start() {
        MusicInstaller(container).InstallBindings(services);
        services.Start();
        return services.Resolve<IMusicService>();
    }
    // Looks at the menu track's source alone; the level track is checked through its own source.
    bool Playing() { return container.BackgroundMusic->Source().IsPlaying(); }
};

TEST_F(MusicServiceTest, FirstRunWritesOnAndStartsTheMusicWhenTheContainerStarts) {
    Start();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(store.GetInt("MusicState", -1), 1);
    EXPECT_TRUE(log.Contains("[Music] Load state play disabled"));
    EXPECT_TRUE(log.Contains("[Music] Play: True"));
}

TEST_F(MusicServiceTest, StoredOffStaysQuietUntilSwitchedOn) {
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

TEST_F(MusicServiceTest, ASwitchCrossFadesToTheOtherTrackOnRealTime) {
    // The cast reaches SwitchTo, Tick and the levels on the class that the container made.
    auto& music = static_cast<MusicService&>(Start());
    auto& menu = container.BackgroundMusic->Source();
    auto& level = container.LevelMusic->Source();
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_FALSE(level.IsPlaying());

    runtime.GetTime().SetTimeScale(0.0f);  // a pausing popup does not hold the fade
    music.SwitchTo(MusicTrack::Level);
    EXPECT_EQ(music.CurrentTrack(), MusicTrack::Level);
    EXPECT_TRUE(level.IsPlaying());
    EXPECT_FLOAT_EQ(level.Volume(), 0.0f);
    // The fade's length in frames at 60 per second. The first loop runs half of it and the second
    // a full length more, so the fade is well over when the end state is checked.
    const int frames = static_cast<int>(MusicService::CrossFadeSeconds * 60.0f);
    // The comma puts both calls in the loop body: time moves first, then the service reacts to it.
    for (int i = 0; i < frames / 2; ++i) runtime.Step(1.0 / 60.0), music.Tick();
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_GT(level.Volume(), 0.2f);
    EXPECT_GT(menu.Volume(), 0.2f);
    // The two levels add up to about 1 halfway through, so one track rises as the other falls.
    EXPECT_NEAR(music.Level(MusicTrack::Menu) + music.Level(MusicTrack::Level), 1.0f, 0.02f);
    for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60.0), music.Tick();
    EXPECT_FALSE(menu.IsPlaying()) << "faded out and stopped";
    EXPECT_FLOAT_EQ(level.Volume(), BackgroundTrack::Volume);

    // Switched while off: nothing sounds, and switching on plays the chosen track.
    music.SetState(false);
    music.SwitchTo(MusicTrack::Menu);
    EXPECT_FALSE(menu.IsPlaying());
    music.SetState(true);
    EXPECT_TRUE(menu.IsPlaying());
    EXPECT_FALSE(level.IsPlaying());
}

// One bar of a melody, as notes relative to the bar's start.
std::vector<std::array<float, 3>> BarOf(const std::vector<Note>& melody, int bar) {
    std::vector<std::array<float, 3>> notes;
    for (const Note& n : melody)
        if (n.Beat >= bar * 4.0f && n.Beat < (bar + 1) * 4.0f) notes.push_back({n.Beat - bar * 4.0f, n.Beats, n.Pitch});
    return notes;
}

TEST(BackgroundTrackTest, EachTrackRunsOverAMinuteWithItsOwnMelodyThatNeverRepeatsBeforeTheEnd) {
    const BackgroundTrack::Score menu = BackgroundTrack::Write(MusicTrack::Menu);
    const BackgroundTrack::Score level = BackgroundTrack::Write(MusicTrack::Level);
    for (MusicTrack track : {MusicTrack::Menu, MusicTrack::Level}) {
        const BackgroundTrack::Score score = BackgroundTrack::Write(track);
        SCOPED_TRACE(static_cast<int>(track));
        EXPECT_GE(BackgroundTrack::LengthSeconds(track), 60.0);
        // An empty melody would make all bars equal, so the test stops here rather than report
        // every period as a repeat.
        ASSERT_FALSE(score.Melody.empty());
        // No period shorter than the track: some bar differs from the one that many bars later.
        for (int period = 1; period < score.Bars; ++period) {
            bool differs = false;
            // With 8 bars and a period of 4, bars 0 to 3 are compared with 4 to 7. One difference
            // rules the period out, so the search ends there.
            for (int bar = 0; bar + period < score.Bars && !differs; ++bar)
                differs = BarOf(score.Melody, bar) != BarOf(score.Melody, bar + period);
            EXPECT_TRUE(differs) << "the melody repeats every " << period << " bars";
        }
    }
    EXPECT_NE(menu.BeatsPerMinute, level.BeatsPerMinute);
    EXPECT_NE(BarOf(menu.Melody, 4), BarOf(level.Melody, 4)) << "each track has its own melody";
}

TEST(BackgroundTrackTest, EachLoopMeetsItsStartWithoutAClick) {
    for (MusicTrack track : {MusicTrack::Menu, MusicTrack::Level}) {
        const AudioClip& clip = BackgroundTrack::Get(track);
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_NEAR(clip.Length(), BackgroundTrack::LengthSeconds(track), 0.01);
        // Asking twice must give the same samples, not a second rendering of the track.
        EXPECT_TRUE(clip.SharesSamplesWith(BackgroundTrack::Get(track)));
        // In a loop the last sample is followed directly by the first, and a large jump between
        // them would be heard as a click.
        const float first = clip.SampleAt(0, 0);
        const float last = clip.SampleAt(clip.FrameCount() - 1, 0);
        EXPECT_LT(std::abs(first - last), 0.05f);
    }
}

}  // namespace
