#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sk::test {

// Writes 16-bit PCM WAV files for tests that need real clips.
class WavFile {
public:
    // Interleaved samples, frames = samples.size() / channels.
    static void Write(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate,
                      int channels);
    // A sine tone at the given amplitude (0..1), the same on every channel.
    static void WriteTone(const std::filesystem::path& file, double seconds, double hz, double amplitude,
                          int rate = 44100, int channels = 2);
};

}  // namespace sk::test
