/*
 * Joins the text and the long store address with a line break and hands them, with the picture, to
 * the native share call.
 */
#include "game/core/NCUtils.h"

#include "engine/core/FieldCodec.h"
#include "game/core/NQUtils.h"
#include "game/sound/Common.h"

void NCUtils::ShareMore(const std::string& text, const std::string&, const std::string& imagePath) {
    NQUtils::SharePhoto(imagePath, text + "\n" + Common::THIS_APP_STORE_URL_LONG, "");
}

SK_REGISTER(NCUtils) { sk::RegisterComponent<NCUtils, sk::Behaviour>("NCUtils"); }
