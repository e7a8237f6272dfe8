/*
 * Checks the desktop implementations of two native classes: an account service that reports its
 * verdicts later as queued messages, and a cross-promotion view that takes its calls but is never
 * ready. Requests go in through CallStatic or an object's Call, and notices are read by draining
 * the shared NativeMessageQueue up to kNoticeDelay. Unknown methods and wrong arguments throw
 * NativeError.
 */
#include <gtest/gtest.h>

#include "engine/native/DesktopAccountService.h"
#include "engine/native/DesktopCrossPromo.h"
#include "engine/native/NativeError.h"

namespace sk {
namespace {

TEST(DesktopAccountService, VerifiesAnyFilledNameAndNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name":"张三","idNum":"110101199003074514"})", "IdAuthSuccess"},
        {R"({"name":"A \"B\"","idNum":"1"})", "IdAuthSuccess"},
        {R"({"name":"","idNum":"110101199003074514"})", "IdAuthFailed"},
        {R"({"name":"张三"})", "IdAuthFailed"},
        {R"({"name":"张三","idNum":110101})", "IdAuthFailed"},
        {R"(["张三","1"])", "IdAuthFailed"},
        {"not json", "IdAuthFailed"},
        {"", "IdAuthFailed"},
    };
    NativeMessageQueue queue;
    DesktopAccountService service({}, queue);
    for (const auto& [json, notice] : cases) {
        // Even unreadable JSON returns normally; the verdict comes only as a message.
        EXPECT_TRUE(service.CallStatic("doIdAuth", {json}).IsNone());
        // A message due exactly at the drain time is delivered, and the drain leaves the queue
        // empty for the next case.
        auto due = queue.Drain(queue.Now() + DesktopAccountService::kNoticeDelay);
        ASSERT_EQ(due.size(), 1u) << json;
        EXPECT_EQ(due[0].objectName, "AntiAddictSystem");
        EXPECT_EQ(due[0].methodName, notice) << json;
    }
}

TEST(DesktopAccountService, QuestionsAndAccountDeletion) {
    NativeMessageQueue queue;
    DesktopNativeSettings settings;
    DesktopAccountService plain(settings, queue);
    EXPECT_EQ(plain.CallStatic("isAllowIdAuth", {}), NativeValue(false));
    EXPECT_EQ(plain.CallStatic("isAllowWriteOff", {}), NativeValue(false));
    EXPECT_TRUE(plain.CallStatic("medDoIdAuth", {}).IsNone());
    settings.realNameRequired = true;
    EXPECT_EQ(DesktopAccountService(settings, queue).CallStatic("isAllowIdAuth", {}), NativeValue(true));
    // Shows that the questions posted nothing, and moves the clock to 10.0, from which the
    // deletion delay then counts.
    EXPECT_TRUE(queue.Drain(10.0).empty());

    plain.CallStatic("clearData", {});
    // This drain moves the clock but not the notice, whose due time was fixed when it was posted.
    EXPECT_TRUE(queue.Drain(10.0 + DesktopAccountService::kNoticeDelay / 2).empty());
    auto due = queue.Drain(10.0 + DesktopAccountService::kNoticeDelay);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].objectName, "AntiAddictSystem");
    EXPECT_EQ(due[0].methodName, "ClearDataFinish");

    EXPECT_THROW(plain.CallStatic("doIdAuth", {}), NativeError);
    EXPECT_THROW(plain.CallStatic("isAllowIdAuth", {1}), NativeError);
    EXPECT_THROW(plain.CallStatic("logout", {}), NativeError);
}

TEST(DesktopCrossPromo, AViewThatIsNeverReady) {
    DesktopCrossPromo promo;
    auto view = promo.NewObject({});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Call("isReady", {}), NativeValue(false));
    EXPECT_TRUE(view->Call("showCrossPromo", {0.5f, 0.1f, 300.f, 200.f, -15.f}).IsNone());
    EXPECT_TRUE(view->Call("hideCrossPromo", {}).IsNone());

    // One float too few is refused, and so are five ints: numbers are not converted to fit the
    // signature.
    EXPECT_THROW(view->Call("showCrossPromo", {0.5f, 0.1f, 300.f, 200.f}), NativeError);
    EXPECT_THROW(view->Call("showCrossPromo", {1, 0, 300, 200, 0}), NativeError);
    EXPECT_THROW(view->Call("showFeedList", {}), NativeError);
    EXPECT_THROW(promo.NewObject({"context"}), NativeError);
    EXPECT_THROW(promo.CallStatic("isReady", {}), NativeError);
}

}  // namespace
}  // namespace sk
