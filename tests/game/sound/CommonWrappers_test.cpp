#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "game/sound/Common.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class Wrappers : public GameWorld {
protected:
    // Holds void actions only, so a query sent through the string-returning entry point does not
    // appear here. Calls pile up until ClearCalls, so an exact comparison must account for each
    // earlier one.
    std::vector<NativeArgs> Sent() {
        std::vector<NativeArgs> out;
        for (auto& c : native_->CallsOf("android_callaction_void")) out.push_back(c.args);
        return out;
    }
    void Answer(int action, const char* answer) { native_->Answer("android_callaction_retstring", action, NativeValue(answer)); }
};

TEST_F(Wrappers, TheBannerIsCentredAtTheTopOrTheBottom) {
    // Must come before the first ShowBanner, which overwrites the remembered position.
    EXPECT_EQ(Common::GetAdsLastPos(), Common::AdsPosition::Bottom);
    Common::ShowBanner(Common::AdsPosition::Top);
    EXPECT_EQ(Common::GetAdsLastPos(), Common::AdsPosition::Top);
    Common::ShowBanner(Common::AdsPosition::Bottom);
    EXPECT_EQ(Common::GetAdsLastPos(), Common::AdsPosition::Bottom);
    // The parameter is positional: only the third field changes, -1 for Top and -2 for Bottom, and
    // the empty sixth field keeps its commas.
    EXPECT_EQ(Sent(), (std::vector<NativeArgs>{{12, "5,-2,-1,0,0,,0,0"}, {12, "5,-2,-2,0,0,,0,0"}}));
}

TEST_F(Wrappers, BannerQuestionsReadTheNativeAnswers) {
    Answer(102, "(720,112)");
    Answer(57, "Y");
    EXPECT_EQ(Common::GetAdsRealSize(), Vector2(720.f, 112.f));
    EXPECT_TRUE(Common::IsAdsReallyVisible());
    auto asked = native_->CallsOf("android_callaction_retstring");
    // One query per getter.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].args, (NativeArgs{102, "5"}));
    // A changed reply must show at once, so the earlier "Y" may not be cached.
    Answer(57, "N");
    EXPECT_FALSE(Common::IsAdsReallyVisible());
}

TEST_F(Wrappers, AnInterstitialIsShownOnlyWhenReady) {
    // Only "1" means ready; "Y", a yes for action 57, counts as no here, as does an empty reply.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"Y", false}};
    for (const auto& [answer, shown] : cases) {
        // Without this, the show call recorded for "1" would still be listed when "0" expects
        // none.
        native_->ClearCalls();
        Answer(118, answer);
        Common::ShowInterstitial();
        const std::vector<NativeArgs> expected = shown ? std::vector<NativeArgs>{{31, ""}} : std::vector<NativeArgs>{};
        EXPECT_EQ(Sent(), expected) << answer;
    }
}

TEST_F(Wrappers, TheMediationHasStartedWhenItSaysOne) {
    Answer(7050, "1");
    EXPECT_TRUE(Common::IsMaxSDKInitialized());
    Answer(7050, "0");
    EXPECT_FALSE(Common::IsMaxSDKInitialized());
    EXPECT_FALSE(Common::IsAuditPackage());
    EXPECT_FALSE(Common::IsDomesticAdPackage());
    EXPECT_EQ(Common::GetString("anything"), "");
}

TEST_F(Wrappers, TheRatingPromptAndTheNotificationRequestComeOncePerInstall) {
    EXPECT_TRUE(Common::ShowFirstTimeRate());
    EXPECT_FALSE(Common::ShowFirstTimeRate());
    EXPECT_TRUE(Common::RegisterNotification());
    EXPECT_FALSE(Common::RegisterNotification());
    // Four calls leave two actions, since the refused repeats send nothing. The rating parameter
    // starts with a comma because its first field is empty.
    EXPECT_EQ(Sent(), (std::vector<NativeArgs>{{124, "," + Common::RATE_MESSAGE + "," + Common::RATE_URL}, {123, ""}}));
    Prefs::Reopen();  // the flags are saved
    EXPECT_EQ(Prefs::GetInt("first_rate_show"), 1);
    EXPECT_EQ(Prefs::GetInt("register_notification"), 1);
    EXPECT_FALSE(Common::ShowFirstTimeRate());
}

TEST_F(Wrappers, ARatingPromptShownElsewhereCountsToo) {
    Prefs::SetInt("first_rate_show", 1);  // the game-over window's own prompt uses the same flag
    EXPECT_FALSE(Common::ShowFirstTimeRate());
    EXPECT_TRUE(Sent().empty());
}

TEST(CommonConstants, NameThisGameAndItsStorePage) {
    EXPECT_EQ(Common::DESCRIPTION_NAME, "Storyknots!");
    EXPECT_EQ(Common::SAVETO_ALBUM_FOLDER, "Storyknots!");
    EXPECT_EQ(Common::THIS_APP_STORE_URL, "market://details?id=" + Common::PACKAGE_NAME);
    EXPECT_NE(Common::THIS_APP_STORE_URL_LONG.find(Common::PACKAGE_NAME), std::string::npos);
    EXPECT_EQ(Common::RATE_URL, Common::THIS_APP_STORE_URL_LONG);
    // Mail: address, then the subject ending in the version prefix.
    EXPECT_EQ(Common::EMAIL_FEEDBACK.find('|'), Common::EMAIL_FEEDBACK.rfind('|'));
    EXPECT_EQ(Common::EMAIL_FEEDBACK.back(), 'V');
    // Share: an empty first part, subject, message with the store link, an empty last part.
    const std::string& share = Common::EMAIL_SHARE;
    EXPECT_EQ(share.front(), '|');
    EXPECT_EQ(share.back(), '|');
    // Three bars make four parts.
    EXPECT_EQ(std::count(share.begin(), share.end(), '|'), 3);
    EXPECT_NE(share.find(Common::THIS_APP_STORE_URL_LONG), std::string::npos);
    EXPECT_EQ(Common::RATE_MESSAGE, "If you like this game please rate it to keep free updates coming. Thanks!");
    // A comma inside the message would push the URL out of its field.
    EXPECT_EQ(Common::RATE_MESSAGE.find(','), std::string::npos);  // it travels in a ','-joined parameter
    for (const auto* empty : {&Common::URL_LIKE_US, &Common::FACEBOOK_APPID, &Common::FACEBOOK_SHARE, &Common::THIS_APP_ID,
                              &Common::RATE_TITLE, &Common::URL_MOREGAME_DEF})
        EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(Common::RATE_NEW_VERSION_RATE_AGAIN);
}

}  // namespace
}  // namespace sk::test
