/*
 * Builds WAV files byte by byte: a 44-byte header, then the interleaved samples. WriteTone only
 * computes samples and leaves the file itself to Write. All numbers pass through Put16, which
 * fixes the byte order whatever the host uses.
 */
#include "tests/support/WavFile.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace sk::test {
namespace {

// Low byte first, as RIFF requires: 0x1234 is written as 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void WavFile::Write(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate,
                    int channels) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400, with 4 bytes per frame in
    // the next field.
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
}

void WavFile::WriteTone(const std::filesystem::path& file, double seconds, double hz, double amplitude, int rate,
                        int channels) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Cosine so that the first sample is already loud.
        double v = amplitude * std::cos(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        // Amplitude 1 peaks at 32767; anything above 1 would leave the 16-bit range.
        auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
        for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + c] = s;
    }
    Write(file, samples, rate, channels);
}

}  // namespace sk::test
