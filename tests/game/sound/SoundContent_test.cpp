/*
 * Checks the game's real sound files against the key table. For each row that names a clip, the
 * WAV header and file size are read directly from disk, then the key is played through Common,
 * which ties table, files and player together. A second test runs the real music past its end and
 * looks for the language variants.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "game/sound/SoundTemplate.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Reads the fields at fixed offsets, which holds when the fmt chunk directly follows the RIFF
// header. Values are little-endian: bytes 0x22 0x56 at offset 24 give 0x5622, or 22050. A missing,
// short or non-RIFF file leaves all zeros, so the caller's checks fail.
WavFormat ReadFormat(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[36] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    WavFormat f;
    if (!in || std::string(reinterpret_cast<char*>(h), 4) != "RIFF") return f;
    f.channels = h[22] | h[23] << 8;
    f.rate = h[24] | h[25] << 8 | h[26] << 16 | h[27] << 24;
    f.bits = h[34] | h[35] << 8;
    return f;
}

class GameSounds : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        UseGameAssets();
        StartPlayer();
    }
};

TEST_F(GameSounds, EveryKeyWithAClipNameHasItsClipAndPlays) {
    int played = 0;
    for (const SoundTemplate& row : SoundTemplate::Dic()) {
        if (row.Name.empty()) continue;  // "Common:005_closedoor" names none
        const auto file = Application::resourcesPath() / "Audio" / (row.Name + ".wav");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << row.key;
        const WavFormat f = ReadFormat(file);
        EXPECT_EQ(f.channels, 1) << row.key;
        EXPECT_EQ(f.rate, 22050) << row.key;
        EXPECT_EQ(f.bits, 16) << row.key;
        EXPECT_LE(std::filesystem::file_size(file), row.key == "Common:BG" ? 200000u : 50000u) << row.key;

        const int id = Common::PlaySoundEffect(row.key);
        ASSERT_GT(id, 0) << row.key;
        EXPECT_TRUE(Common::IsPlaySoundEffect(row.key)) << row.key;
        ++played;
    }
    // The table has 123 rows and one names no clip. The exact count also keeps the test from
    // passing on an empty table.
    EXPECT_EQ(played, 122);
    EXPECT_TRUE(log_.Messages(LogKind::Warning).empty()) << log_.Dump();
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

TEST_F(GameSounds, TheMusicLoopsAndSomeClipsHaveLanguageVariants) {
    Common::PlayBackground("Common:BG");
    AudioSource* bg = NQSound2D::BgAudioSource();
    ASSERT_TRUE(bg->clip());
    EXPECT_GE(bg->clip()->length(), 2.0);
    // Half a second past the end: a clip of 2.0 s gives 120 + 30 = 150 frames.
    Frames(static_cast<int>(bg->clip()->length() * 60) + 30);
    EXPECT_TRUE(bg->isPlaying());

    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:button")), "Audio/English/button");
    EXPECT_TRUE(std::filesystem::is_regular_file(Application::resourcesPath() / "Audio/Chinese/win.wav"));
}

}  // namespace
}  // namespace sk::test
