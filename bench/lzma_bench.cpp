// LZMA throughput on a 10 MB file: ours, and the same through the xz tool for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/core/CryptUtils.h"

namespace fs = std::filesystem;
using ORVEX::CryptUtils;

namespace {

// 10,485,760 bytes. Throughput counts these uncompressed bytes in both directions, so compression
// and decompression figures share one scale.
constexpr std::size_t kSize = 10 << 20;

// A temporary folder with a 10 MB input (text-like, partly random) and its compressed form.
struct Files {
    // The benchmarks only read plain and packed; out is overwritten on every iteration.
    fs::path dir, plain, packed, out;
    Files() {
        std::string tmpl = (fs::temp_directory_path() / "lzma-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable string.
        dir = mkdtemp(tmpl.data());
        plain = dir / "plain.bin";
        packed = dir / "plain.lzma";
        out = dir / "out.bin";
        // The fixed seed gives the same input on every run, so ratios can be compared between
        // runs.
        std::mt19937 gen(42);
        static const char* words[] = {"knot ", "story ", "level ", "choice ", "coin ", "room ", "hero ", "the ", "and "};
        std::string data;
        data.reserve(kSize);
        while (data.size() < kSize) {
            // One draw in eight adds a random byte, the others a word of about five letters, so
            // roughly one byte in 38 is random.
            if (gen() % 8 == 0)
                data += static_cast<char>(gen());
            else
                data += words[gen() % 9];
        }
        // The last word may run past the end; the cut keeps the size equal to the kSize used in
        // the figures.
        data.resize(kSize);
        // The temporary stream is closed at the end of this statement, so the data is on file
        // before it is compressed.
        std::ofstream(plain, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        CryptUtils::CompressFileLZMA(plain, packed);
    }
    ~Files() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Built by the first benchmark that asks, ahead of its timed loop, and removed at exit.
Files& Shared() {
    static Files files;
    return files;
}

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

void BM_CompressOurs(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) CryptUtils::CompressFileLZMA(f.plain, f.out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    // Compressed size over input size, so smaller is better: 0.25 means a quarter. The file is the
    // last iteration's output.
    state.SetLabel("ratio " + std::to_string(double(fs::file_size(f.out)) / kSize));
}

void BM_DecompressOurs(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) CryptUtils::DecompressFileLZMA(f.packed, f.out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The time includes starting a shell and the xz process on each iteration.
void BM_CompressXz(benchmark::State& state) {
    auto& f = Shared();
    // The same encoder settings as ours.
    const std::string cmd = "xz --format=lzma --lzma1=dict=4MiB,lc=3,lp=0,pb=2,mode=normal,nice=32,mf=bt4 -c " +
                            Q(f.plain) + " > " + Q(f.out);
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("xz failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    state.SetLabel("ratio " + std::to_string(double(fs::file_size(f.out)) / kSize));
}

// Reads the stream our compressor made, so both decompressors work on the same bytes.
void BM_DecompressXz(benchmark::State& state) {
    auto& f = Shared();
    const std::string cmd = "xz --format=lzma -dc " + Q(f.packed) + " > " + Q(f.out);
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("xz failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// Wall time for all four: xz works in a child process, whose CPU time would not show up in this
// one's.
BENCHMARK(BM_CompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompressXz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecompressXz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
