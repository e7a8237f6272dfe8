/*
 * Checks the file side of NQUtils against real files, loopback sockets and python3: folder paths,
 * file names, text decoding, downloads, property lists, directory listings and native strings.
 * Files supplies a scratch folder and a python runner; Plists adds lists written by python's
 * plistlib, and Listing adds a folder tree with links. Tests usually write their input, call one
 * function and compare both the result and the log, clearing the log between cases whose messages
 * they count. The shell must be able to find python3.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <plist/plist.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "game/core/NQUtils.h"
#include "interop/InteropSupport.h"
#include "support/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using V = NQUtils::PlistValue;
using Dict = V::Dict;
using Array = V::Array;
using Strings = std::vector<std::string>;

// Makes the parent folders, so callers can name nested paths freely. Binary mode keeps the bytes
// as given, zeros included, and the temporary stream is closed at the end of its statement, so the
// file can be read as soon as this returns.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The log and the data and assets folders come from the base. scratch_ is separate from them, so
// whatever lies in it counts as outside for the path checks.
class Files : public sk::test::GameWorld {
protected:
    fs::path Streaming() const { return sk::Application::streamingAssetsPath(); }
    // Runs python3 with the script; the script writes its files where it is told.
    void Python(const std::string& script) {
        // A failed ASSERT in a helper leaves only the helper. The calling test is marked as failed
        // but carries on.
        const fs::path file = scratch_ / "make.py";
        WriteText(file, script);
        ASSERT_EQ(interop::Shell("python3 " + interop::Q(file)), 0) << script;
    }
    sk::test::TempDir scratch_;
};

// ---- Folders and names ----

TEST_F(Files, FolderPathsSitUnderTheirRootsAndAreCreated) {
    const std::string data = sk::Application::persistentDataPath().string();
    const std::string cache = sk::Application::temporaryCachePath().string();
    EXPECT_EQ(NQUtils::GetWritableFolderPath("Saves/Slot1"), data + "/Saves/Slot1");
    EXPECT_TRUE(fs::is_directory(data + "/Saves/Slot1"));
    EXPECT_EQ(NQUtils::GetCachesFolderPath("Thumbs"), cache + "/Thumbs");
    EXPECT_TRUE(fs::is_directory(cache + "/Thumbs"));

    // Counts the entries after Thumbs was made. An empty name must give the root with a slash and
    // leave this number unchanged.
    const auto before = std::distance(fs::directory_iterator(cache), fs::directory_iterator());
    EXPECT_EQ(NQUtils::GetCachesFolderPath(""), cache + "/");
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), before);
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(Files, FolderPathsThatLeadOutsideAreRefused) {
    // Both roots get a link named Out to a real folder elsewhere, so a path can leave its root
    // without containing "..".
    const fs::path outside = scratch_ / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, sk::Application::persistentDataPath() / "Out");
    fs::create_directory_symlink(outside, sk::Application::temporaryCachePath() / "Out");
    // The first three climb out with "..", the third only after entering Saves. The fourth is
    // absolute. The last two pass through the link, so looking for ".." in the text would not be
    // enough.
    const Strings folders = {"..", "../Escaped", "Saves/../../Escaped", "/tmp/Escaped", "Out", "Out/Deeper"};
    for (const std::string& folder : folders) {
        log_.Clear();
        EXPECT_EQ(NQUtils::GetWritableFolderPath(folder), "") << folder;
        EXPECT_EQ(NQUtils::GetCachesFolderPath(folder), "") << folder;
        // Two messages are expected, one from each function, and each must name the refused
        // folder.
        EXPECT_EQ(log_.Count(sk::LogKind::Error, {"leads outside", folder}), 2) << folder << "\n" << log_.Dump();
    }
    // An empty answer is not enough: the refusal has to come before any folder is created.
    EXPECT_FALSE(fs::exists(data_.path() / "Escaped"));
    EXPECT_FALSE(fs::exists(outside / "Deeper"));
    EXPECT_FALSE(fs::exists("/tmp/Escaped"));
}

TEST_F(Files, FileNamesPadTheNumber) {
    struct Case {
        const char* path;
        int no;
        const char* suffix;
        int digits;
        const char* expected;
    };
    // digits is a minimum width, not a limit: 12345 with 4 keeps its five digits, and 0 with 0
    // still prints one. The sign is not counted, so -7 with 3 gives -007. The last number is the
    // smallest int, which has no positive counterpart in an int; it is spelled as a subtraction
    // because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"shot", 7, ".png", 3, "shot007.png"},     {"img_", 12, ".png", 4, "img_0012.png"},
        {"img_", 12345, ".png", 4, "img_12345.png"}, {"n", -7, "", 3, "n-007"},
        {"n", 0, ".x", 0, "n0.x"},                 {"", -2147483647 - 1, "", 1, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(NQUtils::CreateFileName(c.path, c.no, c.suffix, c.digits), c.expected);
}

// ---- Text files ----

TEST_F(Files, WholeFilesAreReadInTheirEncoding) {
    using E = ORVEX::CryptUtils::TextEncoding;
    struct Case {
        const char* name;
        std::string bytes;
        E encoding;
        std::string text;
    };
    // A leading byte order mark wins over the requested encoding: the marked UTF-16 file reads as
    // "hi" although UTF8 is asked for. A bad UTF-8 byte becomes U+FFFD (EF BF BD), and a byte
    // beyond ASCII becomes "?". D83D DE00 is a surrogate pair and must join into one character.
    // The UTF-16 rows give their length because they contain zero bytes, and "a\xFF" is split from
    // "b" because b would be read as another hex digit.
    const Case cases[] = {
        {"utf8", "caf\xC3\xA9\nline 2", E::UTF8, "caf\xC3\xA9\nline 2"},
        {"utf8 with mark", "\xEF\xBB\xBFhi", E::UTF8, "hi"},
        {"broken utf8", "a\xFF" "b", E::UTF8, "a\xEF\xBF\xBD" "b"},
        {"latin1", "caf\xE9", E::Latin1, "caf\xC3\xA9"},
        {"ascii", "caf\xE9", E::ASCII, "caf?"},
        {"utf16 with mark", std::string("\xFF\xFEh\0i\0", 6), E::UTF8, "hi"},
        {"utf16be", std::string("\0h\xD8\x3D\xDE\x00", 6), E::UTF16BE, "h\xF0\x9F\x98\x80"},
        {"empty", "", E::UTF8, ""},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        std::replace(name.begin(), name.end(), ' ', '_');  // the address form takes it as it is
        const fs::path file = scratch_ / (name + ".txt");
        WriteText(file, c.bytes);
        EXPECT_EQ(NQUtils::ReadFileAllText(file.string(), c.encoding), c.text) << c.name;
        EXPECT_EQ(NQUtils::ReadFileAllText("file://" + file.string(), c.encoding), c.text) << c.name << " as an address";
    }
}

TEST_F(Files, AMissingLocalFileIsAnErrorThatNamesIt) {
    const std::string missing = (scratch_ / "nowhere.txt").string();
    try {
        NQUtils::ReadFileAllText(missing);
        // FAIL returns from the test instead of throwing, so the handler below does not catch it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // The same missing file asked for as an address gives an empty text and no exception.
    EXPECT_EQ(NQUtils::ReadFileAllText("file://" + missing), "");
}

// A loopback server that answers one request with the status line and body, then closes.
class OneAnswerServer {
public:
    // The port is left at zero so that the system picks a free one, which getsockname then
    // reports. Listening starts before the thread does, so a client may connect as soon as the
    // constructor returns, even if accept has not been reached.
    OneAnswerServer(std::string status, std::string body) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 1);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, status = std::move(status), body = std::move(body)] {
            int c = accept(fd_, nullptr, nullptr);
            // Reached when the destructor shuts the socket down before any client has come.
            if (c < 0) return;
            char buf[4096];
            std::string request;
            // A request may arrive in pieces, so reading goes on until the blank line that ends
            // its headers. A body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // Content-Length counts bytes, not characters: the accented letter in the test below
            // takes two.
            const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            send(c, reply.data(), reply.size(), 0);
            close(c);
        });
    }
    ~OneAnswerServer() {
        // On Linux the shutdown wakes a thread still blocked in accept; without it the join could
        // wait for ever. The descriptor is closed only after the join, when the thread no longer
        // uses it.
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(Files, AnAddressIsDownloadedAndDecoded) {
    {
        // Each server sits in its own block, so its thread is joined before the next one starts.
        OneAnswerServer server("200 OK", "caf\xC3\xA9 config");
        EXPECT_EQ(NQUtils::ReadFileAllText(server.Url("/remote.txt")), "caf\xC3\xA9 config");
    }
    {
        OneAnswerServer server("404 Not Found", "<html>missing</html>");
        // The body of an error page must not be taken for the content of the file.
        EXPECT_EQ(NQUtils::ReadFileAllText(server.Url("/gone.txt")), "");
        EXPECT_TRUE(log_.Contains(sk::LogKind::Warning, "answered 404")) << log_.Dump();
    }
    {
        // A redirect is not followed (no request of the game is): its body is not the file.
        OneAnswerServer server("302 Found", "<html>elsewhere</html>");
        EXPECT_EQ(NQUtils::ReadFileAllText(server.Url("/moved.txt")), "");
        EXPECT_TRUE(log_.Contains(sk::LogKind::Warning, "answered 302")) << log_.Dump();
    }
    // Only web and file addresses are fetched.
    EXPECT_EQ(NQUtils::ReadFileAllText("ftp://127.0.0.1:1/x.txt"), "");
    EXPECT_TRUE(log_.Contains(sk::LogKind::Warning, "download of ftp://127.0.0.1:1/x.txt failed")) << log_.Dump();
}

TEST_F(Files, AnAddressThatNeverAnswersGivesNothingOnceTheTimeIsUp) {
    // A listening socket that is never read: the connection is made and the request goes unanswered.
    int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nobody calls accept here. The system completes connections by itself and queues them, and
    // the backlog of 4 leaves room for the two requests made below.
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    // Short limits keep the test quick, since both requests below run until their time is up.
    NQUtils::SetDownloadTimeoutsForTests(0.3, 0.3);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.plist";
    EXPECT_EQ(NQUtils::ReadFileAllText(url), "");
    EXPECT_TRUE(log_.Contains(sk::LogKind::Warning, "no answer from " + url)) << log_.Dump();
    // Loading a picture from an address must give up in the same way.
    EXPECT_FALSE(NQUtils::CaptureScreenFromFile(url));
    close(server);
}

TEST_F(Files, StreamingAssetsAreReadOnlyFromInsideTheirFolder) {
    WriteText(Streaming() / "store/remoteconfig.txt", "inside");
    // The secrets lie outside the streaming folder. One is reached through a linked folder and the
    // other through a linked file, so both kinds of link are covered.
    WriteText(assets_.path() / "secret.txt", "secret");
    WriteText(scratch_ / "far/secret.txt", "secret");
    fs::create_directory_symlink(scratch_ / "far", Streaming() / "far");
    fs::create_symlink(assets_.path() / "secret.txt", Streaming() / "secret-link.txt");
    EXPECT_EQ(NQUtils::ReadStreamingAssetsFileAllText("store/remoteconfig.txt"), "inside");

    // The absolute path and the two links lead to files that exist, so an empty result for them
    // comes from the refusal and not from a missing file. The log check below confirms the reason
    // for every path.
    const Strings escapes = {"../secret.txt", "store/../../secret.txt", (assets_.path() / "secret.txt").string(),
                             "far/secret.txt", "secret-link.txt"};
    for (const std::string& path : escapes) {
        log_.Clear();
        EXPECT_EQ(NQUtils::ReadStreamingAssetsFileAllText(path), "") << path;
        EXPECT_EQ(log_.Count(sk::LogKind::Error, {"leads outside", path}), 1) << path << "\n" << log_.Dump();
    }
    log_.Clear();
    // Unlike ReadFileAllText with a local path, a missing file is logged here and does not throw.
    EXPECT_EQ(NQUtils::ReadStreamingAssetsFileAllText("store/missing.txt"), "");
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"store/missing.txt"}), 1) << log_.Dump();
}

// ---- Property lists ----

// What the fixtures below hold, as python writes them.
const char* kFixtureScript = R"(
import datetime, plistlib, sys
root = {
    "name": "Storyknots", "caf\u00e9": "na\u00efve \u4e2d\u6587", "count": 42, "negative": -7, "big": 5000000000,
    "ratio": 0.25, "on": True, "off": False, "blob": b"\x00\x01\xff",
    "when": datetime.datetime(2001, 1, 2, 0, 0, 0),
    "levels": [1, "two", {"three": 3.5}],
    "store": {"ads": {"banner": "bottom", "interval": 30, "rate": 1.5}, "empty": {}},
}
with open(sys.argv[1] + "/xml.plist", "wb") as f: plistlib.dump(root, f, fmt=plistlib.FMT_XML)
with open(sys.argv[1] + "/binary.plist", "wb") as f: plistlib.dump(root, f, fmt=plistlib.FMT_BINARY)
with open(sys.argv[1] + "/array.plist", "wb") as f:
    plistlib.dump([{"ConfigId": "a", "DefaultValue": "1"}, {"ConfigId": "b", "DefaultValue": "2"}], f)
with open(sys.argv[1] + "/array.bplist", "wb") as f: plistlib.dump(["x", 1], f, fmt=plistlib.FMT_BINARY)
)";

// The C++ counterpart of root in kFixtureScript; change the two together. Dates count seconds from
// the start of 2001, so 2 January 2001 is one day, 86400. The value of big needs 64 bits and is
// spelled as such.
Dict ExpectedFixture() {
    return Dict{
        {"name", "Storyknots"},
        {"caf\xC3\xA9", "na\xC3\xAFve \xE4\xB8\xAD\xE6\x96\x87"},
        {"count", 42},
        {"negative", -7},
        {"big", std::int64_t{5000000000}},
        {"ratio", 0.25},
        {"on", true},
        {"off", false},
        {"blob", V::Data{0x00, 0x01, 0xFF}},
        {"when", V::Date{86400.}},
        {"levels", Array{1, "two", Dict{{"three", 3.5}}}},
        {"store", Dict{{"ads", Dict{{"banner", "bottom"}, {"interval", 30}, {"rate", 1.5}}}, {"empty", Dict{}}}},
    };
}

// Writes the four python fixtures anew before each test, so a test may add or damage files in the
// store folder without affecting the next.
class Plists : public Files {
protected:
    void SetUp() override {
        Files::SetUp();
        // Python's open does not create folders, so the target must exist before the script runs.
        fs::create_directories(Streaming() / "store");
        const fs::path script = scratch_ / "fixtures.py";
        WriteText(script, kFixtureScript);
        // The script takes its output folder as an argument, which the Python helper cannot pass,
        // so it is run directly.
        ASSERT_EQ(interop::Shell("python3 " + interop::Q(script) + " " + interop::Q(Streaming() / "store")), 0);
    }
};

TEST_F(Plists, XmlAndBinaryListsReadAsPythonWroteThem) {
    for (const char* file : {"store/xml.plist", "store/binary.plist"}) {
        auto dict = NQUtils::ReadStreamingAssetsPlist(file);
        ASSERT_TRUE(dict) << file << "\n" << log_.Dump();
        // Compares the whole tree at once, so a missing, extra or altered entry at any depth fails
        // the test.
        EXPECT_TRUE(V(*dict) == V(ExpectedFixture())) << file;
    }
    auto array = NQUtils::ReadStreamingAssetsPlistArray("store/array.plist");
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), 2u);
    EXPECT_EQ(NQUtils::ReadDictStringByKeys((*array)[1], {"DefaultValue"}), "2");
    auto binaryArray = NQUtils::ReadStreamingAssetsPlistArray("store/array.bplist");
    ASSERT_TRUE(binaryArray);
    EXPECT_TRUE(V(*binaryArray) == V(Array{"x", 1}));
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(Plists, NestedKeysWalkDictionaries) {
    const V root = *NQUtils::ReadStreamingAssetsPlist("store/xml.plist");
    EXPECT_EQ(NQUtils::ReadDictStringByKeys(root, {"store", "ads", "banner"}), "bottom");
    EXPECT_EQ(NQUtils::ReadDictIntByKeys(root, {"store", "ads", "interval"}), 30);
    EXPECT_EQ(NQUtils::ReadDictIntByKeys(root, {"negative"}), -7);
    EXPECT_FLOAT_EQ(NQUtils::ReadDictFloatByKeys(root, {"store", "ads", "rate"}), 1.5f);
    // An empty dictionary is a value that was found, unlike the empty result for a missing key
    // further down.
    EXPECT_TRUE(NQUtils::ReadDictObjectByKeys(root, {"store", "empty"}) == V(Dict{}));
    // With no keys there is no step to take, and the root itself comes back.
    EXPECT_TRUE(NQUtils::ReadDictObjectByKeys(root, {}) == root);
    // A missing key ends the walk with nothing, at any depth.
    EXPECT_TRUE(NQUtils::ReadDictObjectByKeys(root, {"store", "missing", "deeper"}).empty());
    EXPECT_TRUE(NQUtils::ReadDictObjectByKeys(root, {"store", "ads", "missing"}).empty());
    // A missing string reads as empty, while a missing int or float is an error, as the next test
    // shows.
    EXPECT_EQ(NQUtils::ReadDictStringByKeys(root, {"store", "nothing"}), "");
}

TEST_F(Plists, LookupsOfTheWrongKindAreErrors) {
    const V root = *NQUtils::ReadStreamingAssetsPlist("store/binary.plist");
    // The readers return different types, so each is wrapped in a function that drops the result;
    // only the exception matters.
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* says;
    };
    // Nothing is converted: the integer 42 is refused as a float, and 0.25 as an int. "0" is not
    // taken as an array index. 5000000000 is an integer but exceeds the 32-bit maximum of
    // 2147483647. For a missing value the message joins the keys with slashes.
    const Case cases[] = {
        {"walk through a string", [&] { NQUtils::ReadDictObjectByKeys(root, {"name", "k2"}); }, "a string, not a dictionary"},
        {"walk through an array", [&] { NQUtils::ReadDictStringByKeys(root, {"levels", "0"}); }, "an array, not a dictionary"},
        {"string of an integer", [&] { NQUtils::ReadDictStringByKeys(root, {"count"}); }, "an integer, not a string"},
        {"int of a real", [&] { NQUtils::ReadDictIntByKeys(root, {"ratio"}); }, "a real, not an integer"},
        {"int beyond 32 bits", [&] { NQUtils::ReadDictIntByKeys(root, {"big"}); }, "beyond a 32-bit integer"},
        {"float of an integer", [&] { NQUtils::ReadDictFloatByKeys(root, {"count"}); }, "an integer, not a real"},
        {"missing int", [&] { NQUtils::ReadDictIntByKeys(root, {"store", "nothing"}); }, "no value at \"store/nothing\""},
        {"missing float", [&] { NQUtils::ReadDictFloatByKeys(root, {"nothing"}); }, "no value at \"nothing\""},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Records the failure and goes on with the next case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(Plists, DamagedMissingOrMisshapenListsGiveNothingAndSayWhy) {
    const std::string xml = interop::Capture("cat " + interop::Q(Streaming() / "store/xml.plist"));
    auto binary = interop::Read(Streaming() / "store/binary.plist");
    // A binary list keeps the trailer that locates its objects at the end of the file, so the
    // first half alone cannot be read. Half of the XML text likewise lacks its closing tags.
    binary.resize(binary.size() / 2);
    interop::Write(Streaming() / "store/cut.bplist", binary);
    WriteText(Streaming() / "store/cut.plist", xml.substr(0, xml.size() / 2));
    WriteText(Streaming() / "store/garbage.plist", "this is not a property list at all");
    WriteText(Streaming() / "store/empty.plist", "");
    struct Case {
        const char* file;
        const char* says;
    };
    // Each kind of failure has its own message. The array file is sound and fails only for its
    // root. No outside.plist is written here, yet "leads outside" is expected and not "no such
    // file", so the path is checked before the file is looked for.
    const Case dicts[] = {
        {"store/cut.plist", "not a readable property list"},
        {"store/cut.bplist", "not a readable property list"},
        {"store/garbage.plist", "not a readable property list"},
        {"store/empty.plist", "empty"},
        {"store/none.plist", "no such file"},
        {"store/array.plist", "the root of \"store/array.plist\" is an array, not a dictionary"},
        {"../outside.plist", "leads outside"},
    };
    for (const Case& c : dicts) {
        log_.Clear();
        EXPECT_FALSE(NQUtils::ReadStreamingAssetsPlist(c.file)) << c.file;
        // Exactly one matching message is allowed, so one failure must not be reported twice.
        EXPECT_EQ(log_.Count(sk::LogKind::Error, {c.says}), 1) << c.file << "\n" << log_.Dump();
    }
    log_.Clear();
    EXPECT_FALSE(NQUtils::ReadStreamingAssetsPlistArray("store/xml.plist"));
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "is a dictionary, not an array")) << log_.Dump();
}

TEST_F(Plists, ListsWrittenByLibplistReadTheSameInPython) {
    // The fixtures above are python's; this one is libplist's own output, checked by python's reader, so
    // the two sides agree on the format and not only libplist with itself.
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "count", plist_new_uint(42));
    // The call takes an unsigned number, so -7 goes in as 18446744073709551609, the same 64 bits.
    // Both readers have to give back -7.
    plist_dict_set_item(root, "negative", plist_new_uint(static_cast<std::uint64_t>(-7)));
    plist_dict_set_item(root, "ratio", plist_new_real(0.25));
    plist_t inner = plist_new_dict();
    plist_dict_set_item(inner, "caf\xC3\xA9", plist_new_string("\xE4\xB8\xAD"));
    // The dictionary takes over the item it is given, so freeing root at the end releases inner as
    // well.
    plist_dict_set_item(root, "store", inner);
    char* xml = nullptr;
    char* bin = nullptr;
    std::uint32_t xmlSize = 0, binSize = 0;
    plist_to_xml(root, &xml, &xmlSize);
    plist_to_bin(root, &bin, &binSize);
    // The buffers belong to libplist. Their bytes are copied into files first and then released
    // with the matching free functions.
    interop::Write(scratch_ / "ours.plist", interop::Bytes(xml, xml + xmlSize));
    interop::Write(scratch_ / "ours.bplist", interop::Bytes(bin, bin + binSize));
    plist_to_xml_free(xml);
    plist_to_bin_free(bin);
    plist_free(root);
    Python("import plistlib, sys\n"
           "expected = {'count': 42, 'negative': -7, 'ratio': 0.25, 'store': {'caf\\u00e9': '\\u4e2d'}}\n"
           "for name in ('ours.plist', 'ours.bplist'):\n"
           "    with open(" + interop::Q(scratch_.path()) + " + '/' + name, 'rb') as f:\n"
           "        if plistlib.load(f) != expected: sys.exit(1)\n");
    // Reads the same binary file back through NQUtils, so python and the game's reader have both
    // seen identical bytes.
    auto ours = NQUtils::ParsePlist(interop::Read(scratch_ / "ours.bplist"), "ours");
    ASSERT_TRUE(ours);
    EXPECT_EQ(NQUtils::ReadDictIntByKeys(*ours, {"negative"}), -7);
    EXPECT_EQ(NQUtils::ReadDictStringByKeys(*ours, {"store", "caf\xC3\xA9"}), "\xE4\xB8\xAD");
}

// ---- File listing ----

class Listing : public Files {
protected:
    void SetUp() override {
        Files::SetUp();
        root_ = scratch_ / "root";
        // Sub.meta and Skip.meta stand beside folders of those names, while Orphan.meta has no
        // partner. NoSkip ends like Skip, which tests how exclusions match.
        for (const char* f : {"a.txt", "a.txt.meta", "Sub.meta", "Sub/b.png", "Sub/b.png.meta", "Sub/Deep/c.json",
                              "Orphan.meta", "Skip/d.txt", "Skip.meta", "NoSkip/e.txt"})
            WriteText(root_ / f, f);
        WriteText(scratch_ / "outside/secret.txt", "secret");
        // Two links lead outside the tree, one to a folder and one to a file. Loop, added below,
        // stays inside but points back to its own ancestor, so a walk that followed it would not
        // come to a natural end.
        fs::create_directory_symlink(scratch_ / "outside", root_ / "Out");
        fs::create_symlink(scratch_ / "outside/secret.txt", root_ / "secret.txt");
        fs::create_directory_symlink(root_ / "Sub", root_ / "Sub/Deep/Loop");
    }
    // Keeps the order of the list, so the comparisons check the sequence as well as the content.
    Strings Relative(const std::vector<std::string>& paths) const {
        Strings out;
        for (const auto& p : paths) out.push_back(fs::path(p).lexically_relative(root_).generic_string());
        return out;
    }
    fs::path root_;
};

TEST_F(Listing, FilesComeBeforeSubfoldersAndMetaRulesApply) {
    struct Case {
        const char* name;
        bool needMeta;
        Strings exclude;
        Strings expected;
    };
    // a.txt comes before NoSkip because files precede subfolders; within each group capitals sort
    // first, so Orphan.meta leads. Meta files of folders are left out even when meta files are
    // wanted. "/Skip" drops Skip but keeps NoSkip, since only the ending is compared. Every path
    // ends with the empty string, so an empty exclusion has to be ignored or it would drop
    // everything.
    const Case cases[] = {
        {"no meta", false, {}, {"a.txt", "NoSkip/e.txt", "Skip/d.txt", "Sub/b.png", "Sub/Deep/c.json"}},
        {"meta of files, not of folders", true, {},
         {"Orphan.meta", "a.txt", "a.txt.meta", "NoSkip/e.txt", "Skip/d.txt", "Sub/b.png", "Sub/b.png.meta",
          "Sub/Deep/c.json"}},
        {"excluded by ending", false, {"/Skip", "Deep"}, {"a.txt", "NoSkip/e.txt", "Sub/b.png"}},
        {"an empty exclusion passes all", false, {""}, {"a.txt", "NoSkip/e.txt", "Skip/d.txt", "Sub/b.png", "Sub/Deep/c.json"}},
    };
    for (const Case& c : cases) {
        log_.Clear();
        EXPECT_EQ(Relative(NQUtils::QueryAllFilePaths(root_.string(), c.needMeta, c.exclude)), c.expected) << c.name;
        // The two warnings are for Out and secret.txt. Loop is skipped without one because its
        // target is inside the root.
        EXPECT_EQ(log_.Count(sk::LogKind::Warning, {"links outside"}), 2) << c.name << "\n" << log_.Dump();
    }
}

TEST_F(Listing, EveryCallRefillsTheOneSharedList) {
    auto& first = NQUtils::QueryAllFilePaths((root_ / "Sub").string(), false);
    // The two are b.png and Deep/c.json.
    EXPECT_EQ(first.size(), 2u);
    auto& second = NQUtils::QueryAllFilePaths((root_ / "NoSkip").string(), false);
    EXPECT_EQ(&first, &second);
    // first now shows the second call's result. A caller that needs a list beyond the next call
    // has to copy it.
    EXPECT_EQ(Relative(first), Strings{"NoSkip/e.txt"});
    EXPECT_TRUE(NQUtils::QueryAllFilePaths((root_ / "missing").string(), false).empty());
    EXPECT_TRUE(NQUtils::IsDirTestPassed("a/Skip", {}));
    EXPECT_FALSE(NQUtils::IsDirTestPassed("a/Skip", {"x", "Skip"}));
    // The ending is compared with case, so "skip" does not match "Skip".
    EXPECT_TRUE(NQUtils::IsDirTestPassed("a/Skip", {"skip"}));
}

// ---- Album and temporary saves need a picture: see NQUtilsCapture_test.cpp ----

TEST_F(Files, NativeTextsRoundTrip) {
    // The caller must hand the text back with ReleaseAnsi. AnsiToStr only reads it, so p is still
    // valid until then.
    char* p = NQUtils::CreateAnsi("caf\xC3\xA9 knots");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(NQUtils::AnsiToStr(p), "caf\xC3\xA9 knots");
    NQUtils::ReleaseAnsi(p);
    EXPECT_EQ(NQUtils::AnsiToStr(nullptr), "");
}

}  // namespace
