#pragma once
// NQUtils: the static facade of the native bridge and the shared utilities. One class, implemented in
// NQUtils*.cpp files by topic (bridge, action wrappers, click and time helpers, geometry).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class NQUtils {
public:
    // ---- Native bridge: calls and callbacks ----

    // ---- Native action table and wrappers ----

    // ---- Click debounce, time stamps and digest ----

    // ---- Geometry and math ----

private:
    NQUtils() = delete;
};
