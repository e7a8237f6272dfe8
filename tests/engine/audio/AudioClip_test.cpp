/*
 * Checks how AudioClip finds, decodes and caches sounds, and what it logs when that fails. Tests
 * write files into the resources with WavFile, sox or raw bytes, then ask for them by a path
 * without extension. Load returns a clip object even on failure, only an empty one, while Find
 * returns null and logs nothing. Results, failures included, stay cached per path until
 * ClearCache, so the order of writing and loading matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestFixture.h"

namespace sk::test {
namespace {

using AudioClipTest = AudioTest;

// Binary mode keeps the bytes as given.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Needs the sox program on the path. The ASSERT leaves only this function, so after a failure the
// caller goes on without the file.
void WriteOgg(const std::filesystem::path& file, double seconds) {
    std::filesystem::create_directories(file.parent_path());
    std::string cmd = "sox -q -n -r 44100 -c 2 '" + file.string() + "' synth " + std::to_string(seconds) +
                      " sine 440 vol 0.5";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST_F(AudioClipTest, LoadsByResourcePathOnceAndKnowsItsLength) {
    WavFile::WriteTone(Resource("Audio/button.wav"), 0.25, 440, 0.5);
    LogLines log;
    auto clip = AudioClip::Load("Audio/button");
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->path(), "Audio/button");
    // 0.25 s at 44100 frames per second is 11025 frames.
    EXPECT_EQ(clip->frames(), 11025u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    // Compares pointers: a second Load, and Find as well, must hand out the very same object.
    EXPECT_EQ(AudioClip::Load("Audio/button"), clip);
    EXPECT_EQ(AudioClip::Find("Audio/button"), clip);
    EXPECT_TRUE(log.lines.empty());

    // Other rates and channel counts are converted to the device's format; the length stays.
    WavFile::WriteTone(Resource("Audio/mono.wav"), 0.5, 440, 0.5, 22050, 1);
    // Near rather than equal, since converting from 22050 Hz can round the frame count.
    EXPECT_NEAR(AudioClip::Load("Audio/mono")->length(), 0.5, 0.001);
}

TEST_F(AudioClipTest, ChoosesBetweenWavAndOgg) {
    enum class File { None, Short, Long, Garbage, Empty };
    struct Case {
        const char* name;
        File wav, ogg;
        std::optional<double> length;  // none: the clip comes back empty
        int errors, warnings;
    };
    // The two lengths show which file was used: 0.1 s is the wav and 0.2 s the ogg, wherever both
    // are present. The wav comes first, and an unreadable one gives way to a good ogg without a
    // log line. If a file exists but none can be read, that is one error; if there is no file, it
    // is one warning.
    const Case cases[] = {
        {"wav only", File::Short, File::None, 0.1, 0, 0},
        {"ogg only", File::None, File::Long, 0.2, 0, 0},
        {"wav before ogg", File::Short, File::Long, 0.1, 0, 0},
        {"unreadable wav, good ogg", File::Garbage, File::Long, 0.2, 0, 0},
        {"unreadable wav", File::Garbage, File::None, std::nullopt, 1, 0},
        {"unreadable ogg", File::None, File::Garbage, std::nullopt, 1, 0},
        {"empty wav", File::Empty, File::None, std::nullopt, 1, 0},
        {"no file", File::None, File::None, std::nullopt, 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new path for each case, because the cache would otherwise return the clip of the case
        // before.
        const std::string path = "Audio/case" + std::to_string(++n);
        auto write = [&](File f, const char* ext) {
            auto file = Resource(path + ext);
            switch (f) {
                case File::None: break;
                case File::Short: WavFile::WriteTone(file, 0.1, 440, 0.5); break;
                case File::Long:
                    if (std::string(ext) == ".ogg")
                        WriteOgg(file, 0.2);
                    else
                        WavFile::WriteTone(file, 0.2, 440, 0.5);
                    break;
                case File::Garbage: WriteBytes(file, "this is not a sound file at all"); break;
                case File::Empty: WriteBytes(file, ""); break;
            }
        };
        write(c.wav, ".wav");
        write(c.ogg, ".ogg");
        LogLines log;
        // Three loads, but the counts below allow at most one message, so a failure has to be
        // remembered and not tried and logged again.
        for (int i = 0; i < 3; ++i) {
            auto clip = AudioClip::Load(path);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->path(), path);
            if (c.length) {
                ASSERT_FALSE(clip->empty());
                EXPECT_NEAR(clip->length(), *c.length, 0.01);
            } else {
                EXPECT_TRUE(clip->empty());
                EXPECT_EQ(clip->length(), 0.0);
                EXPECT_EQ(clip->chunk(), nullptr);
            }
        }
        int errors = 0, warnings = 0;
        for (auto& l : log.lines) {
            errors += l.kind == LogKind::Error;
            warnings += l.kind == LogKind::Warning;
            // Each message must name the clip's path, so that a reader of the log can tell which
            // sound is meant.
            EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
        }
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(AudioClipTest, MissingClipIsLoggedOncePerPathAndPlaysNothing) {
    LogLines log;
    auto missing = AudioClip::Load("Audio/nothing");
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(AudioClip::Load("Audio/nothing"), missing);
    EXPECT_EQ(log.Count("\"Audio/nothing\""), 1);
    AudioClip::Load("Audio/other");
    EXPECT_EQ(log.Count("\"Audio/other\""), 1);

    AudioVoice voice;
    // An empty clip and a null one are both valid to hand to a voice. None of these calls may
    // start playback or take up a mixer voice.
    voice.SetClip(missing);
    voice.Play();
    voice.PlayOneShot(missing);
    voice.PlayOneShot(nullptr);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(AudioMixer::activeVoiceCount(), 0u);

    // Probing says "absent" quietly; a later load of the same path still reports it, once.
    const auto before = log.lines.size();
    EXPECT_EQ(AudioClip::Find("Audio/English/button"), nullptr);
    EXPECT_EQ(AudioClip::Find("Audio/English/button"), nullptr);
    EXPECT_EQ(log.lines.size(), before);
    EXPECT_TRUE(AudioClip::Load("Audio/English/button")->empty());
    // Load has now cached an empty clip for this path, but Find must still answer null; a cached
    // failure does not count as a clip.
    EXPECT_EQ(AudioClip::Find("Audio/English/button"), nullptr);
    AudioClip::Load("Audio/English/button");
    EXPECT_EQ(log.Count("\"Audio/English/button\""), 1);
    EXPECT_EQ(AudioClip::Find("Audio/nothing"), nullptr);
}

TEST_F(AudioClipTest, ClipPathsStayInsideTheResources) {
    // A real tone file outside the resources. Since it exists, an empty clip for the paths that
    // lead to it means they were turned down, not that there was nothing to read.
    WavFile::WriteTone(root_ / "secret.wav", 0.1, 440, 0.5);
    WavFile::WriteTone(Resource("Audio/ok.wav"), 0.1, 440, 0.5);
    LogLines log;
    for (std::string path : {std::string("../secret"), std::string("Audio/../../secret"), (root_ / "secret").string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(AudioClip::Load(path)->empty());
        EXPECT_TRUE(AudioClip::Load(path)->empty());
    }
    // Four paths, each loaded twice, give one line per path.
    EXPECT_EQ(log.lines.size(), 4u);
    // A path with a dot part is still accepted as long as it stays inside.
    EXPECT_FALSE(AudioClip::Load("Audio/./ok")->empty());
}

TEST_F(AudioClipTest, ClearingTheCacheFindsFilesAddedSince) {
    EXPECT_TRUE(AudioClip::Load("Audio/late")->empty());
    // The miss is already cached when the file appears, so the next Load still returns an empty
    // clip; only ClearCache makes the disk count again.
    WavFile::WriteTone(Resource("Audio/late.wav"), 0.1, 440, 0.5);
    EXPECT_TRUE(AudioClip::Load("Audio/late")->empty());
    AudioClip::ClearCache();
    EXPECT_FALSE(AudioClip::Load("Audio/late")->empty());
}

TEST_F(AudioClipTest, ClipsHeldByVoicesOutliveTheCache) {
    auto clip = Tone("Audio/held", 0.2);
    AudioVoice voice;
    voice.SetClip(clip);
    voice.Play();
    // This drops the test's reference and the next line the cache's, which leaves the voice as the
    // holder. Playback must go on over the following frames, and the clip must still know its
    // length.
    clip.reset();
    AudioClip::ClearCache();
    EXPECT_TRUE(voice.isPlaying());
    Frames(3);
    EXPECT_DOUBLE_EQ(voice.clip()->length(), 0.2);
    voice.Stop();
    // Taking the clip away after Stop ends the voice's hold on it.
    voice.SetClip(nullptr);
    EXPECT_EQ(Busy(), 0);
}

}  // namespace
}  // namespace sk::test
