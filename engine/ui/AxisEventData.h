#pragma once
#include "engine/core/Math.h"
#include "engine/ui/BaseEventData.h"

namespace sk {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A move input (arrow keys) delivered to the selected object.
class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace sk
