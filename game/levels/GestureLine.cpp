#include "game/levels/GestureLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1, not 0.10000000149.
double AsWritten(float v) {
    if (!std::isfinite(v)) throw std::invalid_argument("a gesture point is not a finite number");
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0.0;
    std::from_chars(text, end, d);
    return d;
}

float ReadNumber(const nlohmann::ordered_json& json, const char* key, float def) {
    auto it = json.find(key);
    if (it == json.end()) return def;
    if (!it->is_number()) throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" is not a number", &json);
    return static_cast<float>(it->get<double>());
}

}  // namespace

nlohmann::ordered_json GestureLine::ToJson() const {
    nlohmann::ordered_json pts = nlohmann::ordered_json::array();
    for (const auto& p : points) {
        nlohmann::ordered_json point;
        point["x"] = AsWritten(p.x);
        point["y"] = AsWritten(p.y);
        pts.push_back(std::move(point));
    }
    nlohmann::ordered_json json;
    json["points"] = std::move(pts);
    json["closedLine"] = closedLine;
    return json;
}

GestureLine GestureLine::FromJson(const nlohmann::ordered_json& json) {
    GestureLine line;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a gesture line is not an object", &json);
    if (auto it = json.find("points"); it != json.end()) {
        if (!it->is_array()) throw nlohmann::json::type_error::create(302, "\"points\" is not an array", &json);
        line.points.reserve(it->size());
        for (const auto& p : *it) {
            if (!p.is_object()) throw nlohmann::json::type_error::create(302, "a point is not an object", &p);
            line.points.push_back({ReadNumber(p, "x", 0.f), ReadNumber(p, "y", 0.f)});
        }
    }
    if (auto it = json.find("closedLine"); it != json.end()) line.closedLine = it->get<bool>();
    return line;
}
