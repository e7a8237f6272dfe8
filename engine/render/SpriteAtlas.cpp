/*
 * Looks up an atlas's sprites by exact, case-sensitive file stem, so "UI/Art/a.svg" answers to
 * "a".
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace sk {

std::shared_ptr<SpriteAsset> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // Empty slots are skipped, and when two folders hold the same stem the earlier entry wins.
    for (auto& s : sprites)
        if (s && s->file().stem() == spriteName) return s;
    Log::Warning("sprite atlas \"" + name() + "\" has no sprite \"" + spriteName + "\"");
    return nullptr;
}

SK_REGISTER(SpriteAtlas) { RegisterAsset<SpriteAtlas, SettingsAsset>("SpriteAtlas").Field("sprites", &SpriteAtlas::sprites); }

}  // namespace sk
