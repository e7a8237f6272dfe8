#include <gtest/gtest.h>

#include <set>

#include "game/services/SensitiveWord.h"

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

TEST(SensitiveWord, TheBuiltInList) {
    const auto& entries = SensitiveWord::Entries();
    EXPECT_EQ(&entries, &SensitiveWord::Entries());  // split once
    ASSERT_FALSE(entries.empty());
    std::set<std::string> unique;
    for (const auto& e : entries) {
        EXPECT_FALSE(e.empty());
        EXPECT_EQ(e.find('@'), std::string::npos);
        unique.insert(e);
    }
    EXPECT_EQ(SensitiveWord::SENSITIVE.front() == '@' || SensitiveWord::SENSITIVE.back() == '@', false);
    // No entry is hidden by an earlier one it contains.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_EQ(entries[i].find(entries[j]), std::string::npos) << entries[i] << " after " << entries[j];
    EXPECT_EQ(SensitiveWord::CheckSensitive("what the fuck"), "what the ****");
    EXPECT_EQ(SensitiveWord::CheckSensitive("\u4f60\u662f\u50bb\u903c"), "\u4f60\u662f**");
    EXPECT_EQ(SensitiveWord::CheckSensitive("A friendly sentence."), "A friendly sentence.");
}

TEST(SensitiveWord, SplitAndLength) {
    EXPECT_EQ(SensitiveWord::Split("a@bc@@d"), (std::vector<std::string>{"a", "bc", "d"}));
    EXPECT_EQ(SensitiveWord::Split(""), std::vector<std::string>{});
    EXPECT_EQ(SensitiveWord::Utf16Length("abc"), 3u);
    EXPECT_EQ(SensitiveWord::Utf16Length("\u00e9\u4e16\U0001F600"), 4u);
    EXPECT_EQ(SensitiveWord::Utf16Length("\xFF\xE4"), 2u);  // stray bytes count one each
}
