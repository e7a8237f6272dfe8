/*
 * Turns the records read from a skeleton asset into the SkeletonData that skeletons and animations
 * run on. The field registration at the end ties names to members and has Validate run after
 * reading. Validate builds the data in dependency order, so names resolve to indices against what
 * is already built: bones, slots, skins, linked meshes, animations, mixes. Problems are recorded
 * in the ReadContext under the path that the nested Scope objects build up, and the work goes on
 * to report as many as it can. The result is kept only if this pass added no error.
 */
#include "engine/skeleton/SkeletonDataAsset.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/skeleton/AtlasAsset.h"
#include "engine/skeleton/SkeletonData.h"

namespace sk {
namespace {

using Asset = SkeletonDataAsset;
using Scope = ReadContext::PathScope;

// Reads a key list's curves and times into `keys`, `width` values per key taken by `values`.
template <typename Key, typename Values>
bool BuildKeys(const std::vector<Key>& in, int width, SkeletonKeys& keys, ReadContext& ctx, Values values) {
    // Calls `values` once per key to append that key's floats to the list; it returns false for a
    // bad key. Even then a time, a curve and `width` floats are stored, so the three lists stay in
    // step. Validate does not need the returned flag, because each failure has also been recorded
    // in `ctx`.
    keys.width = width;
    float last = -1.f;
    bool ok = true;
    for (std::size_t i = 0; i < in.size(); ++i) {
        Scope at(ctx, std::to_string(i));
        const Key& k = in[i];
        // The first test is needed beside the second: `last` starts at -1, so -0.5 would pass as
        // an ascending time. Equal times are allowed and make the track jump at that moment.
        if (k.time < 0.f || k.time < last) {
            Scope field(ctx, "time");
            ctx.Error("key times start at 0 and never go back");
            ok = false;
        }
        last = k.time;
        SkeletonCurve curve;
        if (k.curve == "linear") {
            curve.kind = SkeletonCurve::Kind::Linear;
        } else if (k.curve == "stepped") {
            curve.kind = SkeletonCurve::Kind::Stepped;
        } else if (k.curve == "bezier") {
            curve.kind = SkeletonCurve::Kind::Bezier;
            // Keeping cx1 and cx2 in 0..1 makes x(s) monotonic, which the bisection in
            // SkeletonCurve::Evaluate relies on. cy1 and cy2 are free, so a curve may overshoot
            // its keys' values. The size is tested first, before the elements are read.
            if (k.bezier.size() != 4 || k.bezier[0] < 0.f || k.bezier[0] > 1.f || k.bezier[2] < 0.f || k.bezier[2] > 1.f) {
                Scope field(ctx, "bezier");
                ctx.Error("a Bezier curve is [cx1, cy1, cx2, cy2] with cx1 and cx2 in 0..1");
                ok = false;
            } else {
                curve.cx1 = k.bezier[0], curve.cy1 = k.bezier[1], curve.cx2 = k.bezier[2], curve.cy2 = k.bezier[3];
            }
        } else {
            Scope field(ctx, "curve");
            ctx.Error("expected \"linear\", \"stepped\" or \"bezier\", found \"" + k.curve + "\"");
            ok = false;
        }
        keys.times.push_back(k.time);
        keys.curves.push_back(curve);
        const std::size_t before = keys.values.size();
        if (!values(k, keys.values)) ok = false;
        // Pads a short or failed key with zeros and cuts a long one, since Sample finds key k at k
        // * width: with width 2, key 3 has to sit at floats 6 and 7.
        keys.values.resize(before + static_cast<std::size_t>(width), 0.f);
    }
    return ok;
}

// Builds a region or mesh attachment from its record, or records an error and returns null. A null
// `atlas` is accepted: Validate has already reported it, and the attachment is then built without
// a region so that its other fields still get checked.
std::shared_ptr<Attachment> BuildAttachment(const Asset::AttachmentRecord& r, const std::string& name, const Atlas* atlas,
                                            float scale, ReadContext& ctx) {
    // The attachment's own name serves as the region name when no path is given.
    const std::string path = r.path.empty() ? name : r.path;
    const AtlasRegion* region = atlas ? atlas->FindRegion(path) : nullptr;
    if (atlas && !region) {
        Scope field(ctx, "path");
        ctx.Error("the atlas has no region \"" + path + "\"");
        return nullptr;
    }
    const AtlasPage* page = region ? &atlas->pages()[static_cast<std::size_t>(region->page)] : nullptr;
    if (r.kind == "region") {
        auto a = std::make_shared<RegionAttachment>();
        a->name = name;
        a->path = path;
        a->color = r.color;
        // Distances take the import scale; angles and scale factors do not. At scale 0.01, a width
        // of 200 becomes 2 while a rotation of 90 stays 90.
        a->x = r.x * scale, a->y = r.y * scale, a->rotation = r.rotation;
        a->scaleX = r.scaleX, a->scaleY = r.scaleY;
        a->width = r.width * scale, a->height = r.height * scale;
        if (a->width <= 0.f || a->height <= 0.f) {
            ctx.Error("a region attachment needs a \"width\" and a \"height\" above 0");
            return nullptr;
        }
        // Both branches come after the placement and size are set, because the corner offsets are
        // computed from them.
        if (region) a->SetRegion(*region, *page);
        else a->UpdateOffsets();
        return a;
    }
    // Linked meshes do not get this far: Validate sets them aside before calling. The message
    // names them because they are a valid kind in the asset.
    if (r.kind != "mesh") {
        Scope field(ctx, "kind");
        ctx.Error("expected \"region\", \"mesh\" or \"linkedmesh\", found \"" + r.kind + "\"");
        return nullptr;
    }
    auto m = std::make_shared<MeshAttachment>();
    m->name = name;
    m->path = path;
    m->color = r.color;
    m->width = r.width * scale, m->height = r.height * scale;
    // Counted in floats like worldVerticesLength, two per vertex, so a hull of 4 becomes 8.
    m->hullLength = r.hull * 2;
    m->regionUVs = r.uvs;
    // The uvs decide how many vertices the mesh has; vertices and triangles are checked against
    // this count.
    const std::size_t vertexCount = r.uvs.size() / 2;
    if (r.uvs.size() % 2 != 0 || vertexCount < 3) {
        Scope field(ctx, "uvs");
        ctx.Error("a mesh has u, v pairs for at least three vertices");
        return nullptr;
    }
    m->worldVerticesLength = static_cast<int>(r.uvs.size());
    // The length alone tells the two layouts apart. Unweighted data has 2 floats per vertex, while
    // weighted data has at least 5 (a count and one bone's four values), so valid weighted data
    // can never match the uvs' length.
    if (r.vertices.size() == r.uvs.size()) {
        for (float v : r.vertices) m->vertices.push_back(v * scale);
        m->deformLength = static_cast<int>(r.vertices.size());
    } else {
        // Weighted: count, then (bone, x, y, weight) per bone, for every vertex.
        m->weighted = true;
        // `i` is the read position in the record and `entries` counts bone influences over all
        // vertices. A vertex on two bones takes 1 + 2 * 4 = 9 floats and adds 2 entries.
        std::size_t i = 0, entries = 0;
        for (std::size_t v = 0; v < vertexCount; ++v) {
            const int count = i < r.vertices.size() ? static_cast<int>(r.vertices[i]) : 0;
            // Checks that the whole group lies inside the list before it is read. A list that ends
            // early gives a count of 0 and fails here as well.
            if (count < 1 || i + 1 + static_cast<std::size_t>(count) * 4 > r.vertices.size()) {
                Scope field(ctx, "vertices");
                ctx.Error("expected x, y for each vertex, or for each a bone count and (bone, x, y, weight) per bone");
                return nullptr;
            }
            m->vertices.push_back(static_cast<float>(count));
            ++i;
            for (int k = 0; k < count; ++k, i += 4, ++entries) {
                // Of the four values only x and y are distances and get scaled; the bone index and
                // the weight are copied as they are.
                m->vertices.push_back(r.vertices[i]);
                m->vertices.push_back(r.vertices[i + 1] * scale);
                m->vertices.push_back(r.vertices[i + 2] * scale);
                m->vertices.push_back(r.vertices[i + 3]);
            }
        }
        // Every vertex has been read, so leftover values mean that the vertices and the uvs
        // disagree.
        if (i != r.vertices.size()) {
            Scope field(ctx, "vertices");
            ctx.Error("more vertex values than the uvs have vertices");
            return nullptr;
        }
        // A deform key moves the x, y pair of each influence, not of each vertex. Three vertices
        // on 2, 1 and 1 bones have 4 entries, so a key holds 8 floats.
        m->deformLength = static_cast<int>(entries * 2);
    }
    if (r.triangles.empty() || r.triangles.size() % 3 != 0) {
        Scope field(ctx, "triangles");
        ctx.Error("a mesh has three vertex indices per triangle");
        return nullptr;
    }
    for (int t : r.triangles) {
        // The range is checked before the cast, since a negative index would turn into a huge
        // unsigned one.
        if (t < 0 || static_cast<std::size_t>(t) >= vertexCount) {
            Scope field(ctx, "triangles");
            ctx.Error("vertex index " + std::to_string(t) + " out of range (the mesh has " + std::to_string(vertexCount) + ")");
            return nullptr;
        }
        m->triangles.push_back(static_cast<unsigned>(t));
    }
    if (region) m->SetRegion(*region, *page);
    return m;
}

}  // namespace

// Rebuilds data_ from the records. The old data is dropped first, so after a failed pass data_ is
// empty and never holds a result of earlier records.
void SkeletonDataAsset::Validate(ReadContext& ctx) {
    data_.reset();
    // The context may already hold errors from before this call; only those added from here on
    // decide whether the data is kept.
    const std::size_t errorsBefore = ctx.errors().size();
    auto data = std::make_shared<SkeletonData>();
    data->name = name();
    data->scale = scale;
    data->defaultMix = defaultMix;
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(scale > 0.f)) {
        Scope field(ctx, "scale");
        ctx.Error("the import scale is more than 0");
    }
    // With no atlas, this stays null and the region lookups below are skipped, so the one missing
    // atlas is not reported again for each attachment.
    const Atlas* atlasData = atlas ? &atlas->atlas() : nullptr;
    if (!atlas) {
        Scope field(ctx, "atlas");
        ctx.Error("a skeleton needs its atlas");
    }

    // Bones: each after its parent, the first the root.
    {
        Scope list(ctx, "bones");
        if (bones.empty()) ctx.Error("a skeleton has at least one bone");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            Scope at(ctx, std::to_string(i));
            const BoneRecord& r = bones[i];
            BoneData b;
            b.name = r.name;
            // FindBone sees only the bones added so far. The same search therefore finds
            // duplicates here and, below, makes sure a parent comes before its child, the order
            // Skeleton::UpdateWorldTransform needs for its single pass.
            if (r.name.empty() || data->FindBone(r.name) >= 0) {
                Scope field(ctx, "name");
                ctx.Error(r.name.empty() ? "a bone needs a name" : "a second bone named \"" + r.name + "\"");
            }
            if (!r.parent.empty()) {
                b.parent = data->FindBone(r.parent);
                if (b.parent < 0) {
                    Scope field(ctx, "parent");
                    ctx.Error("no bone \"" + r.parent + "\" before this one");
                }
            } else if (i > 0) {
                Scope field(ctx, "parent");
                ctx.Error("only the first bone is the root");
            }
            b.x = r.x * scale, b.y = r.y * scale, b.rotation = r.rotation;
            b.scaleX = r.scaleX, b.scaleY = r.scaleY, b.length = r.length * scale;
            data->bones.push_back(b);
        }
    }
    {
        Scope list(ctx, "slots");
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Scope at(ctx, std::to_string(i));
            const SlotRecord& r = slots[i];
            SlotData s;
            s.name = r.name;
            if (r.name.empty() || data->FindSlot(r.name) >= 0) {
                Scope field(ctx, "name");
                ctx.Error(r.name.empty() ? "a slot needs a name" : "a second slot named \"" + r.name + "\"");
            }
            s.bone = data->FindBone(r.bone);
            if (s.bone < 0) {
                Scope field(ctx, "bone");
                ctx.Error("no bone \"" + r.bone + "\"");
                // The slot is still added, with an index in range, so later slots keep their
                // positions and names that refer to this one do not cause further errors.
                s.bone = 0;
            }
            s.attachment = r.attachment;
            s.color = r.color;
            // "normal" needs no branch of its own because SlotData starts with BlendMode::Alpha.
            if (r.blend == "additive") s.blend = BlendMode::Additive;
            else if (r.blend != "normal") {
                Scope field(ctx, "blend");
                ctx.Error("expected \"normal\" or \"additive\", found \"" + r.blend + "\"");
            }
            data->slots.push_back(s);
        }
    }
    // Skins: meshes and regions first, then linked meshes, which may name a mesh of any skin.
    {
        Scope list(ctx, "skins");
        // Holds skin index, slot, attachment name, record and path. The record pointers lead into
        // this asset's `skins`, which does not change during the pass.
        std::vector<std::tuple<std::size_t, int, std::string, const AttachmentRecord*, std::string>> linked;
        for (std::size_t i = 0; i < skins.size(); ++i) {
            Scope at(ctx, std::to_string(i));
            SkeletonSkin skin;
            skin.name = skins[i].name;
            if (skin.name.empty() || data->FindSkin(skin.name)) {
                Scope field(ctx, "name");
                ctx.Error(skin.name.empty() ? "a skin needs a name" : "a second skin named \"" + skin.name + "\"");
            }
            Scope attachmentsScope(ctx, "attachments");
            for (const auto& [slotName, byName] : skins[i].attachments) {
                Scope slotScope(ctx, slotName);
                const int slot = data->FindSlot(slotName);
                if (slot < 0) {
                    ctx.Error("no slot \"" + slotName + "\"");
                    continue;
                }
                for (const auto& [attachmentName, record] : byName) {
                    Scope nameScope(ctx, attachmentName);
                    if (record.kind == "linkedmesh") {
                        // The path is saved as text because the scopes that form it will have
                        // closed when the linked meshes are resolved.
                        linked.emplace_back(i, slot, attachmentName, &record, ctx.path());
                        continue;
                    }
                    // A failed attachment is left out rather than stored as null, so a lookup that
                    // succeeds gives a usable object.
                    if (auto a = BuildAttachment(record, attachmentName, atlasData, scale, ctx))
                        skin.attachments[{slot, attachmentName}] = std::move(a);
                }
            }
            data->skins.push_back(std::move(skin));
        }
        // By now all skins are in the data and the vector no longer grows, so pointers to its
        // elements hold. Entries are resolved in the order they were collected and added to their
        // skin at once, so a later one may name an earlier linked mesh as its parent; LinkedTo
        // then goes to the root geometry.
        for (auto& [skinIndex, slot, attachmentName, record, where] : linked) {
            Scope slotScope(ctx, std::to_string(skinIndex));
            // Without a skin name the parent is sought in the linked mesh's own skin. In either
            // case it has to be under the same slot.
            const SkeletonSkin* parentSkin = record->skin.empty() ? &data->skins[skinIndex] : data->FindSkin(record->skin);
            std::shared_ptr<Attachment> parent = parentSkin ? parentSkin->Find(slot, record->parent) : nullptr;
            auto mesh = std::dynamic_pointer_cast<const MeshAttachment>(parent);
            // The cast gives null for a missing parent and for a region attachment alike, so both
            // end in this error.
            if (!mesh) {
                ctx.Error(where + ": no mesh \"" + record->parent + "\" in the slot's attachments of skin \"" +
                          (record->skin.empty() ? data->skins[skinIndex].name : record->skin) + "\"");
                continue;
            }
            auto m = MeshAttachment::LinkedTo(mesh, attachmentName);
            // Path and colour are the linked mesh's own; only the geometry comes from the parent.
            m->path = record->path.empty() ? attachmentName : record->path;
            m->color = record->color;
            const AtlasRegion* region = atlasData ? atlasData->FindRegion(m->path) : nullptr;
            if (atlasData && !region) {
                ctx.Error(where + ": the atlas has no region \"" + m->path + "\"");
                continue;
            }
            if (region) m->SetRegion(*region, atlasData->pages()[static_cast<std::size_t>(region->page)]);
            data->skins[skinIndex].attachments[{slot, attachmentName}] = m;
        }
        if (data->skins.empty()) ctx.Error("a skeleton has at least a default skin");
    }
    // Setup attachments are checked against the default skin alone, because a new skeleton has no
    // skin chosen and Skeleton::GetAttachment falls back to the first one. This has to follow the
    // linked meshes, since a slot may show one of them in its setup pose.
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        const SlotData& s = data->slots[i];
        if (s.attachment.empty() || data->skins.empty()) continue;
        if (!data->skins.front().Find(static_cast<int>(i), s.attachment)) {
            Scope list(ctx, "slots");
            Scope at(ctx, std::to_string(i));
            Scope field(ctx, "attachment");
            ctx.Error("the default skin has no attachment \"" + s.attachment + "\" for this slot");
        }
    }

    // Animations.
    {
        Scope list(ctx, "animations");
        for (std::size_t i = 0; i < animations.size(); ++i) {
            Scope at(ctx, std::to_string(i));
            const AnimationRecord& r = animations[i];
            SkeletonAnimation anim;
            anim.name = r.name;
            if (r.name.empty() || data->FindAnimation(r.name)) {
                Scope field(ctx, "name");
                ctx.Error(r.name.empty() ? "an animation needs a name" : "a second animation named \"" + r.name + "\"");
            }
            // An animation lasts until the latest key of all its timelines: with last keys at 1.2
            // and 2.0 the duration is 2.0. Taking back() as the largest time relies on the
            // ascending order checked for each list.
            auto lastTime = [&](const std::vector<float>& times) {
                if (!times.empty()) anim.duration = std::max(anim.duration, times.back());
            };
            {
                Scope bonesScope(ctx, "bones");
                for (const auto& [boneName, t] : r.bones) {
                    Scope boneScope(ctx, boneName);
                    const int bone = data->FindBone(boneName);
                    if (bone < 0) {
                        ctx.Error("no bone \"" + boneName + "\"");
                        continue;
                    }
                    // An empty key list gets no timeline. Sample writes nothing when there are no
                    // keys, so Apply would use its initial zeros, and for a scale track that would
                    // shrink the bone to nothing.
                    if (!t.rotate.empty()) {
                        Scope s(ctx, "rotate");
                        SkeletonAnimation::BoneTimeline tl{bone, SkeletonAnimation::BoneProperty::Rotate, {}};
                        BuildKeys(t.rotate, 1, tl.keys, ctx, [](const RotateKey& k, std::vector<float>& v) {
                            v.push_back(k.angle);
                            return true;
                        });
                        lastTime(tl.keys.times);
                        anim.bones.push_back(std::move(tl));
                    }
                    if (!t.translate.empty()) {
                        Scope s(ctx, "translate");
                        SkeletonAnimation::BoneTimeline tl{bone, SkeletonAnimation::BoneProperty::Translate, {}};
                        // A local copy, so that the lambda can capture the number by value; a
                        // member cannot be captured by name. Translations are distances and take
                        // the import scale, unlike the angles above and the factors below.
                        const float sc = scale;
                        BuildKeys(t.translate, 2, tl.keys, ctx, [sc](const TranslateKey& k, std::vector<float>& v) {
                            v.push_back(k.x * sc);
                            v.push_back(k.y * sc);
                            return true;
                        });
                        lastTime(tl.keys.times);
                        anim.bones.push_back(std::move(tl));
                    }
                    if (!t.scale.empty()) {
                        Scope s(ctx, "scale");
                        SkeletonAnimation::BoneTimeline tl{bone, SkeletonAnimation::BoneProperty::Scale, {}};
                        BuildKeys(t.scale, 2, tl.keys, ctx, [](const ScaleKey& k, std::vector<float>& v) {
                            v.push_back(k.x);
                            v.push_back(k.y);
                            return true;
                        });
                        lastTime(tl.keys.times);
                        anim.bones.push_back(std::move(tl));
                    }
                }
            }
            {
                Scope slotsScope(ctx, "slots");
                for (const auto& [slotName, t] : r.slots) {
                    Scope slotScope(ctx, slotName);
                    const int slot = data->FindSlot(slotName);
                    if (slot < 0) {
                        ctx.Error("no slot \"" + slotName + "\"");
                        continue;
                    }
                    if (!t.color.empty()) {
                        Scope s(ctx, "color");
                        SkeletonAnimation::ColorTimeline tl{slot, {}};
                        // Colour keys hold complete colours rather than changes to the slot's
                        // setup colour; Apply moves the slot straight toward them.
                        BuildKeys(t.color, 4, tl.keys, ctx, [](const ColorKey& k, std::vector<float>& v) {
                            v.insert(v.end(), {k.color.r, k.color.g, k.color.b, k.color.a});
                            return true;
                        });
                        lastTime(tl.keys.times);
                        anim.colors.push_back(std::move(tl));
                    }
                    if (!t.attachment.empty()) {
                        Scope s(ctx, "attachment");
                        SkeletonAnimation::AttachmentTimeline tl;
                        tl.slot = slot;
                        // Attachment keys have no curve to ease along, so they are checked and
                        // copied here without BuildKeys. Each holds until the next.
                        float last = -1.f;
                        for (std::size_t k = 0; k < t.attachment.size(); ++k) {
                            Scope keyScope(ctx, std::to_string(k));
                            const AttachmentKey& key = t.attachment[k];
                            if (key.time < 0.f || key.time < last) ctx.Error("key times start at 0 and never go back");
                            last = key.time;
                            // A key without a name hides the slot and counts as known. That also
                            // short-circuits the loop below, so the empty optional is never
                            // dereferenced.
                            bool known = !key.name;
                            // A match in any skin is enough, because the skin is chosen at run
                            // time. If neither the chosen skin nor the default has the name,
                            // GetAttachment returns null and Apply leaves the slot showing
                            // nothing.
                            for (const SkeletonSkin& skin : data->skins) known = known || skin.Find(slot, *key.name);
                            if (!known) ctx.Error("no skin has an attachment \"" + *key.name + "\" for this slot");
                            tl.times.push_back(key.time);
                            tl.names.push_back(key.name);
                        }
                        lastTime(tl.times);
                        anim.attachments.push_back(std::move(tl));
                    }
                }
            }
            {
                Scope deformScope(ctx, "deform");
                for (const auto& [skinName, bySlot] : r.deform) {
                    Scope skinScope(ctx, skinName);
                    const SkeletonSkin* skin = data->FindSkin(skinName);
                    if (!skin) {
                        ctx.Error("no skin \"" + skinName + "\"");
                        continue;
                    }
                    for (const auto& [slotName, byAttachment] : bySlot) {
                        Scope slotScope(ctx, slotName);
                        const int slot = data->FindSlot(slotName);
                        for (const auto& [attachmentName, keys] : byAttachment) {
                            Scope attachmentScope(ctx, attachmentName);
                            // An unknown slot gives a null mesh, so it is reported by the test
                            // below together with a missing attachment or one that is not a mesh.
                            auto mesh = slot < 0 ? nullptr : std::dynamic_pointer_cast<const MeshAttachment>(skin->Find(slot, attachmentName));
                            // Deform keys belong to the mesh that owns the geometry. Apply
                            // compares a shown mesh's geometry() with this attachment, so linked
                            // meshes follow the parent's keys and cannot have any themselves.
                            if (!mesh || mesh->parentMesh) {
                                ctx.Error("no mesh \"" + attachmentName + "\" (with geometry of its own) in slot \"" + slotName + "\"");
                                continue;
                            }
                            SkeletonAnimation::DeformTimeline tl{slot, mesh, {}};
                            const int length = mesh->deformLength;
                            BuildKeys(keys, length, tl.keys, ctx, [length, this, &ctx](const DeformKey& k, std::vector<float>& v) {
                                // `offset` counts floats, not vertices. The test runs before
                                // anything is appended, so a rejected key adds no values and
                                // BuildKeys fills its place with zeros.
                                if (k.offset < 0 || k.offset + static_cast<int>(k.vertices.size()) > length) {
                                    ctx.Error("the offsets run past the mesh's " + std::to_string(length / 2) + " vertices");
                                    return false;
                                }
                                const std::size_t start = v.size();
                                // A key may store just the stretch that moves, and the rest stays
                                // 0. For a length of 8, offset 2 with four values gives 0, 0, v0,
                                // v1, v2, v3, 0, 0. The values are distances, hence the import
                                // scale.
                                v.resize(start + static_cast<std::size_t>(length), 0.f);
                                for (std::size_t j = 0; j < k.vertices.size(); ++j)
                                    v[start + static_cast<std::size_t>(k.offset) + j] = k.vertices[j] * scale;
                                return true;
                            });
                            lastTime(tl.keys.times);
                            anim.deforms.push_back(std::move(tl));
                        }
                    }
                }
            }
            {
                Scope orderScope(ctx, "drawOrder");
                float last = -1.f;
                const int slotCount = static_cast<int>(data->slots.size());
                for (std::size_t k = 0; k < r.drawOrder.size(); ++k) {
                    Scope keyScope(ctx, std::to_string(k));
                    const DrawOrderKey& key = r.drawOrder[k];
                    if (key.time < 0.f || key.time < last) ctx.Error("key times start at 0 and never go back");
                    last = key.time;
                    // Stays empty when the key has no offsets; Apply reads an empty order as the
                    // setup order.
                    std::vector<int> order;
                    if (key.offsets) {
                        // Named slots move by their offsets; the others keep their setup order in the gaps.
                        order.assign(static_cast<std::size_t>(slotCount), -1);
                        // `order` goes from place to slot, with -1 for a free place, while `moved`
                        // goes from slot to whether it has been placed. With four slots and slot 3
                        // moved by -2, order becomes -1, 3, -1, -1.
                        std::vector<bool> moved(static_cast<std::size_t>(slotCount), false);
                        bool ok = true;
                        for (const DrawOrderOffset& o : *key.offsets) {
                            const int slot = data->FindSlot(o.slot);
                            const int to = slot + o.offset;
                            // The range tests come first, so the two lists are indexed only with
                            // valid numbers. The last two tests reject a place that is already
                            // taken and a slot listed twice; either would leave some slot out of
                            // the order.
                            if (slot < 0 || to < 0 || to >= slotCount || order[static_cast<std::size_t>(to)] != -1 ||
                                moved[static_cast<std::size_t>(slot)]) {
                                ctx.Error("slot \"" + o.slot + "\" cannot move by " + std::to_string(o.offset));
                                ok = false;
                                break;
                            }
                            order[static_cast<std::size_t>(to)] = slot;
                            moved[static_cast<std::size_t>(slot)] = true;
                        }
                        // An incomplete order still holds -1 entries, which are not slot indices,
                        // so the key is not stored.
                        if (!ok) continue;
                        // Fills the gaps with the unmoved slots in ascending order: -1, 3, -1, -1
                        // becomes 0, 3, 1, 2. There are as many gaps as unmoved slots, so `next`
                        // finds one for each gap and does not run past the end.
                        int next = 0;
                        for (int& place : order) {
                            if (place != -1) continue;
                            while (moved[static_cast<std::size_t>(next)]) ++next;
                            place = next++;
                        }
                    }
                    anim.drawOrder.times.push_back(key.time);
                    anim.drawOrder.orders.push_back(std::move(order));
                }
                lastTime(anim.drawOrder.times);
            }
            data->animations.push_back(std::move(anim));
        }
    }
    {
        Scope list(ctx, "mixes");
        for (std::size_t i = 0; i < mixes.size(); ++i) {
            Scope at(ctx, std::to_string(i));
            const MixRecord& m = mixes[i];
            // Both names have to exist already, which is why mixes come after the animations. If
            // two records name the same pair, the later one sets the time.
            if (!data->FindAnimation(m.from) || !data->FindAnimation(m.to) || m.duration < 0.f)
                ctx.Error("a mix names two animations and lasts 0 seconds or more");
            data->mixes[{m.from, m.to}] = m.duration;
        }
    }
    // Hands over the finished data only if the whole pass went through without a new error, so
    // code that gets data_ can rely on the checks above, such as parent order and index ranges.
    if (ctx.errors().size() == errorsBefore) data_ = std::move(data);
}

// Ties the asset's field names to the record members. Keys that ease into the next one build on
// KeyBase for their time, curve and Bezier values; attachment and draw order keys register a time
// of their own and no curve, since they switch at once. A member without a Field line here is not
// tied to any name, so a new one needs its line as well.
SK_REGISTER(SkeletonDataAsset) {
    RegisterRecord<Asset::KeyBase>("SkeletonKey")
        .Field("time", &Asset::KeyBase::time)
        .Field("curve", &Asset::KeyBase::curve)
        .Field("bezier", &Asset::KeyBase::bezier);
    RegisterRecord<Asset::RotateKey, Asset::KeyBase>("SkeletonRotateKey").Field("angle", &Asset::RotateKey::angle);
    RegisterRecord<Asset::TranslateKey, Asset::KeyBase>("SkeletonTranslateKey")
        .Field("x", &Asset::TranslateKey::x)
        .Field("y", &Asset::TranslateKey::y);
    RegisterRecord<Asset::ScaleKey, Asset::KeyBase>("SkeletonScaleKey").Field("x", &Asset::ScaleKey::x).Field("y", &Asset::ScaleKey::y);
    RegisterRecord<Asset::ColorKey, Asset::KeyBase>("SkeletonColorKey").Field("color", &Asset::ColorKey::color);
    RegisterRecord<Asset::AttachmentKey>("SkeletonAttachmentKey")
        .Field("time", &Asset::AttachmentKey::time)
        .Field("name", &Asset::AttachmentKey::name);
    RegisterRecord<Asset::DeformKey, Asset::KeyBase>("SkeletonDeformKey")
        .Field("offset", &Asset::DeformKey::offset)
        .Field("vertices", &Asset::DeformKey::vertices);
    RegisterRecord<Asset::DrawOrderOffset>("SkeletonDrawOrderOffset")
        .Field("slot", &Asset::DrawOrderOffset::slot)
        .Field("offset", &Asset::DrawOrderOffset::offset);
    RegisterRecord<Asset::DrawOrderKey>("SkeletonDrawOrderKey")
        .Field("time", &Asset::DrawOrderKey::time)
        .Field("offsets", &Asset::DrawOrderKey::offsets);
    RegisterRecord<Asset::BoneTimelines>("SkeletonBoneTimelines")
        .Field("rotate", &Asset::BoneTimelines::rotate)
        .Field("translate", &Asset::BoneTimelines::translate)
        .Field("scale", &Asset::BoneTimelines::scale);
    RegisterRecord<Asset::SlotTimelines>("SkeletonSlotTimelines")
        .Field("color", &Asset::SlotTimelines::color)
        .Field("attachment", &Asset::SlotTimelines::attachment);
    RegisterRecord<Asset::AnimationRecord>("SkeletonAnimation")
        .Field("name", &Asset::AnimationRecord::name)
        .Field("bones", &Asset::AnimationRecord::bones)
        .Field("slots", &Asset::AnimationRecord::slots)
        .Field("deform", &Asset::AnimationRecord::deform)
        .Field("drawOrder", &Asset::AnimationRecord::drawOrder);
    RegisterRecord<Asset::BoneRecord>("SkeletonBone")
        .Field("name", &Asset::BoneRecord::name)
        .Field("parent", &Asset::BoneRecord::parent)
        .Field("x", &Asset::BoneRecord::x)
        .Field("y", &Asset::BoneRecord::y)
        .Field("rotation", &Asset::BoneRecord::rotation)
        .Field("scaleX", &Asset::BoneRecord::scaleX)
        .Field("scaleY", &Asset::BoneRecord::scaleY)
        .Field("length", &Asset::BoneRecord::length);
    RegisterRecord<Asset::SlotRecord>("SkeletonSlot")
        .Field("name", &Asset::SlotRecord::name)
        .Field("bone", &Asset::SlotRecord::bone)
        .Field("attachment", &Asset::SlotRecord::attachment)
        .Field("color", &Asset::SlotRecord::color)
        .Field("blend", &Asset::SlotRecord::blend);
    RegisterRecord<Asset::AttachmentRecord>("SkeletonAttachment")
        .Field("kind", &Asset::AttachmentRecord::kind)
        .Field("path", &Asset::AttachmentRecord::path)
        .Field("x", &Asset::AttachmentRecord::x)
        .Field("y", &Asset::AttachmentRecord::y)
        .Field("rotation", &Asset::AttachmentRecord::rotation)
        .Field("scaleX", &Asset::AttachmentRecord::scaleX)
        .Field("scaleY", &Asset::AttachmentRecord::scaleY)
        .Field("width", &Asset::AttachmentRecord::width)
        .Field("height", &Asset::AttachmentRecord::height)
        .Field("color", &Asset::AttachmentRecord::color)
        .Field("uvs", &Asset::AttachmentRecord::uvs)
        .Field("vertices", &Asset::AttachmentRecord::vertices)
        .Field("triangles", &Asset::AttachmentRecord::triangles)
        .Field("hull", &Asset::AttachmentRecord::hull)
        .Field("parent", &Asset::AttachmentRecord::parent)
        .Field("skin", &Asset::AttachmentRecord::skin);
    RegisterRecord<Asset::SkinRecord>("SkeletonSkin")
        .Field("name", &Asset::SkinRecord::name)
        .Field("attachments", &Asset::SkinRecord::attachments);
    RegisterRecord<Asset::MixRecord>("SkeletonMix")
        .Field("from", &Asset::MixRecord::from)
        .Field("to", &Asset::MixRecord::to)
        .Field("duration", &Asset::MixRecord::duration);
    // Validate is attached as the step after reading because it needs all the fields together:
    // slots refer to bones, animations to skins, and so on.
    RegisterAsset<SkeletonDataAsset, SettingsAsset>("SkeletonDataAsset")
        .Field("atlas", &SkeletonDataAsset::atlas)
        .Field("scale", &SkeletonDataAsset::scale)
        .Field("bones", &SkeletonDataAsset::bones)
        .Field("slots", &SkeletonDataAsset::slots)
        .Field("skins", &SkeletonDataAsset::skins)
        .Field("animations", &SkeletonDataAsset::animations)
        .Field("mixes", &SkeletonDataAsset::mixes)
        .Field("defaultMix", &SkeletonDataAsset::defaultMix)
        .AfterRead(&SkeletonDataAsset::Validate);
}

}  // namespace sk
