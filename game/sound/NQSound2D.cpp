/*
 * Plays music on one looping source, one-shots on a second, and other effects on sources of their
 * own, recorded in a map by id. Awake must run before sound can start, since the static operations
 * reach the sources through the instance it sets. A new effect takes over an idle source or adds
 * one; stopping an effect or the repeated sweep removes those beyond the pool. The switches live
 * in the preferences, and the two for effects and music are also cached in statics.
 */
#include "game/sound/NQSound2D.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

namespace {

// These names are the keys of the saved choices; renaming one would make its switch read as off
// again.
const char* const kMuteKey = "isSound2DMute";
const char* const kMuteSoundEffectKey = "isSound2DMuteSoundEffect";
const char* const kMuteBackgroundKey = "isSound2DMuteBackground";

// A key that was never stored reads as 0, so nothing is muted on a new install.
bool StoredSwitch(const char* key) { return sk::Prefs::GetInt(key, 0) == 1; }

void StoreSwitch(const char* key, bool value) {
    sk::Prefs::SetInt(key, value ? 1 : 0);
    sk::Prefs::Save();
}

float Now() { return static_cast<float>(sk::Time::realtimeSinceStartup()); }

bool SourcePlaying(const NQSound2D::PlayingEffectInfo& info) { return info.Source && info.Source->isPlaying(); }

// Idle long enough to be started again or swept.
bool Idle(const NQSound2D::PlayingEffectInfo& info, float now) {
    // All three conditions are needed. The pause flag protects a paused effect, and the minimum
    // time protects one that has only just been started: begun at 10.0 s, a silent source is still
    // taken at 10.05 s and free at 10.2 s.
    return !SourcePlaying(info) && !info.IsPause && now - info.StartTime > NQSound2D::EFFECT_MIN_PLAY_TIME;
}

sk::AudioSource* NewSource(sk::SceneObject* owner) {
    auto* source = owner->AddComponent<sk::AudioSource>();
    source->playOnAwake = false;
    return source;
}

}  // namespace

// ---- Switches ----

bool NQSound2D::Mute() { return StoredSwitch(kMuteKey); }

void NQSound2D::SetMute(bool value) {
    StoreSwitch(kMuteKey, value);
    // Acts on the listener, so music and effects fall silent together while their own switches
    // keep their values.
    sk::AudioListener::SetVolume(value ? 0.f : 1.f);
    if (OnMuteCallback.HasSubscribers()) OnMuteCallback.Raise(value);
}

// The preferences are read on the first call only. The setter marks the value as read too, so that
// a first read after it cannot replace what was set.
bool NQSound2D::MuteSoundEffect() {
    if (!muteSoundEffectGetted) {
        muteSoundEffect = StoredSwitch(kMuteSoundEffectKey);
        muteSoundEffectGetted = true;
    }
    return muteSoundEffect;
}

// Only new effects are refused; those already playing run on until they end or are stopped.
void NQSound2D::SetMuteSoundEffect(bool value) {
    muteSoundEffect = value;
    muteSoundEffectGetted = true;
    StoreSwitch(kMuteSoundEffectKey, value);
}

bool NQSound2D::MuteBackground() {
    if (!muteBackgroundGetted) {
        muteBackground = StoredSwitch(kMuteBackgroundKey);
        muteBackgroundGetted = true;
    }
    return muteBackground;
}

void NQSound2D::SetMuteBackground(bool value) {
    muteBackground = value;
    muteBackgroundGetted = true;
    StoreSwitch(kMuteBackgroundKey, value);
    // Unlike the effect switch, this one reaches the sound that is already playing.
    if (auto* bg = BgAudioSource()) bg->SetMute(value);
}

// ---- Lifetime and listener ----

void NQSound2D::Awake() {
    if (s_instance) return;  // a second player neither registers nor removes itself
    // Must precede SetBgAudioSource below, which goes through Instance() and would do nothing
    // without it.
    s_instance = this;
    if (!m_audioListener) m_audioListener = sceneObject()->AddComponent<sk::AudioListener>();
    // The listener's volume is not itself stored, so the saved master switch is applied again
    // here.
    sk::AudioListener::SetVolume(Mute() ? 0.f : 1.f);
    SetBgAudioSource(sceneObject()->AddComponent<sk::AudioSource>());
    m_oneShotAudioSource = NewSource(sceneObject());
}

// The sweep is called by name, which is why the method is registered at the end of this file.
void NQSound2D::Start() { InvokeRepeating("CheckEffectAudioSource", 1.f, 1.f); }

void NQSound2D::CreateAudioListener() {
    NQSound2D* self = Instance();
    if (!self || self->m_audioListener) return;
    self->m_audioListener = self->sceneObject()->AddComponent<sk::AudioListener>();
}

void NQSound2D::RemoveAudioListener() {
    NQSound2D* self = Instance();
    if (!self) return;
    if (self->m_audioListener) sk::Object::Destroy(self->m_audioListener.get());
    // Cleared at once, so CreateAudioListener can add a new listener straight away.
    self->m_audioListener.reset();
}

sk::AudioSource* NQSound2D::BgAudioSource() {
    NQSound2D* self = Instance();
    return self ? self->m_bgAudioSource.get() : nullptr;
}

void NQSound2D::SetBgAudioSource(sk::AudioSource* source) {
    NQSound2D* self = Instance();
    if (!self) return;
    // A null source is accepted and leaves the player without music; the music calls then do
    // nothing.
    self->m_bgAudioSource = source;
    if (!source) return;
    source->SetLoop(true);
    source->playOnAwake = false;
    source->SetMute(MuteBackground());
}

// ---- Music ----

std::shared_ptr<const sk::AudioClip> NQSound2D::LoadClip(const std::string& audioClip) {
    return sk::AudioClip::Find(audioClipPathPrefix + audioClip);
}

// Streamed: a piece of music is long and plays once at a time, so it is never decoded whole.
std::shared_ptr<const sk::AudioClip> NQSound2D::LoadMusic(const std::string& audioClip) {
    return sk::AudioClip::FindStream(audioClipPathPrefix + audioClip);
}

// The name survives a pause, so asking for the same piece again does not resume it;
// ResumeBackgroundMusic does.
void NQSound2D::PlayBackgroundMusic(const std::string& audioClip, float volume) {
    if (audioClip == s_lastPlayingBgMusicName) return;
    PlayBackgroundMusicAnew(audioClip, volume);
}

void NQSound2D::PlayBackgroundMusicAnew(const std::string& audioClip, float volume) {
    auto clip = LoadMusic(audioClip);
    sk::Log::Info("PlayBackgroundMusic " + audioClipPathPrefix + audioClip);
    if (!clip) {
        sk::Log::Info("NQSound2D: not found audio clip " + audioClip);
        return;
    }
    // Without a player nothing plays, so the name is not taken: a later call must still start it.
    if (!Instance()) return;
    s_lastPlayingBgMusicName = audioClip;
    PlayBackgroundMusic(std::move(clip), volume);
}

void NQSound2D::PlayBackgroundMusic(std::shared_ptr<const sk::AudioClip> audioClip, float volume) {
    sk::AudioSource* bg = BgAudioSource();
    if (!bg) return;
    bg->SetClip(std::move(audioClip));
    bg->SetVolume(volume);
    bg->Stop();  // from the beginning, even out of a pause
    bg->Play();
    // Only ever mutes; lifting the mute is left to SetMuteBackground.
    if (MuteBackground()) bg->SetMute(true);
}

void NQSound2D::PauseBackgroundMusic() {
    if (auto* bg = BgAudioSource()) bg->Pause();
}

void NQSound2D::ResumeBackgroundMusic() {
    if (auto* bg = BgAudioSource()) bg->Play();
}

// ---- Effects ----

int NQSound2D::PlayEffect(const std::string& audioClip, bool loop, float volume, float delay) {
    auto clip = LoadClip(audioClip);
    if (!clip) {
        sk::Log::Warning("NQSound2D: not found audio clip " + audioClip);
        return -1;
    }
    return PlayEffect(std::move(clip), loop, volume, delay);
}

int NQSound2D::PlayEffect(std::shared_ptr<const sk::AudioClip> audioClip, bool loop, float volume, float delay) {
    NQSound2D* self = Instance();
    if (!self || MuteSoundEffect()) return -1;
    return self->PlayNewEffect(std::move(audioClip), loop, volume, delay);
}

void NQSound2D::PlayEffectOneShot(const std::string& audioClip, float volume) {
    // Tested before loading, so a muted effect costs no clip lookup and logs no warning.
    if (!Instance() || MuteSoundEffect()) return;
    auto clip = LoadClip(audioClip);
    if (!clip) {
        sk::Log::Warning("NQSound2D: not found audio clip " + audioClip);
        return;
    }
    PlayEffectOneShot(std::move(clip), volume);
}

void NQSound2D::PlayEffectOneShot(std::shared_ptr<const sk::AudioClip> audioClip, float volume) {
    NQSound2D* self = Instance();
    if (!self || MuteSoundEffect()) return;
    if (!self->m_oneShotAudioSource) self->m_oneShotAudioSource = NewSource(self->sceneObject());
    self->m_oneShotAudioSource->PlayOneShot(std::move(audioClip), volume);
}

// Takes the idle source with the lowest id, or makes a new one when all are busy. A reused record
// moves to a new id but keeps its IsInPool mark, so the pool neither grows nor shrinks.
int NQSound2D::PlayNewEffect(std::shared_ptr<const sk::AudioClip> clip, bool loop, float volume, float delay) {
    const float now = Now();
    std::shared_ptr<PlayingEffectInfo> info;
    for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end(); ++it) {
        if (!Idle(*it->second, now)) continue;
        // The shared pointer is copied before the erase, which would otherwise free the record.
        // The loop ends right after it, as the iterator is no longer valid.
        info = it->second;
        m_allEffectDict.erase(it);
        break;
    }
    if (!info) {
        info = std::make_shared<PlayingEffectInfo>();
        // The first two records, made while the map holds 0 and 1 entries, join the pool; the
        // third finds 2 entries and is surplus.
        info->IsInPool = m_allEffectDict.size() < static_cast<std::size_t>(EFFECT_SOURCE_POOL_SIZE);
    }
    // A source destroyed behind the player's back is replaced rather than lost from the pool.
    if (!info->Source) info->Source = NewSource(sceneObject());

    info->StartTime = now;
    // The first id is 1025, so an id cannot be mistaken for the -1 that reports failure. Once a
    // source is reused, its old id finds nothing.
    info->KeyEffectId = ++m_lastEffectId;
    sk::AudioSource* source = info->Source.get();
    source->SetLoop(loop);
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->PlayDelayed(delay);
    m_allEffectDict[info->KeyEffectId] = info;
    return info->KeyEffectId;
}

void NQSound2D::StopEffectSource(PlayingEffectInfo& info) {
    // A stopped effect must not stay marked as paused, or Idle would never release its source.
    info.IsPause = false;
    if (!info.Source) return;
    info.Source->Stop();
    info.Source->SetClip(nullptr);
}

void NQSound2D::StopEffect(int effectId) {
    NQSound2D* self = Instance();
    if (effectId < 0 || !self) return;
    auto it = self->m_allEffectDict.find(effectId);
    if (it == self->m_allEffectDict.end()) return;
    auto info = it->second;
    self->StopEffectSource(*info);
    // A pooled record stays in the map under its old id, silent, until PlayNewEffect picks it.
    if (info->IsInPool) return;
    if (info->Source) sk::Object::Destroy(info->Source.get());
    self->m_allEffectDict.erase(it);
}

// The separate flag says whether exceptId counts at all, so no id value has to mean "none".
void NQSound2D::StopAll(int exceptId, bool except) {
    std::vector<int> surplus;
    for (auto& [id, info] : m_allEffectDict) {
        if (except && id == exceptId) continue;
        StopEffectSource(*info);
        // Surplus ids are only collected here, because erasing an entry inside the loop would
        // invalidate the iterator it runs on.
        if (!info->IsInPool) surplus.push_back(id);
    }
    for (int id : surplus) {
        auto it = m_allEffectDict.find(id);
        if (it->second->Source) sk::Object::Destroy(it->second->Source.get());
        m_allEffectDict.erase(it);
    }
}

void NQSound2D::StopAllEffect() {
    if (NQSound2D* self = Instance()) self->StopAll(0, false);
}

void NQSound2D::StopAllEffectExcept(int effectId) {
    if (NQSound2D* self = Instance()) self->StopAll(effectId, true);
}

// The caller shares the live record, not a copy. If its source is reused later, the same record
// describes another effect, which its KeyEffectId shows.
std::shared_ptr<NQSound2D::PlayingEffectInfo> NQSound2D::FindEffect(int effectId) {
    NQSound2D* self = Instance();
    if (!self) return nullptr;
    auto it = self->m_allEffectDict.find(effectId);
    return it == self->m_allEffectDict.end() ? nullptr : it->second;
}

bool NQSound2D::IsPlaying(int effectId) {
    auto info = FindEffect(effectId);
    return info && SourcePlaying(*info);
}

void NQSound2D::PauseEffect(int effectId) {
    auto info = FindEffect(effectId);
    if (!info) return;
    if (info->Source) info->Source->Pause();
    // The flag keeps a silent, paused source from being picked for another effect or swept.
    info->IsPause = true;
}

void NQSound2D::ResumeEffect(int effectId) {
    auto info = FindEffect(effectId);
    if (!info) return;
    if (info->Source) info->Source->Play();
    info->IsPause = false;
}

void NQSound2D::CheckEffectAudioSource() {
    // Both pool records stay in the map once made, so fewer than three entries means there is no
    // surplus to look for.
    if (m_allEffectDict.size() < 3) return;
    const float now = Now();
    std::vector<int> idle;
    for (auto& [id, info] : m_allEffectDict) {
        if (info->IsInPool || !Idle(*info, now)) continue;
        if (info->Source) sk::Object::Destroy(info->Source.get());
        idle.push_back(id);
    }
    // Erased after the walk for the same reason as in StopAll.
    for (int id : idle) m_allEffectDict.erase(id);
}

void NQSound2D::ResetForTests() {
    // Lets go of the handle only; the player's object and its sources are not destroyed here.
    s_instance.reset();
    s_lastPlayingBgMusicName.clear();
    muteSoundEffect = muteBackground = false;
    muteSoundEffectGetted = muteBackgroundGetted = false;
    OnMuteCallback.Clear();
}

SK_REGISTER(NQSound2D) {
    sk::RegisterComponent<NQSound2D, sk::Behaviour>("NQSound2D")
        .Method("CheckEffectAudioSource", &NQSound2D::CheckEffectAudioSource);
}

SK_REGISTER(NQSound2DStatics) {
    sk::StaticResets::Add([] {
        NQSound2D::ResetForTests();
    });
}
