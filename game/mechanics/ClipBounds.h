#pragma once
#include "engine/core/Math.h"

// The world-space axis-aligned box of a clip shape.
struct ClipBounds {
    sk::Vector2 lowerPoint;
    sk::Vector2 upperPoint;
};
