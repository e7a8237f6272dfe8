/*
 * Reads and writes the four player switches through GameTool's config and drives the background
 * music by two flags. IsPlayingBackMusic says a piece was requested, IsPauseBackMusic that a pause
 * was made here; together they let PlayBgMusic choose between starting and resuming.
 */
#include "game/sound/Voice.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/Handheld.h"
#include "game/core/GameTool.h"
#include "game/core/NQUtils.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"

namespace {

// A switch never stored falls back to "1" and so reads as on; any stored text other than "1" reads
// as off.
bool On(const std::string& key) { return GameTool::GetConfig(key, "1") == "1"; }
void Store(const std::string& key, bool able) { GameTool::SetConfig(key, able ? "1" : "0"); }

}  // namespace

bool Voice::GetVoice() { return On(voice); }
void Voice::SetVoice(bool able) { Store(voice, able); }

bool Voice::GetMusic() { return On(music); }

void Voice::SetMusic(bool able, bool DoMusic) {
    // Stored first, because PlayBgMusic reads the switch again and would return early on the old
    // value.
    Store(music, able);
    if (!DoMusic) return;
    if (able) PlayBgMusic();
    else PauseBackMusic();
}

bool Voice::GetVibrator() { return On(vibrator); }

void Voice::SetVibrator(bool able) {
    Store(vibrator, able);
    if (able) sk::Handheld::Vibrate();
}

bool Voice::GetTouchFeedback() { return On(touchFeedback); }

void Voice::SetTouchFeedback(bool able) {
    Store(touchFeedback, able);
    if (able) NQUtils::PlayUIImpactFeedback(1);
}

void Voice::PlayBgMusic() {
    if (!GetMusic()) return;
    if (!IsPlayingBackMusic) {
        Common::PlayBackground(BgMusicName);
        IsPlayingBackMusic = true;
    }
    // A pause made here is always lifted when the music comes back on, even when the piece above was
    // not found: otherwise the music the window manager started would stay paused for good.
    if (IsPauseBackMusic) {
        NQSound2D::ResumeBackgroundMusic();
        IsPauseBackMusic = false;
    }
}

// IsPlayingBackMusic is left as it is, so switching the music back on resumes the piece instead of
// starting it over.
void Voice::PauseBackMusic() {
    IsPauseBackMusic = true;
    NQSound2D::PauseBackgroundMusic();
}

void Voice::PlayNewBgMusic(const std::string& musicName) {
    // With music off the request is dropped whole: BgMusicName keeps its earlier value, and that
    // is what a later PlayBgMusic uses.
    if (!GetMusic()) return;
    BgMusicName = musicName;
    IsPlayingBackMusic = true;
    IsPauseBackMusic = false;
    Common::PlayBackground(musicName);
}

void Voice::ResetForTests() {
    BgMusicName = "BGM:bg";
    IsPlayingBackMusic = false;
    IsPauseBackMusic = false;
}

SK_REGISTER(VoiceStatics) {
    sk::StaticResets::Add([] {
        Voice::ResetForTests();
    });
}
