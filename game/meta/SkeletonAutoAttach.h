#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/meta/SkinConfig.h"

namespace sk {
class Attachment;
class AtlasAsset;
class SkeletonRenderer;
}  // namespace sk

// Dresses the skeleton on this object with a skin: the regions of the atlas "Skin/<key>_Atlas", each
// put on the slot named after the last "_"-part of its name; slots the previous skin dressed and this
// one does not get its blank region "clothes000". Follows the skin worn unless `forceSetSkin` is set,
// and dresses again whenever the skeleton is rebuilt.
//
// Slots are kept by name, never as the runtime's slot objects, which a rebuild replaces; and a dressed
// slot whose attachment an animation keys is dressed again after the animation set it.
class SkeletonAutoAttach : public sk::Behaviour {
public:
    bool autoUpdate = true;
    std::shared_ptr<SkinConfig> forceSetSkin;
    bool inheritProperties = true;
    // The slots dressed by the current skin, and (while dressing) by the previous one.
    std::vector<std::string> List_ColorSlots;
    std::vector<std::string> List_LastSlots;
    sk::Handle<sk::SkeletonRenderer> skeletonRenderer;
    std::shared_ptr<sk::AtlasAsset> currentAtlasAsset;

    void Start() override;
    void OnDestroy() override;

    void OnSkinChange();
    void UpdateRendererAttach(sk::SkeletonRenderer& renderer);
    void InitDefaultSkinData();
    void TestForce();

    // The slot a region dresses.
    static std::string SlotNameOf(const std::string& region);

    static inline const std::string kBlankRegion = "clothes000";
    static inline const std::string kDefaultSkin = "cloth01";

private:
    void Redress(sk::SkeletonRenderer& renderer);
    std::shared_ptr<sk::Attachment> Dressed(const sk::AtlasAsset& atlas, const std::shared_ptr<sk::Attachment>& current,
                                            const std::string& region, float scale) const;
    void Subscribe();

    sk::EventToken rebuilt_ = 0, posed_ = 0, skinChange_ = 0;
    bool followsSkin_ = false;
    // What each dressed slot shows: the region, and the attachment put there.
    std::map<std::string, std::pair<std::string, std::shared_ptr<sk::Attachment>>> dressed_;
    // Copies made for attachments an animation puts back, by the attachment they copy.
    std::map<std::pair<std::string, const sk::Attachment*>,
             std::pair<std::shared_ptr<sk::Attachment>, std::shared_ptr<sk::Attachment>>>
        copies_;
    // The atlas the attachments shown come from stays loaded while they show.
    std::shared_ptr<sk::AtlasAsset> shownAtlas_;
};
