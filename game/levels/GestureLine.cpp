/*
 * Turns a stroke into a JSON record and back. The points pass through savedPoints and
 * setSavedPoints, which swap plain vectors for a wrapper type whose own codec controls how each
 * coordinate is written.
 */
#include "game/levels/GestureLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/FieldCodec.h"

// Tied to the wrapper type, so ordinary float fields keep their usual codec. It has to stand above
// the registration that uses it.
template <>
struct sk::FieldCodec<GestureLine::SavedCoordinate> {
    static void Read(GestureLine::SavedCoordinate& out, const Json& j, ReadContext& ctx) {
        detail::ReadFloat(j, out.value, ctx);
    }
    static Json Write(GestureLine::SavedCoordinate v, WriteContext&) {
        // A figure with a point nowhere cannot be matched against; saving it would hide the fault.
        if (!std::isfinite(v.value)) throw std::invalid_argument("a gesture point is not a finite number");
        // A direct cast would turn 0.3f into the double 0.30000001192...; going through the
        // shortest text "0.3" gives the double 0.3. The buffer has room for any float in that
        // form, so the error code is not tested.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, v.value).ptr;
        double d = 0.0;
        std::from_chars(text, end, d);
        return d;
    }
};

std::vector<GestureLine::SavedPoint> GestureLine::savedPoints() const {
    std::vector<SavedPoint> saved;
    saved.reserve(points.size());
    for (const auto& p : points) saved.push_back({{p.x}, {p.y}});
    return saved;
}

void GestureLine::setSavedPoints(const std::vector<SavedPoint>& saved) {
    points.clear();
    points.reserve(saved.size());
    for (const auto& p : saved) points.push_back({p.x.value, p.y.value});
}

SK_REGISTER(GestureLine) {
    sk::RegisterRecord<GestureLine::SavedPoint>("GesturePoint")
        .Field("x", &GestureLine::SavedPoint::x)
        .Field("y", &GestureLine::SavedPoint::y);
    sk::RegisterRecord<GestureLine>("GestureLine")
        .Property("points", &GestureLine::savedPoints, &GestureLine::setSavedPoints)
        .Field("closedLine", &GestureLine::closedLine);
}
