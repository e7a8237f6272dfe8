/*
 * Loads a skin's atlas and puts its regions on the skeleton's slots, then keeps them there. Three
 * events drive it: a change of the worn skin loads a new atlas, a rebuild of the skeleton dresses
 * the new slots with the current one, and each pose corrects slots where an animation has put its
 * own attachment back. The two slot lists carry the names from one dressing to the next, so that
 * slots the new skin lacks can be blanked. The map of dressed slots tells the pose step what
 * belongs where.
 */
#include "game/meta/SkeletonAutoAttach.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAsset.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/meta/SkinManager.h"

namespace {
// Keeps the order of first insertion; the search is linear, which suits lists as short as a
// skeleton's slots.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}
std::shared_ptr<sk::AtlasAsset> LoadSkinAtlas(const std::string& key) {
    return sk::Resources::Load<sk::AtlasAsset>("Skin/" + key + "_Atlas");
}
}  // namespace

// For "skin_01_hat" the last "_" is at 7, so the slot is "hat". A name without "_", such as
// "clothes000", is its own slot name.
std::string SkeletonAutoAttach::SlotNameOf(const std::string& region) {
    const auto cut = region.rfind('_');
    return cut == std::string::npos ? region : region.substr(cut + 1);
}

void SkeletonAutoAttach::Start() {
    skeletonRenderer = GetComponent<sk::SkeletonRenderer>();
    if (sk::SkeletonRenderer* renderer = skeletonRenderer.get()) {
        // The callbacks hold a handle rather than `this`, and test it before use, since the
        // renderer may raise an event after this component is gone.
        sk::Handle<SkeletonAutoAttach> self(this);
        rebuilt_ = renderer->Rebuilt.Add([self](sk::SkeletonRenderer& r) {
            if (self) self->UpdateRendererAttach(r);
        });
        posed_ = renderer->Posed.Add([self](sk::SkeletonRenderer& r) {
            if (self) self->Redress(r);
        });
    }
    // Dresses once by hand, because the subscription made next tells only of later changes.
    OnSkinChange();
    Subscribe();
}

void SkeletonAutoAttach::Subscribe() {
    SkinManager* manager = SkinManager::Instance();
    // A forced skin does not depend on the worn one, so it takes no subscription.
    if (!autoUpdate || !manager || forceSetSkin) return;
    sk::Handle<SkeletonAutoAttach> self(this);
    skinChange_ = manager->OnUseSkinChange.Add([self] {
        if (self) self->OnSkinChange();
    });
    followsSkin_ = true;
}

void SkeletonAutoAttach::OnDestroy() {
    if (sk::SkeletonRenderer* renderer = skeletonRenderer.get()) {
        renderer->Rebuilt.Remove(rebuilt_);
        renderer->Posed.Remove(posed_);
    }
    // The token means something only if Subscribe got as far as adding the handler, which
    // followsSkin_ records.
    if (SkinManager* manager = SkinManager::Instance(); manager && followsSkin_) manager->OnUseSkinChange.Remove(skinChange_);
    followsSkin_ = false;
}

void SkeletonAutoAttach::OnSkinChange() {
    SkinManager* manager = SkinManager::Instance();
    if (!manager) return;
    const std::string key = forceSetSkin ? forceSetSkin->Key() : manager->UseSkin();
    // The atlas is loaded even while the renderer is not valid yet; the Rebuilt handler then
    // dresses with it.
    currentAtlasAsset = LoadSkinAtlas(key);
    if (sk::SkeletonRenderer* renderer = skeletonRenderer.get(); renderer && renderer->valid())
        UpdateRendererAttach(*renderer);
}

// Applies the forced skin again without needing a SkinManager; does nothing when no skin is
// forced.
void SkeletonAutoAttach::TestForce() {
    if (!forceSetSkin) return;
    currentAtlasAsset = LoadSkinAtlas(forceSetSkin->Key());
    if (sk::SkeletonRenderer* renderer = skeletonRenderer.get(); renderer && renderer->valid())
        UpdateRendererAttach(*renderer);
}

// Lists the slots the default skin would cover without dressing them. The first dressing then
// treats them as the previous skin's, and blanks those the new skin does not cover.
void SkeletonAutoAttach::InitDefaultSkinData() {
    if (!SkinManager::Instance()) return;
    sk::SkeletonRenderer* renderer = skeletonRenderer.get();
    auto atlas = LoadSkinAtlas(kDefaultSkin);
    if (!renderer || !renderer->valid() || !atlas) return;
    for (const sk::AtlasRegion& region : atlas->atlas().regions())
        if (renderer->skeleton()->FindSlot(SlotNameOf(region.name))) AddOnce(List_ColorSlots, SlotNameOf(region.name));
}

// Makes the attachment for one region, or gives null when the atlas lacks the region or its page
// index is out of range.
std::shared_ptr<sk::Attachment> SkeletonAutoAttach::Dressed(const sk::AtlasAsset& asset,
                                                            const std::shared_ptr<sk::Attachment>& current,
                                                            const std::string& regionName, float scale) const {
    const sk::Atlas& atlas = asset.atlas();
    const sk::AtlasRegion* region = atlas.FindRegion(regionName);
    if (!region || region->page < 0 || region->page >= static_cast<int>(atlas.pages().size())) return nullptr;
    const sk::AtlasPage& page = atlas.pages()[static_cast<std::size_t>(region->page)];
    // The blank region is put on a copy of the current attachment even when properties are not
    // inherited. An empty slot has nothing to copy, so it gets a new region attachment at the
    // skeleton's scale.
    if (current && (inheritProperties || regionName == kBlankRegion)) return current->CopyWithRegion(*region, page, region->name);
    return sk::RegionAttachment::FromRegion(*region, page, region->name, scale);
}

// Works by difference: if the last skin dressed "hat" and "coat" and this one has "hat" and
// "shoe", the first loop dresses "hat" and "shoe" and strikes "hat" from List_LastSlots. "coat" is
// left over, and the second loop blanks it.
void SkeletonAutoAttach::UpdateRendererAttach(sk::SkeletonRenderer& renderer) {
    if (List_ColorSlots.empty()) InitDefaultSkinData();
    if (!currentAtlasAsset || !renderer.valid()) return;
    for (const std::string& name : List_ColorSlots) AddOnce(List_LastSlots, name);
    List_ColorSlots.clear();
    dressed_.clear();
    // The cached copies show regions of the previous atlas and must not be put back under the new
    // skin.
    copies_.clear();
    shownAtlas_ = currentAtlasAsset;

    sk::Skeleton& skeleton = *renderer.skeleton();
    const float scale = renderer.skeletonData ? renderer.skeletonData->scale : 1.f;
    const sk::Atlas& atlas = currentAtlasAsset->atlas();
    for (const sk::AtlasRegion& region : atlas.regions()) {
        const std::string slotName = SlotNameOf(region.name);
        sk::Slot* slot = skeleton.FindSlot(slotName);
        if (!slot) {
            // The blank region is meant for the leftover slots, so having no slot of its own is
            // not an error.
            if (region.name != kBlankRegion) sk::Log::Error("No Slot: " + region.name + "===" + slotName);
            continue;
        }
        auto attachment = Dressed(*currentAtlasAsset, slot->attachment(), region.name, scale);
        slot->SetAttachment(attachment);
        dressed_[slotName] = {region.name, attachment};
        AddOnce(List_ColorSlots, slotName);
        List_LastSlots.erase(std::remove(List_LastSlots.begin(), List_LastSlots.end(), slotName), List_LastSlots.end());
    }
    const bool hasBlank = atlas.FindRegion(kBlankRegion) != nullptr;
    for (const std::string& slotName : List_LastSlots) {
        sk::Slot* slot = skeleton.FindSlot(slotName);
        if (!slot) continue;
        // Without a blank piece the slot shows nothing rather than the last skin's piece.
        auto attachment = hasBlank ? Dressed(*currentAtlasAsset, slot->attachment(), kBlankRegion, scale) : nullptr;
        if (!hasBlank) sk::Log::Error("skin atlas has no \"" + kBlankRegion + "\"; slot " + slotName + " is left empty");
        slot->SetAttachment(attachment);
        dressed_[slotName] = {kBlankRegion, attachment};
        // Blanked slots count as dressed too, so the next skin either covers them or blanks them
        // again.
        AddOnce(List_ColorSlots, slotName);
    }
    // Emptied so that the next dressing starts from List_ColorSlots alone.
    List_LastSlots.clear();
}

// Runs after each pose. Slots that still show the attachment put there are passed over, so work is
// done only where an animation has keyed another one.
void SkeletonAutoAttach::Redress(sk::SkeletonRenderer& renderer) {
    if (!renderer.valid() || !shownAtlas_ || dressed_.empty()) return;
    const float scale = renderer.skeletonData ? renderer.skeletonData->scale : 1.f;
    for (auto& [slotName, shown] : dressed_) {
        sk::Slot* slot = renderer.skeleton()->FindSlot(slotName);
        // An animation that empties the slot keeps it empty.
        if (!slot || !slot->attachment() || slot->attachment() == shown.second) continue;
        const std::shared_ptr<sk::Attachment> current = slot->attachment();
        // Keyed by slot and original attachment, so an animation switching between two attachments
        // gets one copy of each, reused on later poses.
        auto& copy = copies_[{slotName, current.get()}];
        // A new entry starts with a null original, which differs from `current`, so the copy is
        // made then. Holding the original keeps its address from being reused by another
        // attachment while it serves as a key.
        if (copy.first != current) copy = {current, Dressed(*shownAtlas_, current, shown.first, scale)};
        slot->SetAttachment(copy.second);
        // Recorded so that the next pose recognises this copy as already dressed.
        shown.second = copy.second;
    }
}

SK_REGISTER(SkeletonAutoAttach) {
    sk::RegisterComponent<SkeletonAutoAttach, sk::Behaviour>("SkeletonAutoAttach")
        .Field("autoUpdate", &SkeletonAutoAttach::autoUpdate)
        .Field("forceSetSkin", &SkeletonAutoAttach::forceSetSkin)
        .Field("inheritProperties", &SkeletonAutoAttach::inheritProperties);
}
