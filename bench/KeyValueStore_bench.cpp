// Figures for the preference store: the write-through save the game does after every setter (its
// median and its p99.9 while the checkpointer copies the log, beside the goal, and the main
// thread's longest stall), and the reads it does freely.
// Run: build/release/bench/KeyValueStore_bench
// The store lives under $TMPDIR (or /tmp); point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "storyknots-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// About what a player's store holds: the save model's keys, sound switches, a level record.
void Fill(sk::KeyValueStore& store) {
    const char* ints[] = {"Coin", "Diamond", "GDPR_EUUser", "GDPR_Verify", "GDPR_ANALYTICS", "GDPR_ADS",
                          "DataVersion", "Vibrate", "LoginDays", "LoginAwardGET", "LoginAwardIndex", "LaunchTimes",
                          "TotalPlayTimes", "通关次数", "QH_BackgroundPlay", "LevelIndex", "LevelLastPlay", "OwnKey",
                          "TurntablePlayed", "ABTest", "rmtcfg_inited", "_QH_INSTALL"};
    for (const char* key : ints) store.SetInt(key, 1);
    store.SetString("PlayerName", "玩家");
    store.SetString("LoginDate", "2024-3-7");
    store.SetString("FirstLoginDate", "2024-3-1");
    store.SetString("ABInitVersion", "1.0.7");
    std::string levels = R"({"List_Data":[)";
    for (int i = 0; i < 60; ++i)
        levels += (i ? "," : "") + std::string(R"({"Key":)") + std::to_string(i) +
                  R"(,"TotalTimes":3,"FirstClearTimes":2,"FirstClearReviveTimes":0,"FirstClearHintTimes":0,"IsClear":true})";
    levels += R"(],"List_BonusLevel":[]})";
    store.SetString("LevelData", levels);
    store.SetFloat("Voice_Music", 1.0f);
    store.Save();
}

// A save must fit in a frame beside everything else: its p99.9, checkpoints of the log included,
// stays under this.
constexpr double kGoalP999Micros = 2000.0;

double At(const std::vector<double>& sorted, double q) {
    return sorted[std::min(sorted.size() - 1, std::size_t(q * double(sorted.size())))];
}

// Per-save times as counters: the median is the figure; the mean also carries the checkpoints.
void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = At(micros, 0.5);
    state.counters["p90_us"] = At(micros, 0.9);
    state.counters["p99_us"] = At(micros, 0.99);
    state.counters["max_us"] = micros.back();
}

template <typename Change>
void WriteThrough(benchmark::State& state, Change change) {
    BenchDir dir;
    sk::KeyValueStore store(dir.path / "prefs.sqlite");
    Fill(store);
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        change(store, ++i);
        if (!store.Save()) state.SkipWithError("save failed");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, micros);
}

void BM_SaveOneChangedInt(benchmark::State& state) {
    WriteThrough(state, [](sk::KeyValueStore& s, int i) { s.SetInt("Coin", i); });
}
BENCHMARK(BM_SaveOneChangedInt)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SaveLevelRecord(benchmark::State& state) {
    WriteThrough(state, [](sk::KeyValueStore& s, int i) {
        std::string record = s.GetString("LevelData");
        record[20] = char('0' + i % 10);
        s.SetString("LevelData", record);
    });
}
BENCHMARK(BM_SaveLevelRecord)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// How many times the store's log has been started over (after being copied into the file).
std::uint32_t LogRestarts(const fs::path& file) {
    unsigned char header[16] = {};
    std::ifstream in(file.string() + "-wal", std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    return std::uint32_t(header[12]) << 24 | std::uint32_t(header[13]) << 16 | std::uint32_t(header[14]) << 8 | header[15];
}

// The save latency a player feels, with the store's checkpointer copying the log on its own thread
// meanwhile, over enough saves to go through the log many times. Prints p50, p99 and p99.9 of a save
// beside the p99.9 goal, and the main thread's longest stall: the longest save, which is everything
// the main thread spends on the store, checkpoints included. `pause` (untimed) comes after each save.
void SaveLatency(benchmark::State& state, std::chrono::microseconds pause) {
    BenchDir dir;
    const fs::path file = dir.path / "prefs.sqlite";
    sk::KeyValueStore store(file);
    Fill(store);
    std::vector<double> saves;
    int i = 0;
    const std::uint32_t restartsBefore = LogRestarts(file);
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    for (auto _ : state) {
        const auto start = Clock::now();
        store.SetInt("Coin", ++i);
        if (i % 4 == 0) store.SetInt("LevelIndex", i / 4);
        if (!store.Save()) state.SkipWithError("save failed");
        saves.push_back(micros(Clock::now() - start));
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
    }
    const std::uint32_t restarts = LogRestarts(file) - restartsBefore;
    store.WaitForCheckpoints(std::chrono::seconds(60));
    std::sort(saves.begin(), saves.end());
    state.counters["p50_us"] = At(saves, 0.5);
    state.counters["p99_us"] = At(saves, 0.99);
    state.counters["p99.9_us"] = At(saves, 0.999);
    state.counters["goal_p99.9_us"] = kGoalP999Micros;
    state.counters["stall_max_us"] = saves.back();
    state.counters["log_restarts"] = double(restarts);
}

// Back to back, faster than any game saves, so the checkpointer is always behind: the worst case.
void BM_SaveLatencyWithCheckpoints(benchmark::State& state) { SaveLatency(state, std::chrono::microseconds(0)); }
BENCHMARK(BM_SaveLatencyWithCheckpoints)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// One save per frame of a 60 Hz game: the checkpointer has time to catch up between them, as in play.
void BM_SaveLatencyOnePerFrame(benchmark::State& state) { SaveLatency(state, std::chrono::microseconds(16667)); }
BENCHMARK(BM_SaveLatencyOnePerFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    sk::KeyValueStore store(dir.path / "prefs.sqlite");
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("通关次数"));
}
BENCHMARK(BM_GetInt);

}  // namespace
