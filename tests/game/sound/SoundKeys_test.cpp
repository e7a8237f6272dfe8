/*
 * Covers the path from a sound key to a playing source. The first tests check the table itself:
 * its order, its rules and its lookups. The others start a player with a few short clips and play
 * keys through Common, which finds the row, picks the language or base folder, applies loop,
 * volume and self-exclusion and hands the clip to NQSound2D. Common remembers the last effect id
 * of a key, so stop, pause and the playing check work by key as well as by id.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Prefs.h"
#include "game/core/SettingReader.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "game/sound/SoundTemplate.h"
#include "game/sound/Voice.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

TEST(SoundTable, HoldsEveryKeyInTableOrderByItsRules) {
    const auto& rows = SoundTemplate::Dic();
    ASSERT_EQ(rows.size(), 123u);
    EXPECT_EQ(rows.front().key, "Common:button");
    EXPECT_EQ(rows[1].key, "Common:BG");
    EXPECT_EQ(rows[94].key, "Common:024_wind");  // after 027_knife, as listed
    EXPECT_EQ(rows.back().key, "Common:beach_walk");

    // The two sets list the rows that depart from the defaults; the loop below checks each row
    // against them, so a row that gains or loses a flag fails under its own id.
    const std::set<std::string> looping = {"BG",        "MC_run",    "scan",       "motor_run", "water",
                                           "MC_walk",   "sweep",     "shower",     "helicopter", "hook_roll",
                                           "001_laser", "018_water", "040_energy", "beach_run", "beach_walk"};
    const std::set<std::string> selfExclusive = {"erase", "sand", "stonedoor", "roller", "get"};
    std::set<std::string> keys;
    for (const auto& row : rows) {
        ASSERT_EQ(row.key.rfind("Common:", 0), 0u) << row.key;
        // Drops the 7 characters of "Common:", whose presence was asserted just above.
        const std::string id = row.key.substr(7);
        keys.insert(row.key);
        EXPECT_EQ(row.Delay, 0.f) << id;
        EXPECT_TRUE(row.MutexAndStopSoundID.empty()) << id;
        EXPECT_EQ(row.IsLoop, looping.count(id) == 1) << id;
        // A self-exclusive row names its own key: the row "Common:erase" holds "Common:erase". The
        // other rows hold an empty string.
        EXPECT_EQ(row.MutexSoundID, selfExclusive.count(id) ? row.key : "") << id;
        // These two rows do not use their id as clip name; their names are checked in the list
        // below.
        if (id != "falldown2" && id != "005_closedoor") EXPECT_EQ(row.Name, id);
    }
    EXPECT_EQ(keys.size(), rows.size());  // no key twice

    struct Special {
        const char* key;
        const char* name;
        float volume;
    };
    const Special specials[] = {
        {"Common:falldown2", "falldown", 1.f}, {"Common:005_closedoor", "", 1.f}, {"Common:BG", "BG", 0.5f},
        {"Common:close", "close", 0.5f},       {"Common:cat", "cat", 0.5f},       {"Common:lock", "lock", 0.5f},
        {"Common:button2", "button2", 0.6f},   {"Common:goldfly", "goldfly", 0.3f}, {"Common:023_migic", "023_migic", 1.f},
        {"Common:033_Freefrom", "033_Freefrom", 1.f},
    };
    for (const auto& s : specials) {
        const SoundTemplate* row = SoundTemplate::Find(s.key);
        ASSERT_TRUE(row) << s.key;
        EXPECT_EQ(row->Name, s.name);
        EXPECT_FLOAT_EQ(row->Volume, s.volume) << s.key;
    }
}

TEST(SoundTable, TemJoinsKeysAndLisListsByPrefix) {
    EXPECT_EQ(SoundTemplate::Tem("Common", "BG"), SoundTemplate::Find("Common:BG"));
    EXPECT_EQ(SoundTemplate::Tem("Common:BG"), SoundTemplate::Find("Common:BG"));
    EXPECT_EQ(SoundTemplate::Tem(std::string("Common"), 1), nullptr);
    // The part before the colon is not a key by itself.
    EXPECT_EQ(SoundTemplate::Tem("Common"), nullptr);
    EXPECT_EQ(SoundTemplate::Tem("BGM:bg"), nullptr);

    auto all = SoundTemplate::Lis("Common");
    ASSERT_EQ(all.size(), 123u);
    // Comparing addresses shows that the list points at the table's own rows, in table order, and
    // not at copies.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], &SoundTemplate::Dic()[i]);
    auto bg = SoundTemplate::Lis("Common", "BG");
    ASSERT_EQ(bg.size(), 1u);  // "Common:BG" only: a key is matched whole, not by its beginning
    EXPECT_EQ(bg[0]->key, "Common:BG");
    // The part before the colon must match whole too, although each key begins with "Com".
    EXPECT_TRUE(SoundTemplate::Lis("Com").empty());
    EXPECT_TRUE(SoundTemplate::Lis("Common", "nothing").empty());
}

class KeyPlayer : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        // Each clip lasts 12 frames and lies in the base folder only, so keys fall back to
        // "Audio/" unless a test adds a language copy. There is no clip for "cat", which the
        // failure test relies on.
        for (const char* name : {"erase", "falldown", "button", "BG", "door", "get"}) Clip(std::string("Audio/") + name, 0.2);
        StartPlayer();
    }
};

TEST_F(KeyPlayer, AKeyPlaysItsClipWithTheRowsLoopAndVolume) {
    const int id = Common::PlaySoundEffect("Common:door");
    EXPECT_EQ(id, 1025);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:door"));
    EXPECT_TRUE(Common::IsPlaySoundEffect(id));
    EXPECT_EQ(ClipOf(id), "Audio/door");
    // One frame more than the clip's 12.
    Frames(13);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:door"));

    const int bg = Common::PlaySoundEffect("Common:BG");
    auto source = NQSound2D::FindEffect(bg)->Source;
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    // 60 frames are five lengths of the 0.2 s clip, so only a looping source is still playing.
    Frames(60);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:BG"));
    Common::StopSoundEffect("Common:BG");
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:BG"));

    // As music the same key plays at full volume.
    Common::PlayBackground("Common:BG");
    ASSERT_TRUE(NQSound2D::BgAudioSource()->clip());
    EXPECT_EQ(NQSound2D::BgAudioSource()->clip()->path(), "Audio/BG");
    EXPECT_FLOAT_EQ(NQSound2D::BgAudioSource()->volume(), 1.f);
}

TEST_F(KeyPlayer, ASelfExclusiveKeyIsNotStartedAgainWhileItPlays) {
    for (const char* key : {"Common:erase", "Common:get"}) {
        SCOPED_TRACE(key);
        const int first = Common::PlaySoundEffect(key);
        ASSERT_GT(first, 0);
        const auto lines = log_.entries().size();
        // The refusal returns -1 like a failure but logs nothing, which the unchanged number of
        // log entries shows.
        EXPECT_EQ(Common::PlaySoundEffect(key), -1);
        EXPECT_EQ(log_.entries().size(), lines);  // silently
        Frames(5);
        EXPECT_EQ(Common::PlaySoundEffect(key), -1);
        // Stopping the key lifts the block at once, and so does a clip that ends by itself. The
        // ids must grow, as each start takes a new one.
        Common::StopSoundEffect(key);
        const int again = Common::PlaySoundEffect(key);
        EXPECT_GT(again, first);
        Frames(13);  // ended on its own
        EXPECT_GT(Common::PlaySoundEffect(key), again);
    }
    // Others may overlap themselves.
    EXPECT_GT(Common::PlaySoundEffect("Common:door"), 0);
    EXPECT_GT(Common::PlaySoundEffect("Common:door"), 0);
}

TEST_F(KeyPlayer, FailuresAreWarnedAndReturnMinusOne) {
    struct Case {
        const char* key;
        const char* warning;
    };
    // The cases fail at different steps: the first two find no row, the third finds a row with an
    // empty clip name, and the last has a name but no file in either the language or the base
    // folder.
    const Case cases[] = {
        {"Common:nope", "not found SoundEffect key:Common:nope"},
        {"BGM:bg", "not found SoundEffect key:BGM:bg"},
        {"Common:005_closedoor", "没有指定的音效资源-播放失败:Common:005_closedoor"},
        {"Common:cat", "未找到  Audio Clip :Audio/English/cat 和 Audio/cat"},
    };
    for (const auto& c : cases) {
        log_.Clear();
        EXPECT_EQ(Common::PlaySoundEffect(c.key), -1) << c.key;
        // Exactly one warning for each failure, so a later step must not report it again.
        EXPECT_EQ(log_.Count(LogKind::Warning, {c.warning}), 1) << log_.Dump();
        EXPECT_FALSE(Common::IsPlaySoundEffect(c.key));
    }
    Common::StopSoundEffect("Common:wooddoor");  // never played: nothing
    Common::PauseEffect("Common:wooddoor");
    Common::ResumeEffect("Common:wooddoor");
    log_.Clear();
    Common::PlayBackground("Common:nothing");
    EXPECT_EQ(log_.Count(LogKind::Warning, {"not found SoundEffect key:Common:nothing"}), 1);
}

TEST_F(KeyPlayer, Falldown2PlaysTheFalldownClip) {
    const int id = Common::PlaySoundEffect("Common:falldown2");
    ASSERT_GT(id, 0);
    EXPECT_EQ(ClipOf(id), "Audio/falldown");
}

TEST_F(KeyPlayer, TheLanguageFolderComesFirstAndIsFixedAtTheFirstPlay) {
    Clip("Audio/English/button", 0.3, 880);
    Clip("Audio/German/door", 0.3, 660);
    // The folder is unset until the first key is played, so the language may still be chosen up to
    // then.
    EXPECT_FALSE(Common::LocalizationAudioPath());
    const int english = Common::PlaySoundEffect("Common:button");
    EXPECT_EQ(ClipOf(english), "Audio/English/button");
    EXPECT_EQ(Common::LocalizationAudioPath(), std::optional<std::string>("Audio/English/"));
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:door")), "Audio/door");  // no English copy

    SettingReader::SettingsAsset()->Language = LanguageId::German;
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:door")), "Audio/door");  // still the English folder

    Common::ResetForTests();  // as in a new process
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:door")), "Audio/German/door");
    // Only the current language's folder and the base folder are tried: the English copy exists,
    // but German falls back to the base clip.
    EXPECT_EQ(ClipOf(Common::PlaySoundEffect("Common:button")), "Audio/button");
}

TEST_F(KeyPlayer, TheSwitchesStopKeysBeforeTheyPlay) {
    Voice::SetVoice(false);
    EXPECT_EQ(Common::PlaySoundEffect("Common:door"), -1);
    // The voice switch stops the key before the player is asked, so not even an idle source is
    // created.
    EXPECT_EQ(NQSound2D::Instance()->effects().size(), 0u);
    Voice::SetVoice(true);

    NQSound2D::SetMuteSoundEffect(true);
    EXPECT_EQ(Common::PlaySoundEffect("Common:door"), -1);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:door"));
    NQSound2D::SetMuteSoundEffect(false);

    Voice::SetMusic(false, false);
    Common::PlayBackground("Common:BG");
    EXPECT_FALSE(NQSound2D::BgAudioSource()->isPlaying());
    Voice::SetMusic(true, false);
    Common::PlayBackground("Common:BG");
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());
}

TEST_F(KeyPlayer, KeysPauseResumeAndPlayOnce) {
    const int id = Common::PlaySoundEffect("Common:door");
    Frames(3);
    Common::PauseEffect("Common:door");
    EXPECT_FALSE(Common::IsPlaySoundEffect(id));
    Frames(30);
    // 3 of the 12 frames were played before the pause and the 30 paused ones do not count, so 9
    // are left to play.
    Common::ResumeEffect("Common:door");
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:door"));
    Common::PauseEffect(id);
    EXPECT_FALSE(Common::IsPlaySoundEffect(id));
    Common::ResumeEffect(id);
    EXPECT_TRUE(Common::IsPlaySoundEffect(id));
    Common::StopSoundEffect(id);
    EXPECT_FALSE(Common::IsPlaySoundEffect(id));

    // A one-shot plays without an id; the key keeps its last real effect.
    EXPECT_EQ(Common::PlaySoundEffect("Common:button", 0.f, false, 1.f, true, nullptr), -1);
    Common::PlaySoundEffectOneShot("Common:button");
    int audible = 0;
    for (auto* s : NQSound2D::Instance()->sceneObject()->GetComponents<AudioSource>()) audible += s->isPlaying();
    // Both one-shots share one source, so two sounds count as one playing source; the door was
    // stopped above.
    EXPECT_EQ(audible, 1);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button"));
}

TEST_F(KeyPlayer, AStartDelayCountsAsPlaying) {
    const int id = Common::PlaySoundEffect("Common:door", 0.5f, false, 1.f, false, nullptr);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:door"));
    // The 0.5 s delay takes 30 frames and the clip 12; one more gets past the end.
    Frames(30 + 12 + 1);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:door"));
}

}  // namespace
}  // namespace sk::test
