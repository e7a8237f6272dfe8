#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LanguageId.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/sound/NQSound2D.h"
#include "support/GameWorld.h"
#include "tests/support/WavFile.h"

namespace sk::test {

// A game world with an open dummy audio device, the interface language English and a real-time clock
// that follows the frames (1/60 s each), so the sound player's 0.1 s rules are exact.
class SoundWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        Time::SetRealtimeSourceForTests([] { return Time::unscaledTime(); });
        Language(LanguageId::English);
    }
    void TearDown() override {
        Time::SetRealtimeSourceForTests(nullptr);
        GameWorld::TearDown();
        AudioDevice::Close();
    }

    void Language(LanguageId id) {
        WriteAsset("Resources/SettingAsset.json",
                   "{\"type\": \"SettingAsset\", \"Language\": " + std::to_string(static_cast<int>(id)) + "}");
    }
    // Resources/<path>.wav: mono, 22050 Hz, a tone of that length.
    void Clip(const std::string& resourcePath, double seconds, double hz = 440.0) {
        WavFile::WriteTone(assets_ / "Resources" / (resourcePath + ".wav"), seconds, hz, 0.5, 22050, 1);
    }
    NQSound2D* StartPlayer() {
        auto* o = SceneObject::Create("_OVLibraryVela_");
        return o->AddComponent<NQSound2D>();
    }
    // The clip path an effect's source holds, or "" without one.
    static std::string ClipOf(int effectId) {
        auto info = NQSound2D::FindEffect(effectId);
        if (!info || !info->Source || !info->Source->clip()) return {};
        return info->Source->clip()->path();
    }
};

}  // namespace sk::test
