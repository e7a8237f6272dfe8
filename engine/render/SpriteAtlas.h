#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "engine/render/SpriteAsset.h"

namespace sk {

// A named set of sprites, authored as {"type": "SpriteAtlas", "sprites": ["UI/Art/a", ...]}: screens
// pick a sprite by its name (the file name without folder or extension).
class SpriteAtlas : public SettingsAsset {
public:
    std::vector<std::shared_ptr<SpriteAsset>> sprites;

    // Null, with a warning naming the atlas, for a name it does not hold.
    std::shared_ptr<SpriteAsset> GetSprite(const std::string& spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }
};

}  // namespace sk
