#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class SpriteAsset;

// A packed texture atlas in the text format the skeleton tool writes:
//
//   Mia_page.svg            a page: its image, then its properties
//   size: 512, 256
//   body                    a region: its name, then its properties (indented)
//     rotate: false
//     xy: 2, 2              top-left corner on the page, in page pixels
//     size: 120, 160        its size (on the page turned when rotated)
//     orig: 124, 164        size before transparent edges were trimmed
//     offset: 2, 2          where the packed pixels sit inside orig (from its bottom-left)
//     index: -1
//
// A blank line starts the next page. Regions keep their file order: skins dress slots in that order.
struct AtlasPage {
    std::string name;  // the image's file name, beside the atlas
    int width = 0, height = 0;
    std::shared_ptr<SpriteAsset> image;  // set by the atlas asset that loaded the page
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotate = false;  // packed turned 90 degrees clockwise
    int index = -1;
    // Texture coordinates on the page, bottom-left origin: (u, v) the packed rectangle's bottom-left.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
public:
    // Nullopt with `error` naming the line when the text is not an atlas.
    static std::optional<Atlas> Parse(const std::string& text, std::string& error);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    std::vector<AtlasPage>& pages() { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // Null when there is none by that name (the first of that name otherwise).
    const AtlasRegion* FindRegion(const std::string& name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace sk
