#pragma once
// GesturePattern: a gesture template, the figure with its matching rules. A settings asset of the levels; its
// asset name is what the game shows as the template's name.
#include <string>

#include "engine/core/SettingsAsset.h"
#include "game/levels/GestureData.h"

class GesturePattern : public sk::SettingsAsset {
public:
    // The asset's name (not part of the template's JSON); set from the path when loaded as an asset.
    std::string name;
    std::string id;
    GestureData gesture;
    // The strokes must be drawn in the template's order.
    bool useLinesOrder = false;
    // Each stroke must be drawn in the template's direction.
    bool useLinesDirections = false;

    GesturePattern() = default;
    // A copy is a new asset of the same content and path.
    GesturePattern(const GesturePattern& other);
    GesturePattern& operator=(const GesturePattern& other);

    void OnLoaded() override;

    // A registered record, as compact JSON text:
    // {"id":..,"gesture":{..},"useLinesOrder":..,"useLinesDirections":..}. Throws std::invalid_argument for a
    // point that is not a finite number.
    std::string ToJsonText() const;
    // Unknown keys are ignored and missing ones keep their defaults; false, with what is wrong and where in
    // `error`, for text that is not JSON or holds a value of the wrong kind (`out` is then unchanged).
    static bool FromJsonText(const std::string& text, GesturePattern& out, std::string& error);
};
