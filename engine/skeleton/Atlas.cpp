/*
 * Reads the atlas text in one pass, line by line, then checks and completes the regions in a
 * second. The first pass carries two pieces of state: whether the next bare name starts a page,
 * and which region receives properties. The second pass has to wait for the end of the text, since
 * texture coordinates need the final sizes of both page and region. Any failure fills the error
 * text and yields no atlas at all.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <sstream>

namespace sk {
namespace {

// Stripping \r lets files with Windows line ends parse the same way; getline has already removed
// the \n.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// "a, b" -> two integers.
bool Pair(const std::string& value, int& a, int& b) {
    const auto comma = value.find(',');
    if (comma == std::string::npos) return false;
    const std::string first = Trim(value.substr(0, comma)), second = Trim(value.substr(comma + 1));
    auto r1 = std::from_chars(first.data(), first.data() + first.size(), a);
    auto r2 = std::from_chars(second.data(), second.data() + second.size(), b);
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // "12x" is refused instead of read as 12. Numbers too large for an int fail through the error
    // code.
    return r1.ec == std::errc() && r1.ptr == first.data() + first.size() && r2.ec == std::errc() &&
           r2.ptr == second.data() + second.size();
}

bool Int(const std::string& value, int& out) {
    auto r = std::from_chars(value.data(), value.data() + value.size(), out);
    return r.ec == std::errc() && r.ptr == value.data() + value.size();
}

}  // namespace

// A line without a colon is a name and a line with one is a property. Properties go to the current
// region, or to the latest page while no region is open.
std::optional<Atlas> Atlas::Parse(const std::string& text, std::string& error) {
    Atlas atlas;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool expectPage = true;
    AtlasRegion* region = nullptr;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        // Indentation matters only for lines without a colon, where it tells a broken property
        // from a name. The line is not empty here, so raw has a first character.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            if (indented) return fail("expected \"key: value\", found \"" + line + "\"");
            if (expectPage) {
                atlas.pages_.push_back(AtlasPage{line, 0, 0, nullptr});
                expectPage = false;
                region = nullptr;
            } else {
                AtlasRegion r;
                r.name = line;
                // A region name is reached only after a page name has cleared expectPage, so the
                // index is at least 0.
                r.page = static_cast<int>(atlas.pages_.size()) - 1;
                atlas.regions_.push_back(r);
                // The next push_back may move the vector's elements, but it is followed at once by
                // a new assignment here, so the pointer in use is never stale.
                region = &atlas.regions_.back();
            }
            continue;
        }
        if (atlas.pages_.empty()) return fail("a property before the first page");
        const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (!region) {
            AtlasPage& page = atlas.pages_.back();
            if (key == "size") {
                if (!Pair(value, page.width, page.height) || page.width <= 0 || page.height <= 0)
                    return fail("a page's size is two whole numbers above 0");
            } else if (key != "format" && key != "filter" && key != "repeat" && key != "pma") {
                // Known properties that the engine does not use are skipped above; an unknown key
                // stops the parse, so a misspelled one is reported.
                return fail("unknown page property \"" + key + "\"");
            }
            continue;
        }
        bool ok = true;
        if (key == "rotate") {
            ok = value == "true" || value == "false";
            region->rotate = value == "true";
        } else if (key == "xy") {
            ok = Pair(value, region->x, region->y) && region->x >= 0 && region->y >= 0;
        } else if (key == "size") {
            ok = Pair(value, region->width, region->height) && region->width > 0 && region->height > 0;
        } else if (key == "orig") {
            ok = Pair(value, region->originalWidth, region->originalHeight) && region->originalWidth > 0 &&
                 region->originalHeight > 0;
        } else if (key == "offset") {
            ok = Pair(value, region->offsetX, region->offsetY);
        } else if (key == "index") {
            ok = Int(value, region->index);
        } else {
            return fail("unknown region property \"" + key + "\"");
        }
        if (!ok) return fail("\"" + key + "\" of region \"" + region->name + "\" has a bad value \"" + value + "\"");
    }
    for (AtlasRegion& r : atlas.regions_) {
        const AtlasPage& page = atlas.pages_[static_cast<std::size_t>(r.page)];
        // Guards the divisions below. Parsing accepts a size only when both numbers are above 0,
        // so testing the width covers the height as well.
        if (page.width <= 0) {
            error = "page \"" + page.name + "\" has no size";
            return std::nullopt;
        }
        if (r.width <= 0) {
            error = "region \"" + r.name + "\" has no size";
            return std::nullopt;
        }
        // Without an "orig" line nothing was trimmed, and the original size is the packed size.
        if (r.originalWidth == 0) r.originalWidth = r.width, r.originalHeight = r.height;
        // Width and height describe the upright picture, so a turned one swaps them on the page:
        // 120x160 takes up 160x120 there.
        const int packedW = r.rotate ? r.height : r.width, packedH = r.rotate ? r.width : r.height;
        if (r.x + packedW > page.width || r.y + packedH > page.height) {
            error = "region \"" + r.name + "\" lies outside its page";
            return std::nullopt;
        }
        r.u = static_cast<float>(r.x) / static_cast<float>(page.width);
        r.u2 = static_cast<float>(r.x + packedW) / static_cast<float>(page.width);
        // The file counts rows from the top; textures from the bottom.
        r.v2 = 1.f - static_cast<float>(r.y) / static_cast<float>(page.height);
        // For a 120x160 region at (2, 2) on a 512x256 page, v2 = 1 - 2/256 = 0.992 and v = 1 -
        // 162/256 = 0.367. Turned, it is 120 rows high and v = 1 - 122/256 = 0.523.
        r.v = 1.f - static_cast<float>(r.y + packedH) / static_cast<float>(page.height);
    }
    if (atlas.pages_.empty()) {
        error = "no pages";
        return std::nullopt;
    }
    return atlas;
}

// Searches linearly in file order. The result points into this atlas's own list, so it must not
// outlive the atlas.
const AtlasRegion* Atlas::FindRegion(const std::string& name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace sk
