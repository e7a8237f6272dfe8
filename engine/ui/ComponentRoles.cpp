/*
 * Maps a component's dynamic type to a bit mask of roles. The first query for a type runs the
 * casts in Compute; later ones are answered from a small table or, when another type has taken the
 * slot, from the map behind it. Both tables are shared statics used without a lock, so calls must
 * stay on one thread.
 */
#include "engine/ui/ComponentRoles.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace sk::ui {

namespace {
std::uint32_t Compute(const Component* c);
}

std::uint32_t RolesOf(const Component& component) {
    // Keyed by the type's identity (one type_info object per type in this statically linked program):
    // a small direct-mapped table in front of the map, as this runs for every UI component each frame.
    struct Slot {
        // Null marks an empty slot and never equals the address of a real type.
        const std::type_info* type = nullptr;
        std::uint32_t roles = 0;
    };
    static Slot fast[128];
    static std::unordered_map<const std::type_info*, std::uint32_t> cache;
    const std::type_info* type = &typeid(component);
    // Drops the low four address bits, then keeps seven as the index: 0x1230 becomes 0x123 (291),
    // which lands in slot 35.
    Slot& slot = fast[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 127];
    if (slot.type == type) return slot.roles;
    auto it = cache.find(type);
    std::uint32_t roles = it != cache.end() ? it->second : cache.emplace(type, Compute(&component)).first->second;
    // Overwrites whichever type held the slot; that type is still in the map, so a collision costs
    // a lookup and not a new Compute.
    slot = {type, roles};
    return roles;
}

namespace {
// The tests are independent, not a chain, because one class can fill several roles. The result
// must depend on the type alone, since it is reused for every instance.
std::uint32_t Compute(const Component* c) {
    std::uint32_t roles = 0;
    if (dynamic_cast<const Canvas*>(c)) roles |= kRoleCanvas;
    if (dynamic_cast<const GraphicRaycaster*>(c)) roles |= kRoleGraphicRaycaster;
    if (dynamic_cast<const CanvasGroup*>(c)) roles |= kRoleCanvasGroup;
    if (dynamic_cast<const RectMask2D*>(c)) roles |= kRoleRectMask2D;
    if (dynamic_cast<const Graphic*>(c)) roles |= kRoleGraphic;
    if (dynamic_cast<const Mask*>(c)) roles |= kRoleMask;
    if (dynamic_cast<const ILayoutElement*>(c)) roles |= kRoleLayoutElement;
    if (dynamic_cast<const ILayoutController*>(c)) roles |= kRoleLayoutController;
    if (dynamic_cast<const ILayoutSelfController*>(c)) roles |= kRoleLayoutSelfController;
    if (dynamic_cast<const ILayoutGroup*>(c)) roles |= kRoleLayoutGroup;
    if (dynamic_cast<const ILayoutIgnorer*>(c)) roles |= kRoleLayoutIgnorer;
    return roles;
}
}  // namespace

}  // namespace sk::ui
