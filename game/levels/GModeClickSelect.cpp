/*
 * Ends the mode with an empty key on a click, if enabled.
 */
#include "game/levels/GModeClickSelect.h"

#include "engine/core/FieldCodec.h"

void GModeClickSelect::OnPointerClick(sk::PointerEventData&) { End(""); }

SK_REGISTER(GModeClickSelect) { sk::RegisterComponent<GModeClickSelect, GModeBase>("GModeClickSelect"); }
