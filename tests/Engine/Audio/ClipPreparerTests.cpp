#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipPreparer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

const AudioDeviceFormat Device{44100, AUDIO_S16SYS, 2};

std::vector<float> Ramp(std::size_t frames, float scale) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = scale * static_cast<float>(i % 100) / 100.0f;
    return samples;
}

TEST(ClipPreparerTest, MakesDeferredClipsOnItsThreadWithTheSameSamples) {
    std::mutex mutex;
    std::vector<std::thread::id> makers;
    std::vector<AudioClip> clips;
    for (int i = 0; i < 3; ++i) {
        clips.push_back(AudioClip::Deferred("Clip" + std::to_string(i), [&mutex, &makers, i] {
            std::lock_guard lock(mutex);
            makers.push_back(std::this_thread::get_id());
            return AudioClip::FromFloat(Ramp(22050, 0.2f * static_cast<float>(i + 1)), 1, 22050);
        }));
    }
    {
        ClipPreparer preparer(Device);
        for (const AudioClip& clip : clips) preparer.Add(clip);
        preparer.Finish();
        for (const AudioClip& clip : clips) EXPECT_TRUE(clip.IsMade()) << clip.Name();
    }
    ASSERT_EQ(makers.size(), 3u);
    for (const std::thread::id maker : makers) EXPECT_NE(maker, std::this_thread::get_id());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::vector<float> expected = Ramp(22050, 0.2f * static_cast<float>(i + 1));
        ASSERT_EQ(clips[i].FrameCount(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clips[i].FloatSamples().begin())) << clips[i].Name();
        EXPECT_EQ(clips[i].Name(), "Clip" + std::to_string(i));
    }
}

// The recipe holds until go is set: a use meanwhile waits and gets the whole clip, and a preparer
// that goes meanwhile leaves the clips it has not begun deferred.
TEST(ClipPreparerTest, AUseWhileItIsBeingMadeWaitsAndClipsNotBegunStayDeferred) {
    std::promise<void> started, go;
    std::shared_future<void> goSignal = go.get_future().share();
    int slowMade = 0, laterMade = 0;
    const AudioClip slow = AudioClip::Deferred("Slow", [&] {
        ++slowMade;
        started.set_value();
        goSignal.wait();
        return AudioClip::FromFloat(Ramp(1000, 1.0f), 1, 22050);
    });
    const AudioClip later = AudioClip::Deferred("Later", [&] {
        ++laterMade;
        return AudioClip::FromFloat(Ramp(500, 1.0f), 1, 22050);
    });
    auto preparer = std::make_unique<ClipPreparer>(Device);
    preparer->Add(slow);
    preparer->Add(later);
    started.get_future().wait();

    std::thread release([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        go.set_value();
    });
    // The preparer is inside the recipe: this waits for it rather than making the clip again.
    EXPECT_EQ(slow.FrameCount(), 1000u);
    release.join();
    preparer.reset();
    EXPECT_EQ(slowMade, 1);

    // Whether the preparer reached it before it went or not, the clip is whole and made once.
    EXPECT_EQ(later.FrameCount(), 500u);
    EXPECT_EQ(laterMade, 1);
}

TEST(ClipPreparerTest, ASilentSystemMakesNothingAhead) {
    AudioSettings settings;
    settings.Silent = true;
    AudioSystem audio(settings);
    int made = 0;
    const AudioClip clip = AudioClip::Deferred("Quiet", [&made] {
        ++made;
        return AudioClip::FromFloat(Ramp(100, 1.0f), 1, 22050);
    });
    audio.Prepare(clip);
    EXPECT_FALSE(clip.IsMade());
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace Engine
