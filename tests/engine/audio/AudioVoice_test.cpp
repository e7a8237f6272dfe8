#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestFixture.h"

namespace sk::test {
namespace {

using AudioVoiceTest = AudioTest;

// Frames ticked until the voice stops playing.
int FramesUntilStopped(AudioVoice& voice, int limit = 10000) {
    int n = 0;
    while (voice.isPlaying() && n < limit) {
        AudioMixer::Tick(kFrame);
        ++n;
    }
    return n;
}

TEST_F(AudioVoiceTest, PlayLastsTheClipLengthOnTheMixerClock) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/short", 0.1));
    EXPECT_FALSE(voice.isPlaying());
    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(Busy(), 1);
    Frames(3);
    EXPECT_NEAR(voice.time(), 3 * kFrame, 1e-6);
    // 0.1 s at 1/60 s a frame: still playing after 5 frames, done with the 6th.
    EXPECT_EQ(FramesUntilStopped(voice), 3);
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0u);

    // Play again restarts from the top; so does Play while playing.
    voice.Play();
    Frames(4);
    voice.Play();
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_EQ(FramesUntilStopped(voice), 6);
}

TEST_F(AudioVoiceTest, LoopingRunsUntilStoppedOrSwitchedOff) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/loop", 0.1));
    voice.SetLoop(true);
    voice.Play();
    Frames(100);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_LT(voice.time(), 0.1);
    EXPECT_EQ(Busy(), 1);  // one looping channel, not one per pass

    voice.SetLoop(false);  // ends with the pass under way
    int left = FramesUntilStopped(voice);
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 6);
    EXPECT_EQ(Busy(), 0);  // the looping channel is halted, not left to run

    voice.Play();
    voice.SetLoop(true);  // switched on during a single pass: it goes on past the end
    Frames(20);
    EXPECT_TRUE(voice.isPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);
}

TEST_F(AudioVoiceTest, DelayedStartCountsAsPlayingAndTakesItsChannelWhenDue) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/late", 0.1));
    // A zero, negative or unusable delay starts at once.
    for (float d : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        voice.PlayDelayed(d);
        EXPECT_EQ(Busy(), 1) << d;
        voice.Stop();
    }
    // Stopped during the delay: it never starts.
    voice.PlayDelayed(0.2f);
    Frames(5);
    voice.Stop();
    Frames(60);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);

    voice.PlayDelayed(0.5f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);
    Frames(29);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_EQ(Busy(), 0);
    Frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(FramesUntilStopped(voice), 6);
}

TEST_F(AudioVoiceTest, PauseHoldsThePlaceAndPlayResumesIt) {
    AudioVoice voice;
    voice.Pause();  // nothing playing: nothing to pause
    EXPECT_FALSE(voice.isPaused());
    voice.SetClip(Tone("Audio/pause", 0.1));

    // A delay paused half way waits out only the rest.
    voice.PlayDelayed(0.1f);
    Frames(3);
    voice.Pause();
    Frames(30);
    EXPECT_EQ(Busy(), 0);
    voice.UnPause();
    Frames(2);
    EXPECT_EQ(Busy(), 0);
    Frames(1);
    EXPECT_EQ(Busy(), 1);
    // Stop clears the pause as well.
    voice.Pause();
    voice.Stop();
    EXPECT_FALSE(voice.isPaused());
    EXPECT_FALSE(voice.isPlaying());

    voice.Play();
    Frames(2);
    voice.Pause();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(voice.isPaused());
    const double at = voice.time();
    Frames(50);
    EXPECT_EQ(voice.time(), at);
    EXPECT_EQ(Busy(), 1);  // the channel is held, not released
    voice.UnPause();
    EXPECT_TRUE(voice.isPlaying());
    Frames(2);
    voice.Pause();
    voice.Play();  // on a paused voice: resume, not restart
    EXPECT_FALSE(voice.isPaused());
    EXPECT_NEAR(voice.time(), 4 * kFrame, 1e-6);
    EXPECT_EQ(FramesUntilStopped(voice), 2);
}

TEST_F(AudioVoiceTest, MutedVoiceKeepsPlayingSilently) {
    auto clip = Tone("Audio/mute", 0.1);
    AudioVoice loud, muted;
    loud.SetClip(clip);
    muted.SetClip(clip);
    muted.SetMute(true);
    loud.Play();
    muted.Play();
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(muted.isPlaying(), loud.isPlaying());
        EXPECT_EQ(muted.time(), loud.time());
    }
    Frames(1);
    EXPECT_FALSE(muted.isPlaying());
    EXPECT_FALSE(loud.isPlaying());
}

TEST_F(AudioVoiceTest, OneShotsOverlapAndFollowTheVoice) {
    auto shortClip = Tone("Audio/a", 0.1);
    auto longClip = Tone("Audio/b", 0.2, 660);
    AudioVoice voice;
    voice.PlayOneShot(shortClip, 0.5f);
    Frames(3);
    voice.PlayOneShot(longClip);
    voice.PlayOneShot(longClip);
    EXPECT_EQ(Busy(), 3);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);  // the voice's own clip is not playing
    // The last one-shot ends 0.2 s after it started.
    EXPECT_EQ(FramesUntilStopped(voice), 12);
    RestartDevice();

    // A one-shot does not stop the clip, the clip does not stop a one-shot; pause and Stop take both.
    voice.SetClip(shortClip);
    voice.Play();
    voice.PlayOneShot(longClip);
    voice.Play();
    EXPECT_EQ(Busy(), 2);
    voice.Pause();
    Frames(30);
    EXPECT_FALSE(voice.isPlaying());
    voice.UnPause();
    EXPECT_EQ(FramesUntilStopped(voice), 12);
    RestartDevice();
    voice.PlayOneShot(longClip);
    voice.Play();
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsTheOldOne) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/one", 0.2));
    voice.Play();
    Frames(2);
    voice.SetClip(Tone("Audio/two", 0.1));
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);
    voice.Play();
    EXPECT_EQ(FramesUntilStopped(voice), 6);

    // The same clip again changes nothing.
    voice.Play();
    voice.SetClip(voice.clip());
    EXPECT_TRUE(voice.isPlaying());
    // Nor does it leave a pause behind without anything to resume.
    voice.Pause();
    voice.SetClip(nullptr);
    EXPECT_FALSE(voice.isPaused());
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(AudioVoiceTest, ListenerPauseHoldsEveryVoice) {
    auto clip = Tone("Audio/hold", 0.1);
    AudioVoice playing, delayed, later;
    playing.SetClip(clip);
    delayed.SetClip(clip);
    later.SetClip(clip);
    playing.Play();
    delayed.PlayDelayed(0.05f);
    Frames(1);
    AudioMixer::SetListenerPaused(true);
    Frames(100);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_TRUE(delayed.isPlaying());
    EXPECT_NEAR(playing.time(), kFrame, 1e-6);
    EXPECT_EQ(Busy(), 1);
    later.Play();  // started during the hold: its channel waits for the end of it
    EXPECT_TRUE(later.isPlaying());
    EXPECT_EQ(Busy(), 1);
    AudioMixer::SetListenerPaused(false);
    EXPECT_EQ(Busy(), 2);
    // Each goes on from where the hold found it.
    EXPECT_EQ(FramesUntilStopped(playing), 5);
    EXPECT_EQ(FramesUntilStopped(later), 1);
    EXPECT_EQ(FramesUntilStopped(delayed), 2);  // 2 frames of delay and 6 of clip, less the 6 just ticked
}

TEST_F(AudioVoiceTest, ChannelsGrowWithTheNumberOfVoices) {
    auto clip = Tone("Audio/many", 0.1);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(std::make_unique<AudioVoice>());
        voices.back()->SetClip(clip);
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    EXPECT_EQ(Busy(), 40);
    EXPECT_GE(AudioDevice::channels()->channelCount(), 40);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 40u);
    voices.erase(voices.begin(), voices.begin() + 20);  // destroying a voice silences it
    EXPECT_EQ(Busy(), 20);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 20u);
    Frames(10);
    for (auto& v : voices) EXPECT_TRUE(v->isPlaying());
    voices.clear();
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0u);
}

TEST_F(AudioVoiceTest, ChannelsTheMixerFinishedAreFreedOnTheMainThread) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/blip", 0.05));
    voice.Play();
    Frames(10);  // done by the game's clock; the mixer may still be sounding the tail
    EXPECT_FALSE(voice.isPlaying());
    // The dummy device consumes samples in real time: wait for its finished report.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Busy() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        AudioMixer::Tick(kFrame);
    }
    EXPECT_EQ(Busy(), 0);
}

TEST_F(AudioVoiceTest, VolumesAreClampedAndTheListenerVolumeReachesTheMixer) {
    AudioVoice voice;
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {2.f, 1.f}, {-1.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (auto c : cases) {
        voice.SetVolume(c.in);
        EXPECT_EQ(voice.volume(), c.out) << c.in;
        AudioMixer::SetListenerVolume(c.in);
        EXPECT_EQ(AudioMixer::listenerVolume(), c.out) << c.in;
        EXPECT_EQ(Mix_MasterVolume(-1), static_cast<int>(std::lround(c.out * MIX_MAX_VOLUME))) << c.in;
    }
    AudioMixer::SetListenerVolume(0.5f);
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::Open("dummy"));
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
}

TEST_F(AudioVoiceTest, VoicesKeepTheirTimingWhileTheDeviceIsClosed) {
    AudioVoice voice;
    voice.SetClip(Tone("Audio/closed", 0.1));
    voice.Play();
    AudioDevice::Close();
    EXPECT_TRUE(voice.isPlaying());
    voice.SetVolume(0.5f);
    voice.Pause();
    voice.UnPause();
    EXPECT_EQ(FramesUntilStopped(voice), 6);
    voice.Play();
    ASSERT_TRUE(AudioDevice::Open("dummy"));
    EXPECT_EQ(Busy(), 0);  // a play from the old device is not carried over
    voice.Stop();
    voice.Play();
    EXPECT_EQ(Busy(), 1);
}

}  // namespace
}  // namespace sk::test
