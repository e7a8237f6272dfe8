#pragma once
#include <memory>
#include <string>

namespace sk {
class Material;
}

// The shaders of the camera effects and scene behaviours, our own GLSL, by the names content uses:
//   "Hidden/GrayScreen"  the picture towards its grey by "_LuminosityAmount" (0: unchanged, 1: grey)
//   "Hidden/Circle"      the picture inside a circle of "_Radius" (a fraction of the longer side,
//                        from the centre), black outside; its default, 2, shows everything
//   "Hidden/Water"       the picture rippled by "_Amplitude" (fraction of the picture),
//                        "_Frequency" (waves across it) and "_Speed" (waves a second), tinted "_Tint"
//   "Hidden/Occupied"    white where a silhouette's art is opaque (alpha over 0.5)
//   "Hidden/SpriteOutline"  over the scene "_SceneTex", the silhouettes (the drawn texture) widened
//                        by "_Width" pixels in "_Iterations" rings, in the material's "_Color",
//                        looked for only within "_OccupiedRect" (uv x min, y min, x max, y max)
//   "Storyknots/RotateUV"  a texture turned by "_Angle" radians about its centre
class ImageEffectShaders {
public:
    static constexpr const char* kGray = "Hidden/GrayScreen";
    static constexpr const char* kCircle = "Hidden/Circle";
    static constexpr const char* kWater = "Hidden/Water";
    static constexpr const char* kOccupied = "Hidden/Occupied";
    static constexpr const char* kOutline = "Hidden/SpriteOutline";
    static constexpr const char* kRotateUV = "Storyknots/RotateUV";

    // A material of that shader with the shader's own defaults for its values.
    static std::shared_ptr<sk::Material> MakeMaterial(const std::string& shader);
    // Whether the shader can draw here: compiled by the device, or (before any device) one we know.
    static bool IsSupported(const std::string& shader);

private:
    ImageEffectShaders() = delete;
};
