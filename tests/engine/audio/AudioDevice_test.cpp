#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/DiskRecording.h"
#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestFixture.h"

namespace sk::test {
namespace {

class AudioDeviceTest : public AudioTest {
protected:
    bool OpensDevice() const override { return false; }
};

TEST_F(AudioDeviceTest, ADeviceThatWillNotOpenLeavesOneLineAndASilentMixer) {
    LogLines log;
    EXPECT_FALSE(AudioDevice::Open("no-such-driver"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].kind, LogKind::Warning);
    EXPECT_NE(log.lines[0].text.find("no-such-driver"), std::string::npos) << log.lines[0].text;

    // Clips still decode and voices keep the game's timing; nothing is heard.
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_EQ(AudioDevice::driver(), "dummy");
    AudioVoice voice;
    voice.SetClip(Tone("Audio/quiet", 0.1));
    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    Frames(6);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(AudioDevice::Open("no-such-driver"));  // already open: nothing new
}

TEST_F(AudioDeviceTest, TheDiskDriverRecordsTheAudibleVoiceAndNotTheMutedOne) {
    const auto raw = root_ / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const bool opened = AudioDevice::Open("disk");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_TRUE(opened);
    ASSERT_EQ(AudioDevice::driver(), "disk");

    // 440 Hz and 1000 Hz both fit whole cycles into 0.2 s, so neither leaks into the other's bin.
    AudioVoice heard, muted;
    heard.SetClip(Tone("Audio/heard", 0.2, 440, 0.8));
    heard.SetVolume(0.5f);
    muted.SetClip(Tone("Audio/muted", 0.3, 1000, 0.8));
    muted.SetMute(true);
    const auto before = DiskRecording::FileSize(raw);
    heard.Play();
    muted.Play();

    // The disk driver writes in real time: wait until both clips are surely through the mixer.
    const auto wanted = before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DiskRecording::FileSize(raw) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioMixer::Tick(kFrame);
    }
    Frames(30);
    EXPECT_FALSE(heard.isPlaying());
    EXPECT_FALSE(muted.isPlaying());
    AudioDevice::Close();
    ASSERT_GE(DiskRecording::FileSize(raw), wanted);

    // Left channel, from the first to the last sample that is not silent.
    const std::vector<double> heardPart = DiskRecording::HeardLeftChannel(raw);
    ASSERT_FALSE(heardPart.empty()) << "nothing was heard";

    // Exactly the audible clip's 0.2 s; the muted one, longer, added nothing before or after it.
    EXPECT_NEAR(static_cast<double>(heardPart.size()), 0.2 * AudioDevice::kSampleRate, 4.0);
    EXPECT_NEAR(DiskRecording::ToneAmplitude(heardPart, 440, AudioDevice::kSampleRate), 0.8 * 0.5, 0.02);
    EXPECT_LT(DiskRecording::ToneAmplitude(heardPart, 1000, AudioDevice::kSampleRate), 0.005);
}

}  // namespace
}  // namespace sk::test
