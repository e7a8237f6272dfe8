#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>

#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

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

// The sound player on SDL's disk driver, which writes every sample the mixer produces to a file.
class SoundOnDisk : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        raw_ = data_ / "out.raw";
        AudioDevice::Close();
        ::setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
        const bool opened = AudioDevice::Open("disk");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(opened);
        ASSERT_EQ(AudioDevice::driver(), "disk");
    }
    std::filesystem::path raw_;
};

TEST_F(SoundOnDisk, TheEffectIsHeardAndTheMutedMusicIsNot) {
    // 440 Hz and 1000 Hz both fit whole cycles into 0.2 s, so neither leaks into the other's bin.
    Clip("Audio/button", 0.2, 440);
    Clip("Audio/BG", 0.3, 1000);
    StartPlayer();
    NQSound2D::SetMuteBackground(true);

    const auto before = FileSize(raw_);
    Common::PlayBackground("Common:BG");
    const int id = Common::PlaySoundEffect("Common:button");
    ASSERT_EQ(id, 1025);
    ASSERT_TRUE(NQSound2D::BgAudioSource()->isPlaying());

    // The disk driver writes in real time: wait until the effect is surely through the mixer.
    const auto wanted =
        before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FileSize(raw_) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frames(1);
    }
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button"));
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());  // the music loops on, silently
    AudioDevice::Close();
    ASSERT_GE(FileSize(raw_), wanted);

    // Left channel, from the first to the last sample that is not silent.
    std::ifstream in(raw_, std::ios::binary);
    std::vector<std::int16_t> frames;
    std::int16_t lr[2];
    while (in.read(reinterpret_cast<char*>(lr), sizeof lr)) frames.push_back(lr[0]);
    std::size_t first = 0, last = frames.size();
    while (first < frames.size() && frames[first] == 0) ++first;
    while (last > first && frames[last - 1] == 0) --last;
    ASSERT_LT(first, last) << "nothing was heard";
    std::vector<double> heard;
    for (std::size_t i = first; i < last; ++i) heard.push_back(frames[i] / 32768.0);

    // Exactly the effect's 0.2 s at its full volume; the muted music added nothing.
    EXPECT_NEAR(static_cast<double>(heard.size()), 0.2 * AudioDevice::kSampleRate, 8.0);
    EXPECT_NEAR(ToneAmplitude(heard, 440), 0.5, 0.03);
    EXPECT_LT(ToneAmplitude(heard, 1000), 0.005);
}

}  // namespace
}  // namespace sk::test
