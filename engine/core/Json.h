#pragma once
#include <nlohmann/json.hpp>

namespace sk {
// Ordered: objects keep the order their fields were written in (saved records rely on it).
using Json = nlohmann::ordered_json;
}
