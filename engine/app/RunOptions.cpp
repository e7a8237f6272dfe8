/*
 * Turns the command line into a RunOptions and prints the help, both driven by one static table.
 * Parse looks each argument up in the table, fetches a value if the row names one, and lets the
 * row's reader check it and store it. Rules that span several options wait until all arguments are
 * read, so the order on the command line does not matter to them. A reader reports failure through
 * the shared error string, which also carries the message to the caller.
 */
#include "engine/app/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/core/Random.h"

namespace sk {

namespace {

// One row per option: what it is called, what it takes, what --help says of it and how it is read.
// The parser and the help text both come from this table, so neither can forget an option.
struct Option {
    // Each spelling must be unique in the table: the lookup in Parse runs through all rows without
    // stopping, so a repeated name would go to the last row that has it.
    std::vector<std::string> names;  // the first is the one --help shows
    // Also decides the parsing: when this is set, Parse takes the next argument as the value,
    // whatever it looks like.
    const char* value;               // the value's name in --help; null for a switch
    std::vector<std::string> help;   // lines, the first beside the name
    // Returns false to stop the parse, with the reason in `error`. A switch gets an empty value
    // and ignores it.
    std::function<bool(RunOptions&, const std::string& value, std::string& error)> read;
};

// Accepts v only when the whole text is a number that fits an int and is at least `least`. With
// least 1, "12" passes; "12x" fails because reading stops before the x, "0" fails the range, and
// "", "+5" and " 5" fail in from_chars, which takes neither a plus sign nor leading blanks. n may
// already be overwritten on failure ("12x" leaves 12 there), so use it only after true.
bool WholeNumber(const std::string& v, int least, int& n) {
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() && n >= least;
}

// Builds the reader for a plain on/off option from a pointer to its field. It can only turn the
// field on, so giving a switch twice changes nothing.
auto Switch(bool RunOptions::*field) {
    return [field](RunOptions& o, const std::string&, std::string&) {
        o.*field = true;
        return true;
    };
}

// Built at the first call and constant from then on, so Parse can keep a pointer to a row while it
// reads the value.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {{"--headless"}, nullptr,
         {"run without a window, each frame exactly 1/60 s of game and real time,",
          "as fast as possible, the same way every time (see --seed); nothing is",
          "drawn unless --draw or --screenshot-every asks for it"},
         Switch(&RunOptions::headless)},
        {{"--frames"}, "N", {"stop after N frames (headless default: 600; window: until closed)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // 0 is allowed and differs from leaving the option out, which keeps -1. A typed "-1"
             // is refused by the lower bound, so the "until the game quits" marker cannot be
             // entered by hand.
             if (!WholeNumber(v, 0, o.frames)) error = "--frames takes a whole number, not \"" + v + "\"";
             return error.empty();
         }},
        {{"--draw"}, nullptr, {"headless: draw every frame offscreen (EGL surfaceless, Mesa)"}, Switch(&RunOptions::draw)},
        {{"--screenshot-every"}, "N", {"write every Nth frame as DIR/frame_NNNNNN.png (window or headless)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // The lower bound of 1 leaves 0 to mean "not given", which the pairing checks at the
             // end of Parse rely on.
             if (!WholeNumber(v, 1, o.screenshotEvery))
                 error = "--screenshot-every takes a whole number of frames above 0, not \"" + v + "\"";
             // The readers judge success by the error text alone, so the string handed to Parse
             // must be empty at the start: leftover text would make a good value count as refused.
             return error.empty();
         }},
        {{"--out"}, "DIR", {"the folder for --screenshot-every (made when missing)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             if (v.empty()) error = "--out needs a folder";
             else o.out = v;
             return error.empty();
         }},
        {{"--language"}, "NAME",
         {"interface language instead of the system's (English, German, Japanese,",
          "Korean, Portuguese, ChineseSimplified, ChineseTraditional, ...)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // The parsed result is optional: the language is stored only for a known name, and
             // otherwise the field stays unset.
             auto id = ParseLanguageName(v);
             if (!id) error = "unknown language \"" + v + "\" (use a name such as English, German, ChineseSimplified, Korean)";
             else o.language = *id;
             return error.empty();
         }},
        {{"--data-dir"}, "DIR",
         {"keep saved data and caches in DIR instead of the XDG folders; DIR (made",
          "when missing) must be writable: it is checked before the first frame,",
          "and a folder the game could save nothing in stops the run (exit code 2)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // An empty path would quietly put the saves into whatever folder the game was started in.
             if (v.empty()) error = "--data-dir needs a folder";
             else o.dataDir = v;
             return error.empty();
         }},
        {{"--assets"}, "DIR", {"read authored content from DIR"},
         [](RunOptions& o, const std::string& v, std::string&) {
             o.assets = v;
             return true;
         }},
        {{"--input"}, "FILE", {"play an input script (pointer and key events by frame; see README)"},
         [](RunOptions& o, const std::string& v, std::string&) {
             o.inputScript = v;
             return true;
         }},
        {{"--seed"}, "N",
         {"start the random generator from N (0 to 4294967295); --headless and",
          "--autoplay runs start from " + std::to_string(Random::kDefaultSeed) + " unless told, a window from a fresh seed"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // Read into a local first so that o.seed stays unset unless the text is valid. The
             // unsigned type sets the range: "4294967295" is accepted, "4294967296" is out of
             // range, and "-1" fails because from_chars takes no minus sign for unsigned numbers.
             std::uint32_t n = 0;
             auto r = std::from_chars(v.data(), v.data() + v.size(), n);
             if (r.ec != std::errc() || r.ptr != v.data() + v.size())
                 error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
             else o.seed = n;
             return error.empty();
         }},
        {{"--consent"}, "ANSWER",
         {"the desktop device's advert-consent answer: yes, no, not-initialised,",
          "not-asked (default: yes, or not-asked with --region eu)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             auto c = DesktopNativeSettings::ParseConsent(v);
             // The comma keeps both assignments in the else branch: consentGiven must be set
             // together with the answer, or Parse would replace it with NotAsked for an EU player.
             if (!c) error = "--consent takes yes, no, not-initialised or not-asked, not \"" + v + "\"";
             else o.native.advertConsent = *c, o.consentGiven = true;
             return error.empty();
         }},
        {{"--region"}, "WHERE",
         {"where the desktop player is: eu (consent applies and is not asked yet, so",
          "the game asks for it) or non-eu (the default)"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // Only records the region. The consent that follows from it is set after all
             // arguments are read, and with the option repeated the last one wins.
             if (v == "eu") o.euPlayer = true;
             else if (v == "non-eu") o.euPlayer = false;
             else error = "--region takes eu or non-eu, not \"" + v + "\"";
             return error.empty();
         }},
        {{"--tracking-url"}, "URL",
         {"send the analytics events and exception reports to URL (for example",
          "http://127.0.0.1:8765, where tools/collector/collector.py listens) instead",
          "of the build's addresses; the desktop device then reports a Wi-Fi network.",
          "Plain http is sent only to this machine"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // rfind with position 0 can match only at the very start, so this is a prefix test.
             // It is case-sensitive and looks at the scheme alone, not at the rest of the address.
             if (v.rfind("https://", 0) != 0 && v.rfind("http://", 0) != 0)
                 error = "--tracking-url takes an http:// or https:// address, not \"" + v + "\"";
             else {
                 o.trackingUrl = v;
                 o.native.networkAvailable = o.native.wifiAvailable = true;
             }
             return error.empty();
         }},
        {{"--remote-value"}, "KEY=VALUE",
         {"the desktop device has fetched this remote configuration value (repeat for",
          "more), e.g. confversion=1072 puts a new player into Mode_C; without any the",
          "game runs on the defaults of store/remoteconfig.plist"},
         [](RunOptions& o, const std::string& v, std::string& error) {
             // Splits at the first '=', so the value may contain more of them: "a=b=c" stores
             // "b=c" under "a". "a=" stores an empty value, while "=b" and "a" are refused for
             // want of a key or a separator.
             const auto eq = v.find('=');
             if (eq == 0 || eq == std::string::npos) error = "--remote-value takes KEY=VALUE, not \"" + v + "\"";
             else o.native.remoteConfig[v.substr(0, eq)] = v.substr(eq + 1);
             return error.empty();
         }},
        {{"--check-content"}, nullptr,
         {"load every scene, template, settings asset, sprite metadata file and autoplay script;",
          "list what does not resolve"},
         Switch(&RunOptions::checkContent)},
        {{"--autoplay"}, nullptr,
         {"play the game through its screens, every demo level with its stored",
          "solution scripts, and print what happens (speech, choices, modes, results,",
          "coins, buttons tapped); exit code 1 when something goes wrong"},
         Switch(&RunOptions::autoplay)},
        {{"--dev-tools"}, nullptr,
         {"show the developers' tools the shipped game hides: the menu's debug button",
          "and the test window it opens"},
         Switch(&RunOptions::devTools)},
        {{"--verbose"}, nullptr, {"print the game's log lines even after the game switches its log off"},
         Switch(&RunOptions::verbose)},
        {{"--help", "-h"}, nullptr, {"this text"}, Switch(&RunOptions::help)},
    };
    return options;
}

}  // namespace

// Fills `out` as it goes, starting from whatever it already holds, so after a false return it may
// contain the options read before the bad one. Stops at the first problem, and leaves `error`
// untouched on success.
bool RunOptions::Parse(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = nullptr;
        for (const Option& o : Options())
            for (const std::string& name : o.names)
                if (name == a) option = &o;
        if (!option) {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
        std::string v;
        if (option->value) {
            // Catches an option that ends the line without its value. Otherwise the next argument
            // is consumed as it stands, even when it begins with dashes: "--frames --draw" hands
            // "--draw" to the number reader, which refuses it, and drawing is not switched on.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
        }
        if (!option->read(out, v, error)) return false;
    }
    // A player in the EU has not been asked yet unless the device says otherwise.
    if (out.euPlayer && !out.consentGiven) out.native.advertConsent = DesktopNativeSettings::Consent::NotAsked;
    // Checked after the loop so that --out may come before or after --screenshot-every.
    if (out.screenshotEvery > 0 && !out.out) {
        error = "--screenshot-every needs --out DIR for the pictures";
        return false;
    }
    if (out.out && out.screenshotEvery == 0) {
        error = "--out DIR is where --screenshot-every N puts its pictures; give both";
        return false;
    }
    return true;
}

// Lays the table out in two columns below the fixed introduction. Only the first name of an option
// appears, so "-h" is accepted but not listed.
std::string RunOptions::HelpText() {
    std::string text =
        "Usage: storyknots [options]\n"
        "Without --headless the game opens a window (portrait, 720x1280 scaled to fit the screen, resizable)\n"
        "and runs at 60 frames a second until it is closed. With no display or no OpenGL ES 3 driver it\n"
        "stops at once with one line naming what is missing and exit code 3; --headless needs neither\n"
        "unless it is asked to draw.\n"
        "In the window the left mouse button is one finger (a click is a tap). Pinches need a second one:\n"
        "drag with the right button (or Ctrl + left) and finger 1 mirrors the pointer through the press\n"
        "point; or turn the wheel over the piece: away from you spreads two fingers under the pointer,\n"
        "towards you squeezes them. A touch screen works as well.\n";
    constexpr std::size_t kColumn = 24;
    for (const Option& o : Options()) {
        std::string head = "  " + o.names.front() + (o.value ? std::string(" ") + o.value : "");
        // Pads the name to the help column but always leaves at least one blank. "
        // --screenshot-every N" has 22 characters and grows to 24; "  --remote-value KEY=VALUE"
        // has 26, so it grows to 27 and its first help line starts three columns further right
        // than the lines below it.
        head.resize(std::max(head.size() + 1, kColumn), ' ');
        for (std::size_t i = 0; i < o.help.size(); ++i)
            text += (i == 0 ? head : std::string(kColumn, ' ')) + o.help[i] + "\n";
    }
    return text;
}

}  // namespace sk
