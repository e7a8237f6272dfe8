#pragma once
#include <cstdint>

namespace sk {
class Component;
}

namespace sk::ui {

// What a component is to the canvases and the layout (a canvas, a graphic, a layout element, ...),
// found once per C++ type and then looked up by the type, since the per-frame passes ask it of
// every component of every UI object.
enum ComponentRole : std::uint32_t {
    kRoleCanvas = 1u << 0,
    kRoleGraphicRaycaster = 1u << 1,
    kRoleCanvasGroup = 1u << 2,
    kRoleRectMask2D = 1u << 3,
    kRoleGraphic = 1u << 4,
    kRoleMask = 1u << 5,
    kRoleLayoutElement = 1u << 6,
    kRoleLayoutController = 1u << 7,
    kRoleLayoutSelfController = 1u << 8,
    kRoleLayoutGroup = 1u << 9,
    kRoleLayoutIgnorer = 1u << 10,
};

std::uint32_t RolesOf(const Component& component);

}  // namespace sk::ui
