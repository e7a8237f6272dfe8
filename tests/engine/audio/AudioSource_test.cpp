/*
 * Runs AudioSource components through loading from JSON, copying, enabling, pausing and the
 * listener's controls, on the dummy driver. The fixture ticks the mixer from the engine's Input
 * hook, so sound time moves with the world's frames and a clip's length can be checked as a frame
 * count: 0.1 s is 6 frames, 0.2 s is 12. A test writes its WAV under assets_ before it loads a
 * clip by that path. The device and the mixer's pause and volume are static state that outlives a
 * test, so both ends of the fixture reset them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"
#include "tests/support/WavFile.h"

namespace sk::test {
namespace {

// A world, a dummy audio device and a mixer that follows the frames.
class AudioSourceTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Open on a device that is already open succeeds without changing anything, so whatever is
        // open must be closed first to get a fresh dummy one.
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        AudioMixer::SetListenerPaused(false);
        AudioMixer::SetListenerVolume(1.f);
        // Unscaled time keeps the mixer's clock independent of the game's time scale.
        tick_ = Engine::AddHook(Engine::Hook::Input, [] { AudioMixer::Tick(Time::unscaledDeltaTime()); });
    }
    void TearDown() override {
        // The hook goes before the world does, so no tick reaches the mixer while the sources are
        // being taken down. The device closes last, once the world is gone.
        Engine::RemoveHook(Engine::Hook::Input, tick_);
        TestWorld::TearDown();
        AudioMixer::SetListenerPaused(false);
        AudioMixer::SetListenerVolume(1.f);
        AudioDevice::Close();
    }
    // Only writes the file; the clip is loaded later, by the component or by the test itself.
    void Tone(const std::string& resourcePath, double seconds) {
        WavFile::WriteTone(assets_ / "Resources" / (resourcePath + ".wav"), seconds, 440.0, 0.5);
    }
    // The text is spliced into the components array as it stands, so it must be a complete JSON
    // object.
    SceneObject* FromTemplate(const std::string& componentJson) {
        auto t = ObjectTemplate::FromJson(Json::parse(R"({"name": "Speaker", "components": [)" + componentJson + "]}"),
                                          "Speaker");
        return t->Instantiate();
    }
    // Frames until the source stops playing (at most 600).
    int FramesUntilSilent(const AudioSource& s) {
        // A source that is already silent gives 0. One that never stops gives 600, so a wrong loop
        // fails the caller's comparison instead of hanging the run.
        int n = 0;
        while (s.isPlaying() && n < 600) {
            Frames(1);
            ++n;
        }
        return n;
    }

    // Stays 0 if SetUp's assertion fails before the hook is added; GoogleTest still calls TearDown
    // in that case.
    EventToken tick_ = 0;
};

TEST_F(AudioSourceTest, AuthoredFieldsAreReadAndAnAwakeSourcePlays) {
    Tone("Audio/tone", 0.1);
    SceneObject* o = FromTemplate(
        R"({"type": "AudioSource", "clip": "Audio/tone", "volume": 0.25, "loop": false, "mute": true, "playOnAwake": true})");
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->path(), "Audio/tone");
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_TRUE(s->mute());
    EXPECT_FALSE(s->loop());
    EXPECT_TRUE(s->isPlaying());  // muted sources play silently
    EXPECT_EQ(FramesUntilSilent(*s), 6);
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();

    // A copy keeps the clip by its path; without play-on-awake it waits to be told.
    o->GetComponent<AudioSource>()->playOnAwake = false;
    // playOnAwake was cleared before copying, so the copy inherits false and stays silent until
    // Play.
    SceneObject* copy = SceneObject::Instantiate(o);
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_FALSE(c->isPlaying());
    c->SetLoop(true);
    c->Play();
    // 30 frames are five passes of the 6-frame clip, so only looping can keep it playing.
    Frames(30);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsReportedOnceAndTheObjectStillLoads) {
    SceneObject* o = FromTemplate(R"({"type": "AudioSource", "clip": "Audio/nowhere"})");
    ASSERT_TRUE(o);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->clip());
    EXPECT_FALSE(s->isPlaying());
    // The one error has to name the path, so that a bad reference can be found from the log.
    EXPECT_EQ(log_.Count(LogKind::Error, {"Audio/nowhere"}), 1) << log_.Dump();

    // A clip of the wrong JSON type has its own message, and again the object is still created.
    SceneObject* wrong = FromTemplate(R"({"type": "AudioSource", "clip": 7})");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(log_.Count(LogKind::Error, {"expected an audio clip path"}), 1) << log_.Dump();
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
    Tone("Audio/long", 1.0);
    auto* o = SceneObject::Create("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("Audio/long"));
    // Looping, and no frame is ticked in this test, so each change of isPlaying comes from the
    // calls themselves and not from the clip running out.
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(s->clip());
    EXPECT_FALSE(s->isPlaying());
    // Two warnings: one from Play and one from PlayOneShot. Each names the object.
    EXPECT_EQ(log_.Count(LogKind::Warning, {"Can not play a disabled audio source", "Speaker"}), 2);

    s->SetEnabled(true);  // play-on-awake starts it again
    EXPECT_TRUE(s->isPlaying());
    // Deactivating the object silences the source just as disabling the component does.
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsDelayCountsAndOneShotsOverlap) {
    Tone("Audio/a", 0.5);
    Tone("Audio/b", 0.1);
    auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    // Cleared so that nothing but the explicit calls below starts the source.
    s->playOnAwake = false;
    s->SetClip(AudioClip::Load("Audio/a"));
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());  // waiting out its delay counts as playing
    EXPECT_EQ(s->time(), 0.0);
    // The 0.5 s delay takes 30 of these 40 frames, which leaves the clip about 10 frames (0.17 s)
    // in, well short of its 0.5 s end.
    Frames(40);
    EXPECT_GT(s->time(), 0.0);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Compared exactly below: a paused source must not drift at all, and resuming must not move it
    // either.
    const double held = s->time();
    Frames(10);
    EXPECT_EQ(s->time(), held);
    s->Play();  // resumes
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), held);
    // Drops the resumed clip; otherwise its remaining 20 or so frames would be counted along with
    // the one-shot's 6.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(AudioClip::Load("Audio/b"), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilSilent(*s), 6);
}

TEST_F(AudioSourceTest, AClipReadBeforeTheDeviceOpenedDecodesOnItsFirstPlay) {
    Tone("Audio/early", 0.1);
    // With the device closed, a clip can be found but not decoded: Find returns an empty clip that
    // keeps its path, and null only when there is no file.
    AudioDevice::Close();
    auto early = AudioClip::Find("Audio/early");
    ASSERT_TRUE(early);  // the file is there
    EXPECT_TRUE(early->empty());
    EXPECT_EQ(early->path(), "Audio/early");
    EXPECT_EQ(AudioClip::Find("Audio/absent"), nullptr);

    // Built while the device is still closed, so the component starts out with the undecoded clip.
    SceneObject* o = FromTemplate(R"({"type": "AudioSource", "clip": "Audio/early", "playOnAwake": false})");
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(AudioDevice::Open("dummy"));
    s->Play();
    // Play has to leave the source holding a decoded clip; the empty one from loading would have
    // nothing to sound.
    ASSERT_TRUE(s->clip());
    EXPECT_FALSE(s->clip()->empty());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

TEST_F(AudioSourceTest, TheListenerHoldsEverySourceAndScalesTheirVolume) {
    Tone("Audio/c", 0.2);
    auto* o = SceneObject::Create("Ears");
    o->AddComponent<AudioListener>();
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Load("Audio/c"));
    s->Play();
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    // The listener's static volume is the mixer's own value, not a second copy to keep in step.
    EXPECT_FLOAT_EQ(AudioMixer::listenerVolume(), 0.3f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // 60 frames is 1 s, five times the clip. No frame ran before the pause, so all 12 of its
    // frames must still be left afterwards.
    Frames(60);
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetPause(false);
    EXPECT_EQ(FramesUntilSilent(*s), 12);
}

}  // namespace
}  // namespace sk::test
