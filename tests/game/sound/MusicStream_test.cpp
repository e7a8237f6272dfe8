/*
 * Plays one key as music and one as an effect and compares how their clips are held: the music is
 * streamed and keeps the device's music channel busy, while the effect is decoded into a chunk.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioChannelPool.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

using MusicStream = SoundWorld;

TEST_F(MusicStream, TheMusicIsStreamedAndTheEffectsAreDecoded) {
    Clip("Audio/BG", 2.0, 1000);
    Clip("Audio/button", 0.2);
    StartPlayer();
    Common::PlayBackground("Common:BG");
    const int effect = Common::PlaySoundEffect("Common:button");

    const auto& music = NQSound2D::BgAudioSource()->clip();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->streamed());
    EXPECT_NEAR(music->length(), 2.0, 0.001);
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());
    EXPECT_TRUE(AudioDevice::channels()->musicBusy());

    const auto& clip = NQSound2D::FindEffect(effect)->Source->clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->streamed());
    EXPECT_NE(clip->chunk(), nullptr);

    // The music loops on the game's clock like any looping source.
    Frames(300);
    // 300 frames are 5 s at 60 frames a second, past two full runs of the 2 s music, while the 0.2
    // s effect ended after 12 frames.
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button"));
}

}  // namespace
}  // namespace sk::test
