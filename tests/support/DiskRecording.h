#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sk::test {

// What SDL's disk audio driver wrote: interleaved 16-bit stereo frames in a raw file.
class DiskRecording {
public:
    // 0 while the file does not exist yet.
    static std::uintmax_t FileSize(const std::filesystem::path& file);
    // The left channel from its first to its last sample that is not silent, as -1..1; empty when
    // nothing was heard.
    static std::vector<double> HeardLeftChannel(const std::filesystem::path& file);
    // Amplitude of the tone at `hz` in the samples (a single-bin Fourier transform).
    static double ToneAmplitude(const std::vector<double>& samples, double hz, int sampleRate);
};

}  // namespace sk::test
