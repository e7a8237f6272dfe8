// What the tracking client costs a frame while it waits: 100 events queued behind one request that the
// service has not answered yet. The difference of the two figures is the client's own share.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceConfig.h"
#include "game/services/QHBrokenNetworkLog.h"
#include "game/services/QuillhollowHelper.h"

namespace {

namespace fs = std::filesystem;

// A port that takes connections into its backlog and never answers: a request to it stays in flight.
struct SilentPort {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentPort() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd, 16);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { close(fd); }
};

void Prepare(const fs::path& dir, bool withClient, SilentPort& silent) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    sk::Application::SetDataDir(dir);
    sk::Prefs::Reopen();
    sk::Prefs::DeleteAll();
    sk::NativePlatform::InstallDesktopDefaults();
    if (!withClient) return;
    sk::ServiceConfig::SetBaseUrlOverride("http://127.0.0.1:" + std::to_string(silent.port));
    sk::Prefs::SetInt(QuillhollowHelper::KEY_INSTALL, 1);
    sk::Application::SetInternetReachability(sk::NetworkReachability::NotReachable);
    QuillhollowHelper::Init("1199", "0123456789abcdef");
    for (int i = 0; i < 101; ++i) QuillhollowHelper::TrackJust("levelStart", {i});
    sk::Application::SetInternetReachability(sk::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The first frames hand five to the send chain; one of them goes out and is never answered.
    for (int i = 0; i < 3; ++i) sk::Engine::Frame(1.f / 60.f);
}

void Finish(const fs::path& dir) {
    sk::World::Reset();
    sk::HttpClient::Reset();
    QHBrokenNetworkLog::ResetForTests();
    QuillhollowHelper::ResetForTests();
    sk::ServiceConfig::ResetForTests();
    sk::Prefs::Close();
    sk::NativePlatform::Reset();
    fs::remove_all(dir);
}

void Run(benchmark::State& state, bool withClient) {
    const fs::path dir = fs::temp_directory_path() / ("storyknots-bench-tracking-" + std::to_string(getpid()));
    SilentPort silent;
    Prepare(dir, withClient, silent);
    for (auto _ : state) {
        sk::HttpClient::Progress();
        sk::Engine::Frame(1.f / 60.f);
    }
    if (withClient) {
        // The queue's entries and the four handed to the send chain behind the one on its way.
        state.counters["waiting"] = static_cast<double>(QHBrokenNetworkLog::jsonList().size()) + 4;
        state.counters["in_flight"] = sk::HttpClient::active();
    }
    Finish(dir);
}

void BM_FrameWithoutTrackingClient(benchmark::State& state) { Run(state, false); }
void BM_FrameWithTrackingClientWaiting(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_FrameWithoutTrackingClient)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTrackingClientWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace
