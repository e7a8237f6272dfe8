/*
 * Exercises the sound player by clip name and effect id, below the key table. The fixture writes
 * five clips but starts no player, so a test can set preferences first or call the functions
 * without one. Playing an effect gives an id that leads to an entry with its source; the tests
 * then advance frames of 1/60 s and look at which entries stay, are reused or vanish. Music runs
 * on a source of its own, and the mute switches go through the preference store.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Prefs.h"
#include "game/sound/NQSound2D.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

class SoundPlayer : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        Clip("Audio/short", 0.05);  // 3 frames
        Clip("Audio/mid", 0.2);     // 12 frames
        Clip("Audio/long", 1.0);
        Clip("Audio/song", 2.0);
        Clip("Audio/other_song", 2.0);
    }
    int Effect(const char* name, bool loop = false) { return NQSound2D::PlayEffect(name, loop, 1.f, 0.f); }
    // Counts the entries of the effects map, not the AudioSource components: the sources for music
    // and one-shots are not in it. Without a player it gives 0.
    std::size_t Sources() const {
        return NQSound2D::Instance() ? NQSound2D::Instance()->effects().size() : 0;
    }
};

TEST_F(SoundPlayer, EffectIdsStartAt1025AndOnlyGrow) {
    StartPlayer();
    EXPECT_EQ(Effect("mid"), 1025);
    EXPECT_EQ(Effect("mid"), 1026);
    EXPECT_TRUE(NQSound2D::IsPlaying(1025));
    EXPECT_EQ(ClipOf(1026), "Audio/mid");
    Frames(30);
    EXPECT_FALSE(NQSound2D::IsPlaying(1025));
    EXPECT_EQ(Effect("mid"), 1027);  // a reused source takes a new id
    EXPECT_FALSE(NQSound2D::IsPlaying(1025));
    // Reuse drops the entry under the old id, so a caller that kept 1025 cannot reach the sound
    // that now plays on that source.
    EXPECT_EQ(NQSound2D::FindEffect(1025), nullptr);
}

TEST_F(SoundPlayer, AFinishedSourceIsReusedOnlyWhenOlderThanATenthOfASecond) {
    StartPlayer();
    const int playing = Effect("long");
    const int finished = Effect("short");
    auto source = NQSound2D::FindEffect(finished)->Source;
    Frames(5);  // the short one ended after 3 frames, started 5/60 s ago: too recent
    ASSERT_FALSE(NQSound2D::IsPlaying(finished));
    // 5/60 s is about 0.083 s, under the limit of 0.1 s, so a third source is added although the
    // second is idle. It comes after the first two and is therefore outside the pool.
    const int third = Effect("short");
    EXPECT_EQ(Sources(), 3u);
    EXPECT_NE(NQSound2D::FindEffect(third)->Source, source);
    EXPECT_FALSE(NQSound2D::FindEffect(third)->IsInPool);

    Frames(2);  // now 7/60 s since the second started
    // 7/60 s is about 0.117 s, so the second source may now be taken. The third has played only 2
    // of its 3 frames and is still busy, which leaves the second as the one candidate.
    const int fourth = Effect("mid");
    EXPECT_EQ(Sources(), 3u);
    EXPECT_EQ(NQSound2D::FindEffect(fourth)->Source, source);
    EXPECT_EQ(NQSound2D::FindEffect(finished), nullptr);
    EXPECT_FALSE(NQSound2D::IsPlaying(finished));
    EXPECT_TRUE(NQSound2D::IsPlaying(playing));
    EXPECT_TRUE(NQSound2D::IsPlaying(fourth));
}

TEST_F(SoundPlayer, ThePoolKeepsTwoSourcesAndStopAllRemovesTheRest) {
    auto* player = StartPlayer();
    // All four loop, so none ends by itself and each needs its own source. The first two created
    // become the pool.
    const int a = Effect("long", true), b = Effect("long", true), c = Effect("long", true), d = Effect("long", true);
    EXPECT_TRUE(NQSound2D::FindEffect(a)->IsInPool);
    EXPECT_TRUE(NQSound2D::FindEffect(b)->IsInPool);
    EXPECT_FALSE(NQSound2D::FindEffect(c)->IsInPool);
    EXPECT_FALSE(NQSound2D::FindEffect(d)->IsInPool);
    auto gone = NQSound2D::FindEffect(c)->Source;
    const std::size_t componentsBefore = player->sceneObject()->GetComponents<AudioSource>().size();

    // Only c leaves the map: a and b are stopped but stay as pool entries, and d stays because it
    // is the exception, though it is outside the pool.
    NQSound2D::StopAllEffectExcept(d);
    EXPECT_EQ(Sources(), 3u);
    EXPECT_TRUE(NQSound2D::IsPlaying(d));
    EXPECT_FALSE(NQSound2D::IsPlaying(a));

    NQSound2D::StopAllEffect();
    ASSERT_EQ(Sources(), 2u);
    for (int id : {a, b}) {
        // Pool entries can still be found under their last ids after the stop, but they no longer
        // hold a clip.
        auto info = NQSound2D::FindEffect(id);
        ASSERT_TRUE(info) << id;
        EXPECT_FALSE(NQSound2D::IsPlaying(id));
        EXPECT_FALSE(info->Source->clip());
    }
    Frames(1);  // sources are destroyed at the end of the frame
    EXPECT_FALSE(gone);
    // The count was taken with all four effects present, so the two missing components are those
    // of c and d.
    EXPECT_EQ(player->sceneObject()->GetComponents<AudioSource>().size(), componentsBefore - 2);
}

TEST_F(SoundPlayer, StoppingOneEffectKeepsPoolEntriesAndIgnoresBadIds) {
    StartPlayer();
    const int pooled = Effect("long", true);
    Effect("long", true);
    const int extra = Effect("long", true);
    // -1 is what a failed play returns, so a caller may pass that result straight on to
    // StopEffect.
    NQSound2D::StopEffect(-1);
    NQSound2D::StopEffect(9999);
    EXPECT_EQ(Sources(), 3u);

    NQSound2D::StopEffect(pooled);
    ASSERT_TRUE(NQSound2D::FindEffect(pooled));
    EXPECT_FALSE(NQSound2D::IsPlaying(pooled));
    // An entry outside the pool leaves the map at once, without waiting for the end of the frame
    // or for the sweep.
    NQSound2D::StopEffect(extra);
    EXPECT_EQ(NQSound2D::FindEffect(extra), nullptr);
    EXPECT_EQ(Sources(), 2u);
}

TEST_F(SoundPlayer, TheSweepDestroysIdleSourcesBeyondThePoolOnceThereAreThree) {
    StartPlayer();
    // The first two sources form the pool. c is idle after 3 frames and beyond the pool, and the
    // looping one is beyond the pool but busy, so c is the only one the sweep may take.
    const int a = Effect("short"), b = Effect("short"), c = Effect("short"), looping = Effect("long", true);
    Frames(59);  // the sweep first runs 1 s after the first frame
    EXPECT_EQ(Sources(), 4u);
    Frames(2);
    EXPECT_EQ(Sources(), 3u);
    EXPECT_EQ(NQSound2D::FindEffect(c), nullptr);
    EXPECT_TRUE(NQSound2D::FindEffect(a) && NQSound2D::FindEffect(b));
    EXPECT_TRUE(NQSound2D::IsPlaying(looping));  // busy: kept

    // Stopping the looping effect removes its entry directly, as it is not pooled. The 70 frames
    // that follow are more than 1 s.
    NQSound2D::StopEffect(looping);  // two left: the sweep does nothing more
    Frames(70);
    EXPECT_EQ(Sources(), 2u);
}

TEST_F(SoundPlayer, APausedEffectHoldsItsSourceUntilResumed) {
    StartPlayer();
    const int paused = Effect("mid");
    Frames(3);
    NQSound2D::PauseEffect(paused);
    EXPECT_FALSE(NQSound2D::IsPlaying(paused));
    EXPECT_TRUE(NQSound2D::FindEffect(paused)->IsPause);
    // 30 frames are longer than the 12-frame clip and the reuse limit of 0.1 s. The paused source
    // also reports that it is not playing, so the pause itself has to keep it from being handed to
    // the next effect.
    Frames(30);
    const int next = Effect("mid");
    EXPECT_NE(NQSound2D::FindEffect(next)->Source, NQSound2D::FindEffect(paused)->Source);
    NQSound2D::ResumeEffect(paused);
    EXPECT_TRUE(NQSound2D::IsPlaying(paused));
    EXPECT_FALSE(NQSound2D::FindEffect(paused)->IsPause);
    // The 30 paused frames do not count towards the clip's length: it goes on from frame 3.
    Frames(9);
    EXPECT_FALSE(NQSound2D::IsPlaying(paused));  // 3 + 9 frames of its 12
    NQSound2D::PauseEffect(12345);  // not in the map: nothing
    NQSound2D::ResumeEffect(12345);
}

TEST_F(SoundPlayer, MutedEffectsStartNothingAndTheSwitchIsReadOnce) {
    // The preference has to be set before the player starts, because later changes in the store
    // are not seen.
    Prefs::SetInt("isSound2DMuteSoundEffect", 1);
    StartPlayer();
    EXPECT_TRUE(NQSound2D::MuteSoundEffect());
    EXPECT_EQ(Effect("mid"), -1);
    NQSound2D::PlayEffectOneShot("mid", 1.f);
    EXPECT_EQ(Sources(), 0u);
    Prefs::SetInt("isSound2DMuteSoundEffect", 0);  // behind the cache's back: still muted
    EXPECT_TRUE(NQSound2D::MuteSoundEffect());

    // The setter changes both the cached switch and the store. The next id is still 1025, so the
    // muted attempts used none up.
    NQSound2D::SetMuteSoundEffect(false);
    EXPECT_EQ(Prefs::GetInt("isSound2DMuteSoundEffect", -1), 0);
    EXPECT_EQ(Effect("mid"), 1025);
}

TEST_F(SoundPlayer, TheMasterMuteIsTheListenersVolumeAndIsAlwaysReadFromTheStore) {
    Prefs::SetInt("isSound2DMute", 1);
    StartPlayer();
    // The stored mute is applied to the listener when the player starts, without a call to
    // SetMute.
    EXPECT_EQ(AudioListener::volume(), 0.f);
    EXPECT_TRUE(NQSound2D::Mute());
    Prefs::SetInt("isSound2DMute", 7);  // only 1 means muted
    EXPECT_FALSE(NQSound2D::Mute());

    std::vector<bool> heard;
    NQSound2D::OnMuteCallback.Add([&](bool mute) { heard.push_back(mute); });
    // The difference is compared because the earlier writes may have saved too. Each SetMute call
    // saves once and calls back once with the new value.
    const int saves = Prefs::saveCount();
    NQSound2D::SetMute(true);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    NQSound2D::SetMute(false);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(Prefs::saveCount(), saves + 2);
    EXPECT_EQ(Prefs::GetInt("isSound2DMute", -1), 0);
}

TEST_F(SoundPlayer, MutingTheMusicActsAtOnceAndOnLaterMusic) {
    StartPlayer();
    NQSound2D::PlayBackgroundMusic("song", 0.7f);
    AudioSource* bg = NQSound2D::BgAudioSource();
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_TRUE(bg->loop());
    EXPECT_FLOAT_EQ(bg->volume(), 0.7f);
    EXPECT_FALSE(bg->mute());
    NQSound2D::SetMuteBackground(true);
    EXPECT_TRUE(bg->mute());
    EXPECT_EQ(Prefs::GetInt("isSound2DMuteBackground", 0), 1);
    // Mute is separate from playing: a new track started while muted runs silently on the same
    // source, so lifting the mute makes it audible without a restart.
    NQSound2D::PlayBackgroundMusic("other_song", 1.f);
    EXPECT_TRUE(bg->mute());
    EXPECT_TRUE(bg->isPlaying());
    NQSound2D::SetMuteBackground(false);
    EXPECT_FALSE(bg->mute());

    // Effects are not the music: they stay audible while it is muted.
    NQSound2D::SetMuteBackground(true);
    const int id = Effect("mid");
    EXPECT_FALSE(NQSound2D::FindEffect(id)->Source->mute());
}

TEST_F(SoundPlayer, TheSameMusicIsNotRestartedButAnewRestartsIt) {
    StartPlayer();
    NQSound2D::PlayBackgroundMusic("song", 1.f);
    AudioSource* bg = NQSound2D::BgAudioSource();
    Frames(30);
    // 30 frames are about 0.5 s; the bound of 0.4 leaves some slack.
    const double into = bg->time();
    EXPECT_GT(into, 0.4);
    // An unchanged position shows that asking for the current clip leaves it alone, whereas the
    // Anew call below goes back to 0.
    NQSound2D::PlayBackgroundMusic("song", 1.f);
    EXPECT_EQ(bg->time(), into);
    NQSound2D::PlayBackgroundMusicAnew("song", 1.f);
    EXPECT_EQ(bg->time(), 0.0);

    NQSound2D::PauseBackgroundMusic();
    EXPECT_FALSE(bg->isPlaying());
    NQSound2D::ResumeBackgroundMusic();
    EXPECT_TRUE(bg->isPlaying());

    NQSound2D::PlayBackgroundMusic("missing", 1.f);  // keeps what plays
    EXPECT_TRUE(log_.Contains(LogKind::Info, "PlayBackgroundMusic Audio/missing"));
    EXPECT_TRUE(log_.Contains(LogKind::Info, "NQSound2D: not found audio clip missing"));
    EXPECT_EQ(bg->clip()->path(), "Audio/song");
    EXPECT_TRUE(bg->isPlaying());
}

TEST_F(SoundPlayer, WithoutAPlayerEverythingFailsQuietly) {
    // With no instance, calls that return something give -1, false or null, and the others do
    // nothing.
    EXPECT_EQ(Effect("mid"), -1);
    NQSound2D::PlayEffectOneShot("mid", 1.f);
    NQSound2D::StopEffect(1025);
    NQSound2D::StopAllEffect();
    EXPECT_FALSE(NQSound2D::IsPlaying(1025));
    EXPECT_EQ(NQSound2D::FindEffect(1025), nullptr);
    EXPECT_EQ(NQSound2D::BgAudioSource(), nullptr);
    NQSound2D::PlayBackgroundMusic("song", 1.f);
    NQSound2D::CreateAudioListener();
    NQSound2D::RemoveAudioListener();

    // Music asked for before the player existed still starts once it does.
    StartPlayer();
    // The same name is asked for again on purpose: had the failed request above been remembered as
    // the current music, this call would be taken for a repeat and start nothing.
    NQSound2D::PlayBackgroundMusic("song", 1.f);
    EXPECT_TRUE(NQSound2D::BgAudioSource()->isPlaying());
    EXPECT_EQ(Effect("nothing"), -1);
    EXPECT_TRUE(log_.Contains(LogKind::Warning, "NQSound2D: not found audio clip nothing"));
}

TEST_F(SoundPlayer, OneShotsPlayOnTheirOwnSourceWithoutAnId) {
    auto* player = StartPlayer();
    NQSound2D::SetMuteBackground(true);
    NQSound2D::PlayEffectOneShot("mid", 0.5f);
    int audible = 0;
    // The music is muted but was never started, so the one audible source must be the one-shot's,
    // and it must not share the music's mute.
    for (auto* s : player->sceneObject()->GetComponents<AudioSource>())
        if (s->isPlaying() && !s->mute()) ++audible;
    EXPECT_EQ(audible, 1);
    EXPECT_FALSE(NQSound2D::BgAudioSource()->isPlaying());
    EXPECT_EQ(Sources(), 0u);
}

TEST_F(SoundPlayer, OnlyTheFirstPlayerRegistersAndTheListenerComesAndGoes) {
    auto* first = StartPlayer();
    auto* second = SceneObject::Create("Another")->AddComponent<NQSound2D>();
    EXPECT_EQ(NQSound2D::Instance(), first);
    // The second component exists but sets up no sources of its own, so two players cannot sound
    // at once.
    EXPECT_TRUE(second->sceneObject()->GetComponents<AudioSource>().empty());
    EXPECT_TRUE(first->sceneObject()->GetComponent<AudioListener>());

    NQSound2D::RemoveAudioListener();
    // The listener is removed at the end of the frame, so one frame has to pass before it is gone.
    Frames(1);
    EXPECT_FALSE(first->sceneObject()->GetComponent<AudioListener>());
    NQSound2D::CreateAudioListener();
    // The second call finds a listener and adds none.
    NQSound2D::CreateAudioListener();
    EXPECT_EQ(first->sceneObject()->GetComponents<AudioListener>().size(), 1u);

    // Destroying the registered player clears the instance at once. The second player does not
    // take its place, so effects fail again with -1.
    Object::DestroyImmediate(first->sceneObject());
    EXPECT_EQ(NQSound2D::Instance(), nullptr);
    EXPECT_EQ(Effect("mid"), -1);
}

}  // namespace
}  // namespace sk::test
