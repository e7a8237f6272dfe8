/*
 * Registers a static reset that switches touch reading back on.
 */
#include "game/mechanics/TouchUtility.h"

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

SK_REGISTER(TouchUtility) {
    sk::StaticResets::Add([] { TouchUtility::Enabled = true; });
}
