#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SettingsAsset.h"

namespace sk {

class AtlasAsset;
struct SkeletonData;

// A skeleton as authored in the resources, in our own JSON (the skeleton tool writes it):
//   {"type": "SkeletonDataAsset", "atlas": "Hero/Mia_Atlas", "scale": 0.01,
//    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40, "rotation": 0, ...}],
//    "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": "#ffffff", "blend": "normal"}],
//    "skins": [{"name": "default", "attachments": {"<slot>": {"<attachment>": {"kind": "region", ...}}}}],
//    "animations": [{"name": "idle", "bones": {"<bone>": {"rotate": [{"time": 0, "angle": 5}], ...}},
//                    "slots": {...}, "deform": {...}, "drawOrder": [...]}],
//    "mixes": [{"from": "idle", "to": "wave", "duration": 0.2}], "defaultMix": 0.1}
// Distances are in the atlas's pixels and multiplied by `scale` when read. Every name is checked
// against the bones, slots, skins and atlas regions, with the JSON path of what does not resolve.
class SkeletonDataAsset : public SettingsAsset {
public:
    struct KeyBase {
        float time = 0;
        std::string curve = "linear";  // linear, stepped or bezier
        std::vector<float> bezier;     // cx1, cy1, cx2, cy2
    };
    struct RotateKey : KeyBase {
        float angle = 0;
    };
    struct TranslateKey : KeyBase {
        float x = 0, y = 0;
    };
    struct ScaleKey : KeyBase {
        float x = 1, y = 1;
    };
    struct ColorKey : KeyBase {
        Color color = Color::white();
    };
    struct AttachmentKey {
        float time = 0;
        std::optional<std::string> name;
    };
    struct DeformKey : KeyBase {
        int offset = 0;
        std::vector<float> vertices;
    };
    struct DrawOrderOffset {
        std::string slot;
        int offset = 0;
    };
    struct DrawOrderKey {
        float time = 0;
        std::optional<std::vector<DrawOrderOffset>> offsets;  // null: the setup order
    };
    struct BoneTimelines {
        std::vector<RotateKey> rotate;
        std::vector<TranslateKey> translate;
        std::vector<ScaleKey> scale;
    };
    struct SlotTimelines {
        std::vector<ColorKey> color;
        std::vector<AttachmentKey> attachment;
    };
    struct AnimationRecord {
        std::string name;
        std::map<std::string, BoneTimelines> bones;
        std::map<std::string, SlotTimelines> slots;
        // skin -> slot -> mesh attachment -> keys
        std::map<std::string, std::map<std::string, std::map<std::string, std::vector<DeformKey>>>> deform;
        std::vector<DrawOrderKey> drawOrder;
    };
    struct BoneRecord {
        std::string name, parent;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
    };
    struct SlotRecord {
        std::string name, bone, attachment;
        Color color = Color::white();
        std::string blend = "normal";
    };
    struct AttachmentRecord {
        std::string kind = "region";  // region, mesh or linkedmesh
        std::string path;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
        Color color = Color::white();
        std::vector<float> uvs, vertices;
        std::vector<int> triangles;
        int hull = 0;
        std::string parent, skin;  // linked meshes
    };
    struct SkinRecord {
        std::string name;
        std::map<std::string, std::map<std::string, AttachmentRecord>> attachments;
    };
    struct MixRecord {
        std::string from, to;
        float duration = 0;
    };

    std::shared_ptr<AtlasAsset> atlas;
    float scale = 1;
    std::vector<BoneRecord> bones;
    std::vector<SlotRecord> slots;
    std::vector<SkinRecord> skins;
    std::vector<AnimationRecord> animations;
    std::vector<MixRecord> mixes;
    float defaultMix = 0;

    // Built from the records when they were read; null when they do not make a skeleton.
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    void Validate(ReadContext& ctx);

private:
    std::shared_ptr<const SkeletonData> data_;
};

}  // namespace sk
