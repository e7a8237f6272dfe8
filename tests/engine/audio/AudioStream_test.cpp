/*
 * Checks clips that are streamed from their file rather than decoded up front. There is one music
 * stream: a streamed clip takes it when it is free, and otherwise is decoded and played on an
 * ordinary channel. Most tests use the dummy device and count ticks of the game's clock, which
 * runs apart from the mixer's real-time output. The last two switch to SDL's disk driver and
 * measure the recorded samples, to show which volumes reach the stream and which reach a channel.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioVoice.h"
#include "support/DiskRecording.h"
#include "tests/engine/audio/AudioTestFixture.h"

namespace sk::test {
namespace {

using AudioStreamTest = AudioTest;

// Needs an open device: unlike Busy() in the fixture, it does not handle a null pool.
AudioChannelPool& Pool() { return *AudioDevice::channels(); }

// The same path can be held in two forms at once, streamed and decoded. They must not share an
// entry, since a streamed clip has no chunk.
TEST_F(AudioStreamTest, AStreamedClipReadsOnlyItsLengthAndIsKeptApartFromTheDecodedOne) {
    WavFile::WriteTone(Resource("Audio/song.wav"), 0.5, 440, 0.5);
    WavFile::WriteTone(Resource("Audio/mono.wav"), 0.5, 440, 0.5, 22050, 1);
    LogLines log;
    auto song = AudioClip::LoadStream("Audio/song");
    ASSERT_FALSE(song->empty());
    EXPECT_TRUE(song->streamed());
    EXPECT_EQ(song->chunk(), nullptr);
    EXPECT_EQ(song->file(), Resource("Audio/song.wav"));
    // 0.5 s at 44100 frames a second. A streamed clip has to know this without holding any
    // samples.
    EXPECT_EQ(song->frames(), 22050u);
    EXPECT_DOUBLE_EQ(song->length(), 0.5);
    // Asking again gives the same object, through LoadStream or FindStream alike.
    EXPECT_EQ(AudioClip::LoadStream("Audio/song"), song);
    EXPECT_EQ(AudioClip::FindStream("Audio/song"), song);

    auto decoded = AudioClip::Load("Audio/song");
    EXPECT_NE(decoded, song);
    EXPECT_FALSE(decoded->streamed());
    EXPECT_NE(decoded->chunk(), nullptr);
    EXPECT_EQ(decoded->frames(), song->frames());
    EXPECT_NEAR(AudioClip::LoadStream("Audio/mono")->length(), 0.5, 0.001);
    EXPECT_TRUE(log.lines.empty());

    // Missing and unreadable files are reported as for decoded clips.
    EXPECT_EQ(AudioClip::FindStream("Audio/none"), nullptr);
    EXPECT_TRUE(AudioClip::LoadStream("Audio/none")->empty());
    EXPECT_TRUE(AudioClip::LoadStream("Audio/none")->streamed());
    // Three lookups of the missing path leave one line in all: FindStream just returns null, and
    // the second LoadStream does not repeat the report.
    EXPECT_EQ(log.Count("not found"), 1);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the clip is read.
    std::ofstream(Resource("Audio/bad.wav"), std::ios::binary) << "not a sound";
    EXPECT_TRUE(AudioClip::LoadStream("Audio/bad")->empty());
    EXPECT_TRUE(AudioClip::Load("Audio/bad")->empty());
    // One line for the streamed form and one for the decoded form, as each is read on its own.
    EXPECT_EQ(log.Count("unreadable"), 2);
}

TEST_F(AudioStreamTest, AStreamPlaysOnTheMusicStreamForItsLengthOnTheGameClock) {
    WavFile::WriteTone(Resource("Audio/song.wav"), 0.2, 440, 0.5);
    AudioVoice voice;
    voice.SetClip(AudioClip::LoadStream("Audio/song"));
    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(Pool().musicBusy());
    // Busy counts the music stream along with the channels.
    EXPECT_EQ(Busy(), 1);
    Frames(11);  // 0.183 s
    EXPECT_TRUE(voice.isPlaying());
    Frames(1);  // 0.2 s
    EXPECT_FALSE(voice.isPlaying());

    // The game's clock runs ahead of the mixer here: the next play cuts the tail short and takes the
    // stream again. Looping goes on; Stop frees the stream at once.
    voice.SetLoop(true);
    voice.Play();
    // 40 frames are 0.67 s, more than three passes of the 0.2 s song.
    Frames(40);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(Pool().musicBusy());
    voice.Stop();
    EXPECT_FALSE(Pool().musicBusy());
    EXPECT_EQ(Busy(), 0);
}

// The choice between stream and channel is made at each Play, not fixed in the clip: the same
// voice gets a channel first and the stream later.
TEST_F(AudioStreamTest, ASecondStreamAtOnceIsDecodedAndPlaysOnAChannel) {
    WavFile::WriteTone(Resource("Audio/a.wav"), 0.5, 440, 0.5);
    WavFile::WriteTone(Resource("Audio/b.wav"), 0.3, 440, 0.5);
    AudioVoice first, second;
    first.SetClip(AudioClip::LoadStream("Audio/a"));
    second.SetClip(AudioClip::LoadStream("Audio/b"));
    first.Play();
    // The stream is still held by the first voice here, so this play has to fall back to a
    // channel.
    second.Play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(Busy(), 2);  // the music stream and one channel
    Frames(18);            // 0.3 s: the second one ends on the clock of its own clip
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());

    // Once the stream is free again, the next streamed play takes it.
    first.Stop();
    EXPECT_FALSE(Pool().musicBusy());
    second.Play();
    EXPECT_TRUE(Pool().musicBusy());
}

// Covers both kinds of pause in turn, the voice's own and the listener's. Each hold lasts 1 s,
// twice the clip, so a clock that kept running would end the voice.
TEST_F(AudioStreamTest, PausesHoldTheStream) {
    WavFile::WriteTone(Resource("Audio/song.wav"), 0.5, 440, 0.5);
    AudioVoice voice;
    voice.SetClip(AudioClip::LoadStream("Audio/song"));
    voice.Play();
    Frames(6);
    voice.Pause();
    Frames(60);
    EXPECT_TRUE(voice.isPaused());
    EXPECT_TRUE(Pool().musicBusy());
    // The voice's own pause ends before the listener's begins, so the second hold is the
    // listener's alone.
    voice.UnPause();
    AudioMixer::SetListenerPaused(true);
    Frames(60);
    AudioMixer::SetListenerPaused(false);
    EXPECT_TRUE(voice.isPlaying());
    // Only the 6 frames before the first pause count: 6 / 60 = 0.1 s. The 24 frames below make up
    // the other 0.4 s.
    EXPECT_NEAR(voice.time(), 0.1, 1e-6);
    Frames(24);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(AudioStreamTest, AStreamReadBeforeTheDeviceOpenedStaysAStream) {
    // The fixture has opened the device already; this test needs the first read to happen without
    // one.
    AudioDevice::Close();
    WavFile::WriteTone(Resource("Audio/song.wav"), 0.5, 440, 0.5);
    auto early = AudioClip::FindStream("Audio/song");
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->empty());
    EXPECT_TRUE(early->streamed());
    ASSERT_TRUE(AudioDevice::Open("dummy"));
    // Loading the same path again with the device open must give a usable clip, not the empty one
    // found earlier.
    auto now = AudioClip::LoadStream(early->path());
    EXPECT_TRUE(now->streamed());
    EXPECT_FALSE(now->empty());
}

// The listener's volume reaches the music stream too (the mixer applies it only to its channels).
TEST_F(AudioStreamTest, TheDiskDriverRecordsAStreamAtItsVolumeTimesTheListenersAndTheMutedStreamNot) {
    // The fixture's dummy device has to go first, because Open does nothing while a device is
    // open.
    AudioDevice::Close();
    const auto raw = root_ / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // The variable is set only around this call, so later opens do not inherit the recording path.
    const bool opened = AudioDevice::Open("disk");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);
    AudioMixer::SetListenerVolume(0.5f);

    // 440 Hz and 1000 Hz both fit whole cycles into 0.2 s, so neither leaks into the other's bin.
    WavFile::WriteTone(Resource("Audio/heard.wav"), 0.2, 440, 0.8, 22050, 1);
    WavFile::WriteTone(Resource("Audio/muted.wav"), 0.3, 1000, 0.8);
    AudioVoice heard, muted;
    muted.SetClip(AudioClip::LoadStream("Audio/muted"));
    muted.SetMute(true);
    // Started first to occupy the stream, which forces the audible clip onto a channel.
    muted.Play();
    ASSERT_TRUE(Pool().musicBusy());
    heard.SetClip(AudioClip::LoadStream("Audio/heard"));  // the stream is taken: decoded on a channel
    heard.SetVolume(0.5f);
    // Taken just before the audible play, so silence recorded earlier does not count towards the
    // wait.
    const auto before = DiskRecording::FileSize(raw);
    heard.Play();

    // Half a second of output, in bytes: longer than either clip, with room for buffering.
    const auto wanted = before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    // If the driver stalls, the wait ends after 10 s and the size check below fails, rather than
    // the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // There is no Tick in this wait, so the game's clock stands still and cannot cut a clip short;
    // the recording ends where the mixer ends it.
    while (DiskRecording::FileSize(raw) < wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    AudioDevice::Close();
    ASSERT_GE(DiskRecording::FileSize(raw), wanted);
    const std::vector<double> part = DiskRecording::HeardLeftChannel(raw);
    ASSERT_FALSE(part.empty()) << "nothing was heard";
    // 0.2 s is 8820 frames. The longer muted clip would stretch the heard part if any of it came
    // through.
    EXPECT_NEAR(static_cast<double>(part.size()), 0.2 * AudioDevice::kSampleRate, 8.0);
    // Clip amplitude times voice volume times listener volume: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(DiskRecording::ToneAmplitude(part, 440, AudioDevice::kSampleRate), 0.8 * 0.5 * 0.5, 0.02);
    EXPECT_LT(DiskRecording::ToneAmplitude(part, 1000, AudioDevice::kSampleRate), 0.005);
}

// The counterpart of the test above: here the audible clip has the music stream to itself, so the
// stream's own volume is what gets measured.
TEST_F(AudioStreamTest, TheDiskDriverRecordsTheStreamItselfAtItsVolumeTimesTheListeners) {
    AudioDevice::Close();
    const auto raw = root_ / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const bool opened = AudioDevice::Open("disk");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);
    AudioMixer::SetListenerVolume(0.5f);

    WavFile::WriteTone(Resource("Audio/song.wav"), 0.2, 440, 0.8, 22050, 1);
    AudioVoice song;
    song.SetClip(AudioClip::LoadStream("Audio/song"));
    song.SetVolume(0.5f);
    const auto before = DiskRecording::FileSize(raw);
    song.Play();
    // Without this the clip could have gone to a channel and the measurement would say nothing
    // about the stream.
    ASSERT_TRUE(Pool().musicBusy());

    const auto wanted = before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DiskRecording::FileSize(raw) < wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    AudioDevice::Close();
    ASSERT_GE(DiskRecording::FileSize(raw), wanted);
    const std::vector<double> part = DiskRecording::HeardLeftChannel(raw);
    ASSERT_FALSE(part.empty()) << "nothing was heard";
    EXPECT_NEAR(static_cast<double>(part.size()), 0.2 * AudioDevice::kSampleRate, 8.0);
    // 0.2 again. If the listener's volume missed the stream, this would come out at 0.4.
    EXPECT_NEAR(DiskRecording::ToneAmplitude(part, 440, AudioDevice::kSampleRate), 0.8 * 0.5 * 0.5, 0.02);
}

}  // namespace
}  // namespace sk::test
