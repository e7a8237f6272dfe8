/*
 * Edits and reads a list of spline points by index, checking each index before it touches the
 * list. A successful edit raises version_, which tells renderers that their mesh is out of date; a
 * rejected one leaves both points and version alone.
 */
#include "engine/render/Spline.h"

#include <string>

#include "engine/core/Log.h"

namespace sk {

// count is the exclusive limit for this operation, while the message gives the real number of
// points.
bool Spline::Check(int index, int count, const char* what) const {
    if (index >= 0 && index < count) return true;
    Log::Error(std::string("Spline: ") + what + " point " + std::to_string(index) + " of " +
               std::to_string(points_.size()));
    return false;
}

void Spline::Clear() {
    points_.clear();
    ++version_;
}

void Spline::InsertPointAt(int index, Vector3 position) {
    // One more than the point count is allowed here, so with 3 points index 3 appends and 4 is
    // refused.
    if (!Check(index, GetPointCount() + 1, "cannot insert")) return;
    points_.insert(points_.begin() + index, Point{position, 1.f});
    ++version_;
}

void Spline::RemovePointAt(int index) {
    if (!Check(index, GetPointCount(), "cannot remove")) return;
    points_.erase(points_.begin() + index);
    ++version_;
}

Vector3 Spline::GetPosition(int index) const {
    if (!Check(index, GetPointCount(), "no")) return {};
    return points_[static_cast<std::size_t>(index)].position;
}

void Spline::SetPosition(int index, Vector3 position) {
    if (!Check(index, GetPointCount(), "cannot move")) return;
    points_[static_cast<std::size_t>(index)].position = position;
    ++version_;
}

float Spline::GetHeight(int index) const {
    if (!Check(index, GetPointCount(), "no")) return 0.f;
    return points_[static_cast<std::size_t>(index)].height;
}

void Spline::SetHeight(int index, float height) {
    if (!Check(index, GetPointCount(), "cannot size")) return;
    points_[static_cast<std::size_t>(index)].height = height;
    ++version_;
}

}  // namespace sk
