#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestFixture.h"

namespace sk::test {
namespace {

class AudioDeviceTest : public AudioTest {
protected:
    bool OpensDevice() const override { return false; }
};

// Amplitude of the tone at hz in the samples (a single-bin Fourier transform).
double ToneAmplitude(const std::vector<double>& samples, double hz) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / AudioDevice::kSampleRate;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(samples.size());
}

std::uintmax_t FileSize(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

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
    const auto before = FileSize(raw);
    heard.Play();
    muted.Play();

    // The disk driver writes in real time: wait until both clips are surely through the mixer.
    const auto wanted = before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileSize(raw) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioMixer::Tick(kFrame);
    }
    Frames(30);
    EXPECT_FALSE(heard.isPlaying());
    EXPECT_FALSE(muted.isPlaying());
    AudioDevice::Close();
    ASSERT_GE(FileSize(raw), wanted);

    // Left channel, from the first to the last sample that is not silent.
    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int16_t> frames;
    std::int16_t lr[2];
    while (in.read(reinterpret_cast<char*>(lr), sizeof lr)) frames.push_back(lr[0]);
    std::size_t first = 0, last = frames.size();
    while (first < frames.size() && frames[first] == 0) ++first;
    while (last > first && frames[last - 1] == 0) --last;
    ASSERT_LT(first, last) << "nothing was heard";
    std::vector<double> heardPart;
    for (std::size_t i = first; i < last; ++i) heardPart.push_back(frames[i] / 32768.0);

    // Exactly the audible clip's 0.2 s; the muted one, longer, added nothing before or after it.
    EXPECT_NEAR(static_cast<double>(heardPart.size()), 0.2 * AudioDevice::kSampleRate, 4.0);
    EXPECT_NEAR(ToneAmplitude(heardPart, 440), 0.8 * 0.5, 0.02);
    EXPECT_LT(ToneAmplitude(heardPart, 1000), 0.005);
}

}  // namespace
}  // namespace sk::test
