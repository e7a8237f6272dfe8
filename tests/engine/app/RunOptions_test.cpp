/*
 * Checks how command-line arguments become RunOptions, without starting the game. Tables of
 * argument lists go through RunOptions::Parse, which returns whether it accepted them, fills the
 * options and, on refusal, an error text that must contain a given phrase. Each case parses into a
 * new RunOptions, so nothing carries over from the case before. The help text is tested as data
 * too: option names are cut out of it and fed back to the parser.
 */
#include <gtest/gtest.h>

#include "engine/app/RunOptions.h"

namespace sk {
namespace {

TEST(RunOptions, DrawingIsAskedForHeadlessAndAlwaysInAWindow) {
    struct Case {
        std::vector<std::string> args;
        bool drawing;
        int every;
    };
    // With no arguments the game opens a window and so draws; --headless alone turns drawing off,
    // and either --draw or a screenshot interval turns it on again. An interval of 0 means no
    // screenshots.
    const Case cases[] = {
        {{}, true, 0},
        {{"--headless"}, false, 0},
        {{"--headless", "--draw"}, true, 0},
        {{"--headless", "--screenshot-every", "30", "--out", "shots"}, true, 30},
        {{"--screenshot-every", "1", "--out", "shots"}, true, 1},
    };
    for (const Case& c : cases) {
        RunOptions o;
        std::string error;
        ASSERT_TRUE(RunOptions::Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.drawing(), c.drawing) << c.args.size();
        EXPECT_EQ(o.screenshotEvery, c.every);
    }
}

// An interval without a folder and a folder without an interval are both refused, each with its
// own message. An --out that ends the list fails earlier, for lack of a value.
TEST(RunOptions, ScreenshotOptionsAreCheckedTogether) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--screenshot-every", "0", "--out", "x"}, "above 0"},
        {{"--screenshot-every", "ten", "--out", "x"}, "whole number"},
        {{"--screenshot-every", "5"}, "needs --out"},
        {{"--out", "x"}, "give both"},
        {{"--out"}, "needs a value"},
    };
    for (const auto& [args, says] : cases) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(RunOptions::Parse(args, o, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(RunOptions, SeedIsAWholeNumberThatFitsTheGenerator) {
    // The seed is optional, so "not given" stays distinct from a seed of 0. The largest value
    // accepted is 4294967295, which is 2^32 - 1.
    const std::pair<std::vector<std::string>, std::optional<std::uint32_t>> cases[] = {
        {{}, std::nullopt},
        {{"--seed", "0"}, 0u},
        {{"--seed", "7"}, 7u},
        {{"--seed", "4294967295"}, 4294967295u},
    };
    for (const auto& [args, seed] : cases) {
        RunOptions o;
        std::string error;
        ASSERT_TRUE(RunOptions::Parse(args, o, error)) << error;
        EXPECT_EQ(o.seed, seed);
    }
    // 4294967296 is one past the range and must be refused, not wrapped to 0; likewise -1 must not
    // become a large unsigned number. "7x" catches a parser that stops at the first character that
    // is not a digit.
    for (const char* bad : {"4294967296", "-1", "seven", "7x", ""}) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(RunOptions::Parse({"--seed", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--seed takes a whole number"), std::string::npos) << error;
    }
}

TEST(RunOptions, HelpNamesEveryOption) {
    const std::string help = RunOptions::HelpText();
    // A fixed list, so an option dropped from the help fails here even though the loop over the
    // help's own entries would not miss it.
    for (const char* option : {"--headless", "--frames", "--draw", "--screenshot-every", "--out", "--language",
                               "--data-dir", "--assets", "--seed", "--consent", "--check-content", "--verbose",
                               "--dev-tools", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_NE(help.find("exit code 3"), std::string::npos);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// Every option --help lists is one the parser takes, and the other way round: both come from one table.
TEST(RunOptions, EveryOptionInTheHelpIsTakenAndSwitchesReadNoValue) {
    const std::string help = RunOptions::HelpText();
    int listed = 0;
    // An entry is a line that starts with two spaces and two dashes. Skipping 3 characters, the
    // newline and both spaces, lands on the first dash, and the name runs to the next space or
    // line end.
    for (std::size_t at = help.find("\n  --"); at != std::string::npos; at = help.find("\n  --", at + 1)) {
        const std::size_t start = at + 3;
        const std::string name = help.substr(start, help.find_first_of(" \n", start) - start);
        const std::size_t after = start + name.size();
        // One space and then text means a value name follows; two spaces mean the description
        // starts, so the option is a switch. "--name N  text" takes a value, "--name  text" does
        // not. The help's column layout is therefore part of what this test relies on.
        const bool takesValue = help[after] == ' ' && help[after + 1] != ' ';
        std::vector<std::string> args{name};
        // Options that check their value get one they accept; the rest get "x". A new option with
        // a checked value needs its own entry here.
        if (takesValue) args.push_back(name == "--frames" || name == "--screenshot-every" || name == "--seed" ? "1"
                                       : name == "--language" ? "English"
                                       : name == "--consent"  ? "yes"
                                       : name == "--region"   ? "eu"
                                       : name == "--tracking-url" ? "http://127.0.0.1:8765"
                                       : name == "--remote-value" ? "confversion=1071"
                                                              : "x");
        // These two options are valid only together, so each brings the other along.
        if (name == "--screenshot-every") args.insert(args.end(), {"--out", "x"});
        if (name == "--out") args.insert(args.end(), {"--screenshot-every", "1"});
        RunOptions o;
        std::string error;
        EXPECT_TRUE(RunOptions::Parse(args, o, error)) << name << ": " << error;
        ++listed;
    }
    // Without a lower bound the test would pass on a help text in which the loop found no entries
    // at all.
    EXPECT_GE(listed, 16);
    RunOptions o;
    std::string error;
    ASSERT_TRUE(RunOptions::Parse({"--dev-tools"}, o, error)) << error;
    EXPECT_TRUE(o.devTools);
}


// A player in the EU has not been asked for consent yet unless the device answer is given, in either order.
TEST(RunOptions, RegionDecidesTheConsentAnswerUnlessItIsGiven) {
    using Consent = DesktopNativeSettings::Consent;
    struct Case {
        std::vector<std::string> args;
        bool eu;
        Consent consent;
    };
    // Consent starts as Yes, and the eu region changes it to NotAsked. An explicit --consent wins
    // even when --region comes after it: "--consent no --region eu" must end as No, so reading the
    // region may not overwrite an answer already given.
    const Case cases[] = {
        {{}, false, Consent::Yes},
        {{"--region", "non-eu"}, false, Consent::Yes},
        {{"--region", "eu"}, true, Consent::NotAsked},
        {{"--region", "eu", "--consent", "yes"}, true, Consent::Yes},
        {{"--consent", "no", "--region", "eu"}, true, Consent::No},
        {{"--consent", "not-initialised"}, false, Consent::NotInitialised},
    };
    for (const Case& c : cases) {
        RunOptions o;
        std::string error;
        ASSERT_TRUE(RunOptions::Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.euPlayer, c.eu) << c.args.size();
        EXPECT_EQ(o.native.advertConsent, c.consent) << c.args.size();
    }
    RunOptions o;
    std::string error;
    EXPECT_FALSE(RunOptions::Parse({"--region", "mars"}, o, error));
    EXPECT_NE(error.find("eu or non-eu"), std::string::npos) << error;
}

}  // namespace
}  // namespace sk
