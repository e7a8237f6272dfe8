/*
 * Gives the audio tests a private folder for their WAV files, a device and a way to step the mixer
 * by hand. Frames moves only the game's clock, without waiting, while an open device consumes
 * samples in real time; a voice can therefore be finished while its channel is still sounding. The
 * device and the mixer's settings are static, so they are reset before and after each test.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioChannelPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/WavFile.h"

namespace sk::test {

// One tick at 60 frames a second, so 0.1 s of sound takes 6 ticks.
constexpr float kFrame = 1.f / 60.f;

// Log lines written while it lives.
class LogLines {
public:
    struct Line {
        LogKind kind;
        std::string text;
    };
    LogLines() {
        // The callback holds this, so the subscription must not outlive the object; the destructor
        // ends it.
        token_ = Log::Subscribe([this](LogKind k, const std::string& m, const std::string&) { lines.push_back({k, m}); });
    }
    ~LogLines() { Log::Unsubscribe(token_); }
    // Counts lines, not occurrences: a line that contains the text twice adds 1. The kind is
    // ignored.
    int Count(const std::string& containing) const {
        int n = 0;
        for (auto& l : lines) n += l.text.find(containing) != std::string::npos;
        return n;
    }
    std::vector<Line> lines;

private:
    EventToken token_;
};

// A fresh dummy device and an empty resources folder for every test.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel runs apart, and the counter keeps apart the tests within
        // one process.
        root_ = std::filesystem::temp_directory_path() /
                ("sk-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_ / "Resources");
        Application::SetAssetsPath(root_);
        AudioDevice::Close();  // drops whatever earlier tests left sounding
        if (OpensDevice()) {
            ASSERT_TRUE(AudioDevice::Open("dummy"));
        }
        AudioMixer::SetListenerPaused(false);
        AudioMixer::SetListenerVolume(1.f);
    }
    void TearDown() override {
        AudioMixer::SetListenerPaused(false);
        AudioMixer::SetListenerVolume(1.f);
        // Closed before the folder is removed, as a stream or the disk driver's recording may
        // still be using a file in it.
        AudioDevice::Close();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(root_, ec);
    }
    // Override to return false when the test has to open the device itself; SetUp then leaves it
    // closed.
    virtual bool OpensDevice() const { return true; }

    std::filesystem::path Resource(const std::string& resourcePath) const { return root_ / "Resources" / resourcePath; }
    // Writes Resources/<path>.wav at the device's rate, so its length is exact.
    std::shared_ptr<const AudioClip> Tone(const std::string& resourcePath, double seconds, double hz = 440.0,
                                          double amplitude = 0.5) {
        WavFile::WriteTone(Resource(resourcePath + ".wav"), seconds, hz, amplitude);
        return AudioClip::Load(resourcePath);
    }
    // Drops the tails the mixer is still sounding after clips ended on the game's clock.
    static void RestartDevice() {
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
    }
    // -1 means there is no channel pool, which keeps that case distinct from an open but idle
    // device, which gives 0.
    static int Busy() { return AudioDevice::channels() ? AudioDevice::channels()->busyCount() : -1; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) AudioMixer::Tick(kFrame);
    }

    std::filesystem::path root_;
};

}  // namespace sk::test
