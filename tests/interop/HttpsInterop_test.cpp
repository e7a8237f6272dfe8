// TLS as the game speaks it, against openssl's own server: a peer whose certificate no authority
// signed is refused, whatever it answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "interop/InteropSupport.h"

namespace {

int FreePort() {
    // With sin_port left at zero, bind lets the kernel pick an unused port, and getsockname reads
    // back which one. The socket is closed so that the server can bind the same number.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A plain TCP connect is enough to show that something listens; no TLS is spoken here.
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

TEST(HttpsInterop, APeerWithASelfSignedCertificateIsRefused) {
    interop::TempDir dir;
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // -nodes leaves the key unencrypted, so the server can start without asking for a passphrase.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const int port = FreePort();
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        const std::string accept = std::to_string(port);
        // -www makes the server answer with a status page, so a client that accepted the
        // certificate would come back with a response code and text.
        execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(),
               "-www", "-quiet", static_cast<char*>(nullptr));
        // Reached only if execlp fails. _exit ends the forked copy without running the test
        // program's exit handlers.
        _exit(127);
    }
    // Polls for up to 200 * 25 ms, about 5 seconds, while the server starts.
    for (int i = 0; i < 200 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(Accepts(port));

    sk::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/";
    request.timeoutSeconds = 10.0;
    auto exchange = sk::HttpClient::Send(request);
    // The wait outlasts the request's own 10 second limit, so the exchange can finish by itself
    // first.
    sk::HttpClient::Wait(exchange, 15.0);
    // The server is stopped and reaped before the asserts below, since a failed ASSERT leaves the
    // test at once.
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);

    ASSERT_TRUE(exchange->isDone());
    EXPECT_EQ(exchange->responseCode(), 0);
    EXPECT_EQ(exchange->text(), "");
    EXPECT_NE(exchange->error(), "");
    // A timeout would also give no code and no text, so it is ruled out to show that the
    // connection was refused.
    EXPECT_NE(exchange->error(), sk::HttpExchange::kTimeoutError);
    sk::HttpClient::Reset();
}

}  // namespace
