#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/DiskRecording.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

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

    const auto before = DiskRecording::FileSize(raw_);
    Common::PlayBackground("Common:BG");
    const int id = Common::PlaySoundEffect("Common:button");
    ASSERT_EQ(id, 1025);
    ASSERT_TRUE(NQSound2D::BgAudioSource()->isPlaying());

    // The disk driver writes in real time: wait until the effect is surely through the mixer.
    const auto wanted =
        before + static_cast<std::uintmax_t>(0.5 * AudioDevice::kSampleRate) * AudioDevice::kBytesPerFrame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DiskRecording::FileSize(raw_) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frames(1);
    }
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button"));
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());  // the music loops on, silently
    AudioDevice::Close();
    ASSERT_GE(DiskRecording::FileSize(raw_), wanted);

    // Left channel, from the first to the last sample that is not silent.
    const std::vector<double> heard = DiskRecording::HeardLeftChannel(raw_);
    ASSERT_FALSE(heard.empty()) << "nothing was heard";

    // Exactly the effect's 0.2 s at its full volume; the muted music added nothing.
    EXPECT_NEAR(static_cast<double>(heard.size()), 0.2 * AudioDevice::kSampleRate, 8.0);
    EXPECT_NEAR(DiskRecording::ToneAmplitude(heard, 440, AudioDevice::kSampleRate), 0.5, 0.03);
    EXPECT_LT(DiskRecording::ToneAmplitude(heard, 1000, AudioDevice::kSampleRate), 0.005);
}

}  // namespace
}  // namespace sk::test
