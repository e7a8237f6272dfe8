/*
 * Turns a raw sound recording into numbers a test can check: its size, the samples heard and the
 * strength of one tone.
 */
#include "support/DiskRecording.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace sk::test {

std::uintmax_t DiskRecording::FileSize(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

std::vector<double> DiskRecording::HeardLeftChannel(const std::filesystem::path& file) {
    // Frames are read whole, so an incomplete one at the end of a file still being written is
    // dropped.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> frames;
    std::int16_t lr[2];
    while (in.read(reinterpret_cast<char*>(lr), sizeof lr)) frames.push_back(lr[0]);
    std::size_t first = 0, last = frames.size();
    while (first < frames.size() && frames[first] == 0) ++first;
    while (last > first && frames[last - 1] == 0) --last;
    std::vector<double> heard;
    for (std::size_t i = first; i < last; ++i) heard.push_back(frames[i] / 32768.0);
    return heard;
}

double DiskRecording::ToneAmplitude(const std::vector<double>& samples, double hz, int sampleRate) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    // A sine of amplitude 0.5 over whole periods sums to 0.25 per sample, and the factor 2 brings
    // back 0.5. No samples give 0 instead of a division by zero.
    return samples.empty() ? 0.0 : 2.0 * std::hypot(re, im) / static_cast<double>(samples.size());
}

}  // namespace sk::test
