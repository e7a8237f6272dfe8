// NQUtils: folders, whole-file reads, property lists, file listings and screen captures.
#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/core/NQUtils.h"

namespace fs = std::filesystem;
using Encoding = ORVEX::CryptUtils::TextEncoding;
using Bytes = std::vector<std::uint8_t>;

namespace {

bool IsAddress(const std::string& path) { return path.find("://") != std::string::npos; }

// Inside means the same folder or below it, by whole path components.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) return true;  // outer ends with a separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// `relative` under `root`, or nothing (logged) when it names something outside: an absolute path, a ".."
// step, or a link that leads out.
std::optional<fs::path> Confined(const fs::path& root, const std::string& relative, const std::string& who) {
    const fs::path rel(relative);
    bool bad = rel.is_absolute() || rel.has_root_name() || rel.has_root_directory();
    for (const auto& part : rel)
        if (part == "..") bad = true;
    std::error_code ec;
    if (!bad) {
        const fs::path base = fs::weakly_canonical(root, ec);
        const fs::path full = fs::weakly_canonical(root / rel, ec);
        if (!ec && !IsWithin(full, base)) bad = true;
    }
    if (bad) {
        sk::Log::Error(who + ": the path \"" + relative + "\" leads outside " + root.string() + "; refused");
        return std::nullopt;
    }
    return root / rel;
}

std::string FolderPath(const fs::path& root, const std::string& folder, const char* who) {
    auto full = Confined(root, folder, who);
    if (!full) return {};
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(*full, ec)) {
        fs::create_directories(*full, ec);
        if (ec) sk::Log::Error(std::string(who) + ": cannot create " + full->string() + ": " + ec.message());
    }
    return root.string() + "/" + folder;
}

Bytes ReadLocalBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(path, ec))
        throw std::runtime_error("cannot read \"" + path.string() + "\": no such file");
    Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) throw std::runtime_error("cannot read \"" + path.string() + "\"");
    return bytes;
}

struct Download {
    bool done = false;  // finished in time, with a success status
    Bytes bytes;
};

// Blocks the calling thread until the address answers or the time is up; only http, https and file,
// and, as every request of the game, no redirects.
Download Fetch(const std::string& url, double seconds) {
    Download result;
    sk::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = seconds;
    request.allowLocalFiles = true;
    auto exchange = sk::HttpClient::Send(std::move(request));
    if (!sk::HttpClient::Wait(exchange, seconds) || exchange->error() == sk::HttpExchange::kTimeoutError) {
        sk::Log::Warning("NQUtils: no answer from " + url + " in time; given up");
    } else if (!exchange->error().empty()) {
        sk::Log::Warning("NQUtils: download of " + url + " failed: " + exchange->error());
    } else if (exchange->responseCode() >= 300) {
        sk::Log::Warning("NQUtils: download of " + url + " answered " + std::to_string(exchange->responseCode()));
    } else {
        result.done = true;
        result.bytes.assign(exchange->text().begin(), exchange->text().end());
    }
    return result;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

std::string DecodeUtf8(const std::uint8_t* p, std::size_t n) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b = p[i];
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            AppendUtf8(out, kReplacement);
            ++i;
            continue;
        }
        AppendUtf8(out, c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string DecodeUtf16(const std::uint8_t* p, std::size_t n, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
    };
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < n && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    if (n % 2) AppendUtf8(out, kReplacement);
    return out;
}

// Bytes in that encoding to our UTF-8 text; a byte-order mark, when there is one, decides instead.
std::string DecodeText(const Bytes& b, Encoding encoding) {
    const std::uint8_t* p = b.data();
    const std::size_t n = b.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return DecodeUtf8(p + 3, n - 3);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return DecodeUtf16(p + 2, n - 2, false);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return DecodeUtf16(p + 2, n - 2, true);
    switch (encoding) {
        case Encoding::UTF8: return DecodeUtf8(p, n);
        case Encoding::UTF16LE: return DecodeUtf16(p, n, false);
        case Encoding::UTF16BE: return DecodeUtf16(p, n, true);
        case Encoding::ASCII: {
            std::string out;
            for (std::uint8_t c : b) out += c < 0x80 ? static_cast<char>(c) : '?';
            return out;
        }
        case Encoding::Latin1: {
            std::string out;
            for (std::uint8_t c : b) AppendUtf8(out, c);
            return out;
        }
    }
    return DecodeUtf8(p, n);
}

// Deeper nesting than any authored list needs is refused rather than walked.
constexpr int kMaxPlistDepth = 512;

NQUtils::PlistValue FromNode(plist_t node, int depth) {
    using V = NQUtils::PlistValue;
    if (depth > kMaxPlistDepth) throw std::runtime_error("nested too deeply");
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return V(v != 0);
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return V(static_cast<std::int64_t>(v));
        }
        case PLIST_UID: {
            std::uint64_t v = 0;
            plist_get_uid_val(node, &v);
            return V(static_cast<std::int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0.;
            plist_get_real_val(node, &v);
            return V(v);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            return V(std::string(s ? s : "", s ? length : 0));
        }
        case PLIST_DATA: {
            char* data = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &data, &length);
            V::Data bytes(data, data + (data ? length : 0));
            std::free(data);
            return V(std::move(bytes));
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return V(V::Date{sec + usec / 1e6});
        }
        case PLIST_ARRAY: {
            V::Array items;
            const std::uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i) items.push_back(FromNode(plist_array_get_item(node, i), depth + 1));
            return V(std::move(items));
        }
        case PLIST_DICT: {
            V::Dict dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                std::string k = key ? key : "";
                std::free(key);
                dict.insert_or_assign(std::move(k), FromNode(value, depth + 1));
            }
            std::free(it);
            return V(std::move(dict));
        }
        default: return V();
    }
}

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};

// The walk of the nested-key reads; `where` says which keys were followed, for the errors.
const NQUtils::PlistValue* Walk(const NQUtils::PlistValue& o, const std::vector<std::string>& keys, const char* who) {
    const NQUtils::PlistValue* current = &o;
    std::string where;
    for (const std::string& key : keys) {
        const auto* dict = current->get<NQUtils::PlistValue::Dict>();
        if (!dict)
            throw std::runtime_error(std::string(who) + ": the value at \"" + where + "\" is " + current->typeName() +
                                     ", not a dictionary, so it has no key \"" + key + "\"");
        auto it = dict->find(key);
        if (it == dict->end()) return nullptr;
        where += (where.empty() ? "" : "/") + key;
        current = &it->second;
    }
    return current;
}

std::string KeyPath(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : "/") + k;
    return out;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string WithoutMeta(std::string path) {
    for (std::size_t at; (at = path.find(".meta")) != std::string::npos;) path.erase(at, 5);
    return path;
}

struct ListingWalk {
    fs::path root;  // canonical
    bool needMeta;
    const std::vector<std::string>& excludeDir;
    std::set<fs::path> visited;
    std::vector<std::string>& out;

    // A link is followed only when it stays below the root.
    bool Admit(const fs::path& entry) {
        std::error_code ec;
        if (!fs::is_symlink(entry, ec)) return true;
        const fs::path target = fs::canonical(entry, ec);
        if (ec || !IsWithin(target, root)) {
            sk::Log::Warning("NQUtils QueryAllFilePaths: " + entry.string() + " links outside " + root.string() +
                             "; left out");
            return false;
        }
        return true;
    }

    void Dir(const fs::path& dir) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec) || !NQUtils::IsDirTestPassed(dir.string(), excludeDir)) return;
        if (!visited.insert(fs::canonical(dir, ec)).second) return;  // a link back into the walk
        std::vector<fs::path> files, dirs;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (!Admit(p)) continue;
            std::error_code e2;
            if (fs::is_directory(p, e2)) dirs.push_back(p);
            else if (fs::is_regular_file(p, e2)) files.push_back(p);
        }
        if (ec) sk::Log::Warning("NQUtils QueryAllFilePaths: cannot list " + dir.string() + ": " + ec.message());
        std::sort(files.begin(), files.end());
        std::sort(dirs.begin(), dirs.end());
        for (const auto& f : files) {
            const std::string path = f.string();
            std::error_code e2;
            if (needMeta ? fs::is_directory(WithoutMeta(path), e2) : EndsWith(path, ".meta")) continue;
            out.push_back(path);
        }
        for (const auto& d : dirs) Dir(d);
    }
};

// A readable picture of that image; opaque unless transparency is wanted.
void MakeOpaque(sk::Image& image) {
    for (std::size_t i = 3; i < image.byteSize(); i += 4) image.data()[i] = 255;
}

std::shared_ptr<sk::Texture> HeldTexture(sk::Image image, bool transparent) {
    if (!transparent) MakeOpaque(image);
    auto texture = std::make_shared<sk::Texture>(image.width(), image.height());
    texture->SetWrap(sk::TextureWrap::Clamp);
    texture->MakeReadable();
    texture->SetPixels(image);
    texture->Apply();
    return texture;
}

sk::Image PixelsOf(const sk::Texture& texture) {
    return texture.pixels() ? *texture.pixels() : texture.ReadPixels();
}

// The album folder the native side names for that folder, or empty (logged).
std::string AlbumFolder(const std::string& folderName) {
    std::string folder = NQUtils::CallAction_Retstr(NQUtils::ACTION_RETSTR_GET_ALBUM_PATH, folderName);
    if (folder.empty()) sk::Log::Error("NQUtils: the device names no album folder for \"" + folderName + "\"");
    return folder;
}

std::string AlbumFilePath(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (fs::path(folder) / (NQUtils::GetSystemYMDHMS() + ".png")).string();
}

void TellAlbum(const std::string& path) {
    NQUtils::CallAction_Void(NQUtils::ACTION_VOID_RESCAN_MEDIA_FILE, path);
    NQUtils::CallAction_Void(NQUtils::ACTION_IOS_SAVEPHOTO_TO_ALBUM, "");
}

}  // namespace

const char* NQUtils::PlistValue::typeName() const {
    static constexpr const char* kNames[] = {"empty", "a boolean", "an integer", "a real", "a string",
                                             "data", "a date", "a dictionary", "an array"};
    return kNames[value.index()];
}

// ---- Folders and names ----

std::string NQUtils::GetWritableFolderPath(const std::string& folder) {
    return FolderPath(sk::Application::persistentDataPath(), folder, "NQUtils GetWritableFolderPath");
}

std::string NQUtils::GetCachesFolderPath(const std::string& folder) {
    return FolderPath(sk::Application::temporaryCachePath(), folder, "NQUtils GetCachesFolderPath");
}

std::string NQUtils::CreateFileName(const std::string& path, int no, const std::string& suffix, int minDigits) {
    std::string digits = std::to_string(no < 0 ? -static_cast<long long>(no) : static_cast<long long>(no));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return path + (no < 0 ? "-" : "") + digits + suffix;
}

// ---- Text files ----

std::string NQUtils::ReadFileAllText(const std::string& fullPath) { return ReadFileAllText(fullPath, Encoding::UTF8); }

std::string NQUtils::ReadFileAllText(const std::string& fullPath, Encoding encoding) {
    if (!IsAddress(fullPath)) {
        try {
            return DecodeText(ReadLocalBytes(fullPath), encoding);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string("NQUtils ReadFileAllText: ") + e.what());
        }
    }
    Download d = Fetch(fullPath, s_textDownloadSeconds);
    return d.done ? DecodeText(d.bytes, encoding) : std::string();
}

std::string NQUtils::ReadStreamingAssetsFileAllText(const std::string& path) {
    // Read as a local file even when the name holds "://": content never turns into a download.
    auto full = Confined(sk::Application::streamingAssetsPath(), path, "NQUtils ReadStreamingAssetsFileAllText");
    if (!full) return {};
    try {
        return DecodeText(ReadLocalBytes(*full), Encoding::UTF8);
    } catch (const std::runtime_error& e) {
        sk::Log::Error(std::string("NQUtils ReadStreamingAssetsFileAllText: ") + e.what());
        return {};
    }
}

// ---- Property lists ----

std::optional<NQUtils::PlistValue> NQUtils::ParsePlist(std::span<const std::uint8_t> bytes, const std::string& what) {
    if (bytes.empty() || bytes.size() > UINT32_MAX) {
        sk::Log::Error("NQUtils: " + what + " is " + (bytes.empty() ? "empty" : "too large") + ", not a property list");
        return std::nullopt;
    }
    const char* data = reinterpret_cast<const char*>(bytes.data());
    auto size = static_cast<std::uint32_t>(bytes.size());
    // A UTF-8 byte-order mark is text the XML parser would trip on.
    if (size >= 3 && std::equal(bytes.begin(), bytes.begin() + 3, "\xEF\xBB\xBF"))
        data += 3, size -= 3;
    plist_t root = nullptr;
    if (plist_is_binary(data, size)) plist_from_bin(data, size, &root);
    else plist_from_xml(data, size, &root);
    std::unique_ptr<void, PlistFree> owned(root);
    if (!root) {
        sk::Log::Error("NQUtils: " + what + " is not a readable property list");
        return std::nullopt;
    }
    try {
        return FromNode(root, 0);
    } catch (const std::runtime_error& e) {
        sk::Log::Error("NQUtils: " + what + ": " + e.what());
        return std::nullopt;
    }
}

namespace {

template <typename Root>
std::optional<Root> ReadPlistRoot(const std::string& path, const char* who, const char* rootName) {
    auto full = Confined(sk::Application::streamingAssetsPath(), path, who);
    if (!full) return std::nullopt;
    Bytes bytes;
    try {
        bytes = ReadLocalBytes(*full);
    } catch (const std::runtime_error& e) {
        sk::Log::Error(std::string(who) + ": " + e.what());
        return std::nullopt;
    }
    auto value = NQUtils::ParsePlist(bytes, "\"" + path + "\"");
    if (!value) return std::nullopt;
    if (auto* root = std::get_if<Root>(&value->value)) return std::move(*root);
    sk::Log::Error(std::string(who) + ": the root of \"" + path + "\" is " + value->typeName() + ", not " + rootName);
    return std::nullopt;
}

}  // namespace

std::optional<NQUtils::PlistValue::Dict> NQUtils::ReadStreamingAssetsPlist(const std::string& path) {
    return ReadPlistRoot<PlistValue::Dict>(path, "NQUtils ReadStreamingAssetsPlist", "a dictionary");
}

std::optional<NQUtils::PlistValue::Array> NQUtils::ReadStreamingAssetsPlistArray(const std::string& path) {
    return ReadPlistRoot<PlistValue::Array>(path, "NQUtils ReadStreamingAssetsPlistArray", "an array");
}

NQUtils::PlistValue NQUtils::ReadDictObjectByKeys(const PlistValue& o, const std::vector<std::string>& keys) {
    const PlistValue* v = Walk(o, keys, "NQUtils ReadDictObjectByKeys");
    return v ? *v : PlistValue();
}

std::string NQUtils::ReadDictStringByKeys(const PlistValue& o, const std::vector<std::string>& keys) {
    const PlistValue* v = Walk(o, keys, "NQUtils ReadDictStringByKeys");
    if (!v || v->empty()) return {};
    if (auto* s = v->get<std::string>()) return *s;
    throw std::runtime_error("NQUtils ReadDictStringByKeys: \"" + KeyPath(keys) + "\" is " + v->typeName() +
                             ", not a string");
}

float NQUtils::ReadDictFloatByKeys(const PlistValue& o, const std::vector<std::string>& keys) {
    const PlistValue* v = Walk(o, keys, "NQUtils ReadDictFloatByKeys");
    if (!v) throw std::runtime_error("NQUtils ReadDictFloatByKeys: no value at \"" + KeyPath(keys) + "\"");
    if (auto* d = v->get<double>()) return static_cast<float>(*d);
    throw std::runtime_error("NQUtils ReadDictFloatByKeys: \"" + KeyPath(keys) + "\" is " + v->typeName() +
                             ", not a real");
}

int NQUtils::ReadDictIntByKeys(const PlistValue& o, const std::vector<std::string>& keys) {
    const PlistValue* v = Walk(o, keys, "NQUtils ReadDictIntByKeys");
    if (!v) throw std::runtime_error("NQUtils ReadDictIntByKeys: no value at \"" + KeyPath(keys) + "\"");
    const auto* i = v->get<std::int64_t>();
    if (!i) throw std::runtime_error("NQUtils ReadDictIntByKeys: \"" + KeyPath(keys) + "\" is " + v->typeName() +
                                     ", not an integer");
    if (*i < INT32_MIN || *i > INT32_MAX)
        throw std::runtime_error("NQUtils ReadDictIntByKeys: \"" + KeyPath(keys) + "\" is " + std::to_string(*i) +
                                 ", beyond a 32-bit integer");
    return static_cast<int>(*i);
}

// ---- File listing ----

std::vector<std::string>& NQUtils::QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                     const std::vector<std::string>& excludeDir) {
    s_filePaths.clear();
    RecursionDirToFilePaths(rootDir, needMeta, excludeDir);
    return s_filePaths;
}

void NQUtils::RecursionDirToFilePaths(const std::string& rootDir, bool needMeta, const std::vector<std::string>& excludeDir) {
    std::error_code ec;
    if (!fs::is_directory(rootDir, ec)) return;
    ListingWalk walk{fs::canonical(rootDir, ec), needMeta, excludeDir, {}, s_filePaths};
    walk.Dir(rootDir);
}

bool NQUtils::IsDirTestPassed(const std::string& dir, const std::vector<std::string>& excludeDir) {
    for (const auto& end : excludeDir)
        if (!end.empty() && EndsWith(dir, end)) return false;
    return true;
}

// ---- Screen captures ----

void NQUtils::SetCaptureScreenParm(bool isfullscreen, sk::Vector2 size) {
    isCapFullScreen = isfullscreen;
    capSize = size;
}

std::shared_ptr<sk::Texture> NQUtils::CaptureScreen(bool isTransparent, int cullingMask) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) {
        sk::Log::Info("NQUtils CaptureScreen: not found the mainCamera.");
        return nullptr;
    }
    return CaptureScreen(camera, isTransparent, cullingMask);
}

std::shared_ptr<sk::Texture> NQUtils::CaptureScreen(sk::Camera* camera, bool isTransparent, int cullingMask) {
    if (!camera) {
        sk::Log::Error("NQUtils CaptureScreen: no camera given");
        return nullptr;
    }
    s_lastCSFromFileName.clear();
    const int width = isCapFullScreen ? sk::Screen::width() : static_cast<int>(capSize.x);
    const int height = isCapFullScreen ? sk::Screen::height() : static_cast<int>(capSize.y);
    if (width <= 0 || height <= 0) {
        sk::Log::Error("NQUtils CaptureScreen: no picture of " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // A target of another size is made anew, so the copy below always covers the whole frame.
    if (s_lastCSRender && (s_lastCSRender->width() != width || s_lastCSRender->height() != height))
        s_lastCSRender.reset();
    if (!s_lastCSRender) s_lastCSRender = std::make_shared<sk::RenderTexture>(width, height);
    if (!s_lastCSRender->valid()) {
        sk::Log::Error("NQUtils CaptureScreen: no drawing target (no graphics device)");
        s_lastCSRender.reset();
        return nullptr;
    }

    const int savedMask = camera->cullingMask;
    if (cullingMask != -1) camera->cullingMask = cullingMask;
    auto savedTarget = camera->targetTexture;
    camera->targetTexture = s_lastCSRender;
    const bool drawn = camera->Render();
    camera->targetTexture = savedTarget;
    camera->cullingMask = savedMask;
    if (!drawn) {
        sk::Log::Error("NQUtils CaptureScreen: the camera could not draw");
        return nullptr;
    }
    sk::Image frame = s_lastCSRender->ReadPixels();
    if (!isTransparent) MakeOpaque(frame);
    // The held picture is reused, so whoever holds it sees the new capture.
    if (s_lastCSTexture && (s_lastCSTexture->width() != width || s_lastCSTexture->height() != height))
        s_lastCSTexture.reset();
    if (!s_lastCSTexture || !s_lastCSTexture->readable()) s_lastCSTexture = HeldTexture(std::move(frame), true);
    else {
        s_lastCSTexture->SetPixels(frame);
        s_lastCSTexture->Apply();
    }
    return s_lastCSTexture;
}

std::shared_ptr<sk::Texture> NQUtils::CaptureScreenFromFile(const std::string& fullPath) {
    ReleaseLastScreenshot();
    s_lastCSFromFileName = fullPath;
    std::optional<sk::Image> image;
    if (!IsAddress(fullPath)) {
        image = sk::Image::LoadPng(fullPath);
    } else {
        Download d = Fetch(fullPath, s_pictureDownloadSeconds);
        if (!d.done) return nullptr;
        image = sk::Image::DecodePng(d.bytes, fullPath);
    }
    if (!image) return nullptr;
    s_lastCSTexture = HeldTexture(std::move(*image), true);
    return s_lastCSTexture;
}

std::shared_ptr<sk::Texture> NQUtils::ClipCaptureScreenTexture(int x, int y, int w, int h) {
    if (!s_lastCSRender || !s_lastCSTexture) {
        sk::Log::Error("Please use CaptureScreen before call me!");
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        sk::Log::Error("NQUtils ClipCaptureScreenTexture: an empty rectangle " + std::to_string(w) + "x" +
                       std::to_string(h));
        return nullptr;
    }
    s_lastCSTexture = HeldTexture(s_lastCSRender->ReadPixels().Crop(x, y, w, h), false);
    return s_lastCSTexture;
}

void NQUtils::ReleaseLastScreenshot() {
    s_lastCSRender.reset();
    s_lastCSTexture.reset();
}

bool NQUtils::SaveLastScreenshot(const std::string& toFileNameFullPath, bool isTransparent) {
    std::string source = s_lastCSFromFileName;
    if (source.rfind("file://", 0) == 0) source.erase(0, 7);
    if (!source.empty() && !IsAddress(source)) {
        std::error_code ec;
        fs::copy_file(source, toFileNameFullPath, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            sk::Log::Error("NQUtils SaveLastScreenshot: cannot copy " + source + " to " + toFileNameFullPath + ": " +
                           ec.message());
            return false;
        }
        return true;
    }
    // A picture that came from an address has no file to copy: it is written like a capture.
    if (!s_lastCSTexture) return false;
    return !SaveTextureToDisk(s_lastCSTexture.get(), toFileNameFullPath).empty();
}

std::string NQUtils::SaveLastScreenshot(bool isTransparent) {
    std::string path = GetTemporaryFolderPath() + "screenshot.png";
    return SaveLastScreenshot(path, isTransparent) ? path : std::string();
}

std::string NQUtils::SaveTextureToTemporaryFolderPath(const sk::Texture* texture) {
    return SaveTextureToDisk(texture, GetTemporaryFolderPath() + "temptexture.png");
}

std::string NQUtils::SaveTextureToDisk(const sk::Texture* texture, const std::string& fileNameFullPath) {
    if (!texture) {
        sk::Log::Error("NQUtils SaveTextureToDisk: no picture to write to " + fileNameFullPath);
        return {};
    }
    return PixelsOf(*texture).WritePng(fileNameFullPath) ? fileNameFullPath : std::string();
}

void NQUtils::SaveTextureToSystemAlbum(const sk::Texture* texture, const std::string& folderName) {
    const std::string folder = AlbumFolder(folderName);
    if (folder.empty()) return;
    const std::string path = AlbumFilePath(folder);
    if (SaveTextureToDisk(texture, path).empty()) return;
    TellAlbum(path);
}

void NQUtils::SaveLastScreenshotToSystemAlbum(const std::string& folderName) {
    const std::string folder = AlbumFolder(folderName);
    if (folder.empty()) return;
    const std::string path = AlbumFilePath(folder);
    if (SaveLastScreenshot(path, false)) TellAlbum(path);
}

void NQUtils::SetDownloadTimeoutsForTests(double textSeconds, double pictureSeconds) {
    s_textDownloadSeconds = textSeconds;
    s_pictureDownloadSeconds = pictureSeconds;
}

void NQUtils::ResetFilesForTests() {
    ReleaseLastScreenshot();
    s_lastCSFromFileName.clear();
    isCapFullScreen = true;
    capSize = {};
    s_filePaths.clear();
    s_textDownloadSeconds = 10.;
    s_pictureDownloadSeconds = 3.;
}
