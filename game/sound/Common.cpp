// The sound-key player.
#include "game/sound/Common.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LanguageId.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/SettingReader.h"
#include "game/sound/NQSound2D.h"
#include "game/sound/SoundTemplate.h"
#include "game/sound/Voice.h"

namespace {

// Empty pieces are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, which PickOne needs before it indexes. The pieces
// are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// A name listed twice fills two slots of the draw: for "a:a:b" index 0 or 1 gives a and index 2
// gives b. The index is used unchecked, so it must stay below the number of parts.
std::string_view PickOne(std::string_view names) {
    auto parts = Split(names, ':');
    return parts[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(parts.size())))];
}

void WarnUnknownKey(const std::string& key) { sk::Log::Warning("not found SoundEffect key:" + key); }

}  // namespace

// Built on the first call and then reused, so a later change of language does not move the folder.
// Without settings the English folder is chosen, and that choice is kept as well.
const std::string& Common::AudioFolder() {
    if (!s_localization_audio_path) {
        const SettingAsset* settings = SettingReader::SettingsAsset();
        const LanguageId language = settings ? settings->Language : LanguageId::English;
        s_localization_audio_path = s_default_audio_path + std::string(sk::LanguageName(language)) + "/";
    }
    return *s_localization_audio_path;
}

int Common::PlaySoundEffect(const std::string& soundKey) {
    // Tested before the key is looked up, so a player with effects switched off gets no warning
    // about unknown keys.
    if (!Voice::GetVoice()) return -1;
    const SoundTemplate* st = SoundTemplate::Find(soundKey);
    if (!st) {
        WarnUnknownKey(soundKey);
        return -1;
    }
    // The row found here is handed on, which spares the longer overload a second lookup.
    return PlaySoundEffect(soundKey, st->Delay, st->IsLoop, st->Volume, false, st);
}

int Common::PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume, bool bOneShot,
                            const SoundTemplate* st) {
    if (!Voice::GetVoice()) return -1;
    if (!st) st = SoundTemplate::Find(soundKey);
    if (!st) {
        WarnUnknownKey(soundKey);
        return -1;
    }
    // Empty when the row has no name, but also when the draw hits an empty slot, as the second one
    // in "door:".
    const std::string part(PickOne(st->Name));
    if (part.empty()) {
        sk::Log::Warning("没有指定的音效资源-播放失败:" + soundKey);
        return -1;
    }
    // Without this test Split would yield one empty key to check. A single listed sound that is
    // still playing is enough to refuse the new one.
    if (!st->MutexSoundID.empty()) {
        for (std::string_view other : Split(st->MutexSoundID, ','))
            if (IsPlaySoundEffect(std::string(other))) return -1;
    }
    // Comes after the exclusion test, so a sound refused there silences no other.
    if (!st->MutexAndStopSoundID.empty()) {
        for (std::string_view other : Split(st->MutexAndStopSoundID, ',')) StopSoundEffect(std::string(other));
    }

    // AudioFolder already begins with the default path and ends with a slash, so both candidates
    // are full paths. The clip itself is handed to NQSound2D, which adds no prefix to it.
    const std::string localized = AudioFolder() + part;
    auto clip = sk::AudioClip::Find(localized);
    if (!clip) {
        const std::string common = s_default_audio_path + part;
        clip = sk::AudioClip::Find(common);
        if (!clip) {
            sk::Log::Warning("未找到  Audio Clip :" + localized + " 和 " + common);
            return -1;
        }
    }

    // A one-shot has no id, so -1 is returned even when it was started, and the id stored under
    // the key stays as it was.
    if (bOneShot) {
        NQSound2D::PlayEffectOneShot(std::move(clip), volume);
        return -1;
    }
    const int id = NQSound2D::PlayEffect(std::move(clip), isLoop, volume, delay);
    // NQSound2D refuses when it has no player or its own effect switch is on. The key then keeps
    // its previous id.
    if (id == -1) return -1;
    // A second play of the same key replaces the id; an earlier instance still sounding can then
    // be reached only by its own number.
    s_soundIds[soundKey] = id;
    return id;
}

void Common::PlaySoundEffectOneShot(const std::string& soundKey) {
    if (!Voice::GetVoice()) return;
    const SoundTemplate* st = SoundTemplate::Find(soundKey);
    if (!st) {
        WarnUnknownKey(soundKey);
        return;
    }
    PlaySoundEffect(soundKey, st->Delay, st->IsLoop, st->Volume, true, st);
}

// The entry stays in the map after the stop. That does no harm, because the player counts its ids
// upwards and an old one is not given to another sound.
void Common::StopSoundEffect(const std::string& soundKey) {
    if (auto it = s_soundIds.find(soundKey); it != s_soundIds.end()) NQSound2D::StopEffect(it->second);
}

void Common::StopSoundEffect(int soundId) { NQSound2D::StopEffect(soundId); }

bool Common::IsPlaySoundEffect(const std::string& soundKey) {
    auto it = s_soundIds.find(soundKey);
    return it != s_soundIds.end() && NQSound2D::IsPlaying(it->second);
}

bool Common::IsPlaySoundEffect(int soundId) { return NQSound2D::IsPlaying(soundId); }

void Common::PauseEffect(int soundId) { NQSound2D::PauseEffect(soundId); }

void Common::PauseEffect(const std::string& soundKey) {
    if (auto it = s_soundIds.find(soundKey); it != s_soundIds.end()) NQSound2D::PauseEffect(it->second);
}

void Common::ResumeEffect(int soundId) { NQSound2D::ResumeEffect(soundId); }

void Common::ResumeEffect(const std::string& soundKey) {
    if (auto it = s_soundIds.find(soundKey); it != s_soundIds.end()) NQSound2D::ResumeEffect(it->second);
}

// NQSound2D puts "Audio/" before the name, so the language folder is not tried for music. Drawing
// the name that was started last leaves the music running.
void Common::PlayBackground(const std::string& key) {
    if (!Voice::GetMusic()) return;
    const SoundTemplate* st = SoundTemplate::Find(key);
    if (!st) {
        WarnUnknownKey(key);
        return;
    }
    NQSound2D::PlayBackgroundMusic(std::string(PickOne(st->Name)), 1.0f);
}

void Common::ResetForTests() {
    s_soundIds.clear();
    s_localization_audio_path.reset();
    s_lastAdPos = AdsPosition::Bottom;
}

sk::SceneObject* Common::InstantiateDump(const std::string& path, sk::Transform* parent) {
    auto tpl = sk::Resources::Load<sk::ObjectTemplate>(path);
    if (!tpl) return nullptr;
    sk::SceneObject* o = tpl->Instantiate(parent);
    if (!o) return nullptr;
    for (sk::ui::Text* text : o->GetComponentsInChildren<sk::ui::Text>(true))
        if (text->sceneObject()->name().starts_with("@")) text->text.clear();
    return o;
}

SK_REGISTER(CommonStatics) {
    sk::StaticResets::Add([] {
        Common::ResetForTests();
    });
}
