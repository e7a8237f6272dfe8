#pragma once

namespace sk {

// A pair of whole numbers (grid cells, columns and rows). Authored as a record: "x", "y".
struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace sk
