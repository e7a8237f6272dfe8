#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// Quiet 16-bit samples: one second of stereo at the device's rate unless told otherwise.
void WriteClip(const std::filesystem::path& file, std::uint32_t seconds = 1, std::uint16_t channels = 2,
               std::uint32_t rate = 44100) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t frames = rate * seconds, data = frames * 2 * channels;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * 2 * channels);
    u16(static_cast<std::uint16_t>(2 * channels));
    u16(16);
    out.write("data", 4);
    u32(data);
    std::vector<std::int16_t> samples(frames * channels, 16);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(data));
}

// The per-frame cost of the mixer clock with many voices sounding (looping, one-shots on top).
void BM_AudioMixerTick(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    auto root = std::filesystem::temp_directory_path() / ("sk-audio-bench-" + std::to_string(::getpid()));
    WriteClip(root / "Resources/Audio/bench.wav");
    sk::Application::SetAssetsPath(root);
    sk::AudioDevice::Open("dummy");
    auto clip = sk::AudioClip::Load("Audio/bench");
    std::vector<std::unique_ptr<sk::AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        auto& v = voices.emplace_back(std::make_unique<sk::AudioVoice>());
        v->SetClip(clip);
        v->SetLoop(true);
        v->Play();
    }
    for (auto _ : state) sk::AudioMixer::Tick(1.f / 60.f);
    voices.clear();
    sk::AudioDevice::Close();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AudioMixerTick)->Arg(4)->Arg(32)->Arg(128);

// The main thread's cost of starting a piece of music: a 30 s track at 22050 Hz mono (as the game's own
// music), decoded whole (arg 0, as effects are) or streamed (arg 1, as music is). Goal: streamed, a
// fraction of a millisecond whatever the track's length.
void BM_StartMusic(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    auto root = std::filesystem::temp_directory_path() / ("sk-music-bench-" + std::to_string(::getpid()));
    WriteClip(root / "Resources/Audio/track.wav", 30, 1, 22050);
    sk::Application::SetAssetsPath(root);
    sk::AudioDevice::Open("dummy");
    const bool streamed = state.range(0) == 1;
    {
        sk::AudioVoice voice;
        for (auto _ : state) {
            sk::AudioClip::ClearCache();
            voice.SetClip(streamed ? sk::AudioClip::LoadStream("Audio/track") : sk::AudioClip::Load("Audio/track"));
            voice.Play();
            voice.Stop();
        }
    }
    state.SetLabel(streamed ? "streamed" : "decoded whole");
    sk::AudioDevice::Close();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StartMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What leaving costs: opening and closing SDL's dummy device, as every headless run does.
void BM_OpenAndCloseDummyDevice(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    for (auto _ : state) {
        sk::AudioDevice::Open("dummy");
        sk::AudioDevice::Close();
    }
}
BENCHMARK(BM_OpenAndCloseDummyDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
