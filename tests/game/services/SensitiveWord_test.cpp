#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "game/services/SensitiveWord.h"
#include "support/GameWorld.h"

TEST(SensitiveWord, MasksWithOneStarPerUtf16Unit) {
    const std::vector<std::string> list = {"bad", "\u574f\u86cb", "\U0001F4A9", "x"};
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"nothing to see here", "nothing to see here"},
        {"", ""},
        {"bad and bad again", "*** and *** again"},
        {"badbad", "******"},
        {"Bad is not bad", "Bad is not ***"},                       // ordinal, case-sensitive
        {"\u4f60\u662f\u574f\u86cb!", "\u4f60\u662f**!"},             // two characters, two units
        {"pile \U0001F4A9 here", "pile ** here"},                     // outside the BMP: a surrogate pair
        {"six xylophones", "si* *ylophones"},                          // a single character masks everywhere
    };
    for (const auto& c : cases) EXPECT_EQ(SensitiveWord::CheckSensitive(c.in, list), c.out) << c.in;
}

TEST(SensitiveWord, LaterEntriesSeeTheTextAlreadyMasked) {
    // "ass" goes first, so "assassin" no longer matches; in the other order the long entry wins.
    const std::vector<std::string> shortFirst = {"ass", "assassin"};
    const std::vector<std::string> longFirst = {"assassin", "ass"};
    EXPECT_EQ(SensitiveWord::CheckSensitive("an assassin", shortFirst), "an ******in");
    EXPECT_EQ(SensitiveWord::CheckSensitive("an assassin", longFirst), "an ********");
    // Empty entries are skipped; a mask never creates a new match for an entry of stars.
    const std::vector<std::string> odd = {"", "ab", "**"};
    EXPECT_EQ(SensitiveWord::CheckSensitive("ab", odd), "**");
}

namespace {

class SensitiveWordList : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SensitiveWord::ResetForTests();
    }
    void TearDown() override {
        SensitiveWord::ResetForTests();
        GameWorld::TearDown();
    }
};

// The game's own list (tools/wordlist, from the naughty-words package): real entries of each language
// are masked, longer ones whole, and everyday sentences in every interface language pass untouched.
TEST_F(SensitiveWordList, TheGamesListMasksEachLanguageAndLeavesCleanTextAlone) {
    UseGameAssets();
    struct Case {
        const char* language;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"English", "what the fuck, this is bullshit", "what the ****, this is ********"},
        {"English", "Stop fucking around", "Stop ******* around"},  // not "****ing"
        {"English", "you are a bitch, a real bitch", "you are a *****, a real *****"},
        {"Chinese", "\u4ed6\u5988\u7684\uff0c\u771f\u662f\u50bb\u903c", "***\uff0c\u771f\u662f**"},
        {"German", "du arschloch, du hurensohn", "du *********, du *********"},
        {"Japanese", "\u304a\u524d\u306f\u5909\u614b\u3060", "\u304a\u524d\u306f**\u3060"},
        {"Korean", "\uc528\ubc1c \uc9c4\uc9dc", "** \uc9c4\uc9dc"},
        {"Portuguese", "seu filho da puta, que merda", "seu *************, que *****"},
        {"English", "Mia opens the door and the lamp lights up.", nullptr},
        {"Chinese", "\u4eca\u5929\u5929\u6c14\u5f88\u597d\uff0c\u6211\u4eec\u53bb\u516c\u56ed\u6563\u6b65\u3002", nullptr},
        {"ChineseTraditional", "\u7a97\u5916\u4e0b\u8457\u96e8\uff0c\u6211\u5011\u5728\u5bb6\u88e1\u770b\u66f8\u3002", nullptr},
        {"Japanese", "\u4eca\u65e5\u306f\u3044\u3044\u5929\u6c17\u3067\u3059\u306d\u3002", nullptr},
        {"Korean", "\uc624\ub298\uc740 \ub0a0\uc528\uac00 \uc88b\ub124\uc694.", nullptr},
        {"German", "Der Hund spielt im Garten.", nullptr},
        {"Portuguese", "O gato dorme no sof\u00e1.", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SensitiveWord::CheckSensitive(c.in), c.out ? c.out : c.in) << c.language << ": " << c.in;
    }
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(SensitiveWordList, TheGamesListIsLongAndInItsFormat) {
    UseGameAssets();
    const auto& entries = SensitiveWord::Entries();
    EXPECT_GT(entries.size(), 1000u);
    std::set<std::string> unique(entries.begin(), entries.end());
    EXPECT_EQ(unique.size(), entries.size());
    for (const auto& e : entries) {
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.find_first_of("@\n\r"), std::string::npos) << e;
        EXPECT_NE(e.front(), ' ') << e;
        EXPECT_NE(e.back(), ' ') << e;
    }
    // Longest first: no entry is hidden by an earlier one it contains.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_GE(SensitiveWord::Utf16Length(entries[i - 1]), SensitiveWord::Utf16Length(entries[i])) << entries[i];
}

// The list is read and split once; later calls use the entries kept, whatever happens to the file.
TEST_F(SensitiveWordList, TheListIsReadOnceAndKept) {
    WriteAsset("Resources/SensitiveWord/WordList.txt", "\xEF\xBB\xBF" "worse@bad\r\n");
    const auto& entries = SensitiveWord::Entries();
    EXPECT_EQ(entries, (std::vector<std::string>{"worse", "bad"}));
    EXPECT_EQ(SensitiveWord::CheckSensitive("bad, worse"), "***, *****");
    WriteAsset("Resources/SensitiveWord/WordList.txt", "other");
    sk::Resources::ClearCache();
    EXPECT_EQ(SensitiveWord::CheckSensitive("bad, worse, other"), "***, *****, other");
    EXPECT_EQ(&SensitiveWord::Entries(), &entries);
}

TEST_F(SensitiveWordList, WithoutAListNothingIsMaskedAndTheErrorIsLoggedOnce) {
    EXPECT_EQ(SensitiveWord::CheckSensitive("bad"), "bad");
    EXPECT_EQ(SensitiveWord::CheckSensitive("bad"), "bad");
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"SensitiveWord/WordList"}), 1) << log_.Dump();
    WriteAsset("Resources/SensitiveWord/WordList.txt", "bad");
    EXPECT_EQ(SensitiveWord::CheckSensitive("bad"), "***");  // tried again once it exists
}

}  // namespace

TEST(SensitiveWord, SplitAndLength) {
    EXPECT_EQ(SensitiveWord::Split("a@bc@@d"), (std::vector<std::string>{"a", "bc", "d"}));
    EXPECT_EQ(SensitiveWord::Split(""), std::vector<std::string>{});
    EXPECT_EQ(SensitiveWord::Utf16Length("abc"), 3u);
    EXPECT_EQ(SensitiveWord::Utf16Length("\u00e9\u4e16\U0001F600"), 4u);
    EXPECT_EQ(SensitiveWord::Utf16Length("\xFF\xE4"), 2u);  // stray bytes count one each
}
