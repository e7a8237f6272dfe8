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

// One second of quiet 16-bit stereo at the device's rate.
void WriteClip(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t frames = 44100, data = frames * 4;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::vector<std::int16_t> samples(frames * 2, 16);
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

}  // namespace
