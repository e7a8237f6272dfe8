/*
 * Drives the HTTP client against a collector on the loopback address that replays scripted replies
 * and records what arrives. Send hands back a shared exchange, Progress or Wait carries it
 * forward, and the test then reads its code, error and text. An HTTP status of any sort counts as
 * an answer, whereas a time-out, a refusal or an abort sets the error text. The client's queue and
 * cap are static, so the fixture resets the client after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/LoopbackCollector.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

class Http : public TestWorld {
protected:
    // The client is reset while server_ still exists, since members are destroyed only after
    // TearDown. The base class comes last, as it set up the world first.
    void TearDown() override {
        HttpClient::Reset();
        TestWorld::TearDown();
    }
    // Progresses as the frames would until the exchange ends (bounded in real time).
    static void Finish(const std::shared_ptr<HttpExchange>& e) { HttpClient::Wait(e, 10.0); }
    static HttpRequest Post(const std::string& url, std::string body) {
        HttpRequest r;
        r.method = HttpRequest::Method::Post;
        r.url = url;
        r.body = std::move(body);
        // The signature is the MD5 of the body followed by the collector's key. It reads r.body
        // because the parameter has already been moved from.
        r.headers = {{"Content-Type", "application/json"}, {"sign", LoopbackCollector::Md5(r.body + LoopbackCollector::kKey)}};
        return r;
    }
    LoopbackCollector server_;
};

TEST_F(Http, APostArrivesByteForByteWithItsHeadersAndTheAnswerComesBack) {
    // Bytes a re-encoding or a chunked body would change: UTF-8, an escaped quote, a NUL-free binary tail.
    const std::string body = "{\"$events\":[{\"v1\":\"caf\xC3\xA9 \\\"x\\\"\"}]}";
    server_.Script({{200, "ok-text"}});
    auto e = HttpClient::Send(Post(server_.base() + "/v1/track/1199", body));
    Finish(e);
    ASSERT_TRUE(e->isDone());
    EXPECT_EQ(e->error(), "");
    EXPECT_EQ(e->responseCode(), 200);
    EXPECT_EQ(e->text(), "ok-text");
    ASSERT_EQ(server_.count(), 1);
    const auto r = server_.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, body);
    // An Expect header would make the client hold the body back until the server agrees; a header
    // that is absent reads as empty.
    EXPECT_EQ(r.header("Expect"), "");
    EXPECT_EQ(server_.problems(), "");
}

TEST_F(Http, OutcomesAreToldApart) {
    struct Case {
        const char* name;
        LoopbackCollector::Reply reply;
        double timeout;
        long code;
        std::string error;
    };
    // The first three rows are complete answers, so the error stays empty and the caller must look
    // at the code. In the last one the server stalls for 1.5 s against a limit of 0.3 s, so no
    // status arrives and the code stays 0.
    const Case cases[] = {
        {"server error", {500, "", 0.0}, 5.0, 500, ""},
        {"not found", {404, "", 0.0}, 5.0, 404, ""},
        {"redirect not followed", {302, "", 0.0}, 5.0, 302, ""},
        {"stall past the time-out", {200, "", 1.5}, 0.3, 0, HttpExchange::kTimeoutError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Script({c.reply});
        HttpRequest r = Post(server_.base() + "/v1/track/1199", "{}");
        r.timeoutSeconds = c.timeout;
        auto e = HttpClient::Send(r);
        Finish(e);
        EXPECT_EQ(e->responseCode(), c.code);
        EXPECT_EQ(e->error(), c.error);
    }
}

TEST_F(Http, OnlyHttpsOrThisMachineIsReachedAndNothingIsRefusedSilently) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://track.example.com/v1/track/1199", true}, {"http://127.0.0.1:9/x", true},
        {"http://localhost:9/x", true},                    {"http://track.example.com/v1/track/1199", false},
        {"ftp://127.0.0.1/x", false},                      {"file:///etc/hostname", false},
        {"not an address", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::IsAllowedAddress(c.url, false), c.allowed) << c.url;
    HttpRequest r;
    r.url = "http://track.example.com/v1/track/1199";
    auto e = HttpClient::Send(r);
    // The refusal is settled inside Send, with no Progress needed, and is reported through an
    // ordinary exchange, so callers need no separate path for it.
    EXPECT_TRUE(e->isDone());
    EXPECT_NE(e->error(), "");
    // A refused connection is an error of its own, not a time-out.
    HttpRequest closed;
    closed.url = "http://127.0.0.1:1/x";
    closed.timeoutSeconds = 5.0;
    auto c = HttpClient::Send(closed);
    Finish(c);
    EXPECT_NE(c->error(), "");
    EXPECT_NE(c->error(), HttpExchange::kTimeoutError);
}

TEST_F(Http, AtMostTheCapIsOnTheWireAndTheRestWaitInOrder) {
    HttpClient::SetMaxConcurrent(2);
    // Stalls of 0.2 s keep the first two requests open while the counts are read.
    std::vector<LoopbackCollector::Reply> stalls(5, {200, "", 0.2});
    server_.Script(stalls);
    std::vector<std::shared_ptr<HttpExchange>> all;
    for (int i = 0; i < 5; ++i) all.push_back(HttpClient::Send(Post(server_.base() + "/v1/track/1199", "{\"n\":" + std::to_string(i) + "}")));
    HttpClient::Progress();
    // Five sends under a cap of 2 leave 2 active and 3 waiting after one Progress.
    EXPECT_EQ(HttpClient::active(), 2);
    EXPECT_EQ(HttpClient::waiting(), 3);
    for (auto& e : all) Finish(e);
    for (auto& e : all) EXPECT_EQ(e->responseCode(), 200);
    EXPECT_EQ(server_.count(), 5);
}

TEST_F(Http, AnAbortedRequestEndsAtOnceAndFreesItsPlace) {
    // With a single place, `next` cannot start until `slow` gives its place up.
    HttpClient::SetMaxConcurrent(1);
    server_.Script({{200, "", 0.5}});
    auto slow = HttpClient::Send(Post(server_.base() + "/v1/track/1199", "{}"));
    auto next = HttpClient::Send(Post(server_.base() + "/v1/track/1199", "{}"));
    HttpClient::Progress();
    slow->Abort();
    // Abort ends the exchange by itself, without another Progress.
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error(), HttpExchange::kAbortedError);
    // This can only finish with a 200 if the aborted request no longer counts against the cap.
    Finish(next);
    EXPECT_EQ(next->responseCode(), 200);
}

}  // namespace
}  // namespace sk::test
