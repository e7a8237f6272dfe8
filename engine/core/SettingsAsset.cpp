/*
 * Builds a typed asset from a JSON object whose "type" names a registered asset type. FromJson
 * checks the type, creates the instance and reads each remaining key into the field of that name,
 * collecting errors in the context. LoadResource wraps it for files: it resolves references, logs
 * the errors and then calls OnLoaded.
 */
#include "engine/core/SettingsAsset.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

std::shared_ptr<SettingsAsset> SettingsAsset::FromJson(const Json& file, const std::type_info* requested,
                                                       ReadContext& ctx) {
    if (!file.is_object() || !file.contains("type") || !file["type"].is_string()) {
        ctx.Error("a settings asset is {\"type\": \"TypeName\", ...fields}");
        return nullptr;
    }
    std::string typeName = file["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeKind::Asset || !type->newAsset) {
        ctx.Error("unknown settings-asset type \"" + typeName + "\"");
        return nullptr;
    }
    if (requested) {
        const TypeInfo* want = TypeRegistry::Find(std::type_index(*requested));
        // A requested type that is not registered gives no `want`, and the check is then skipped.
        if (want && !type->IsA(*want)) {
            ctx.Error("is a " + typeName + ", not a " + want->name);
            return nullptr;
        }
    }
    auto asset = std::dynamic_pointer_cast<SettingsAsset>(type->newAsset());
    if (!asset) return nullptr;
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() == "type") continue;
        auto [owner, field] = type->LocateField(it.key());
        ReadContext::PathScope scope(ctx, it.key());
        if (!field) {
            ctx.Error("unknown field \"" + it.key() + "\" of " + typeName);
            continue;
        }
        // The field may belong to a base type, so the asset pointer is first converted to the type
        // that owns it.
        field->read(owner->FromObject(asset.get()), it.value(), ctx);
    }
    // Walks from the actual type towards its bases and runs only the first afterRead found; a
    // base's hook is not run as well.
    for (const TypeInfo* t = type; t; t = t->base())
        if (t->afterRead) {
            t->afterRead(t->FromObject(asset.get()), ctx);
            break;
        }
    return asset;
}

std::shared_ptr<Resource> SettingsAsset::LoadResource(const std::string& path, const std::type_info& requested) {
    Json j;
    if (!SceneIO::ReadJsonResource(path, j)) return nullptr;
    ReadContext ctx("Resources/" + path + ".json");
    auto asset = FromJson(j, &requested, ctx);
    // Must come before the errors are logged, as it can add more, and before OnLoaded, which
    // expects filled references.
    ctx.ResolveRefs();
    for (auto& e : ctx.errors()) Log::Error(e);
    // Field errors do not reject the asset: it is still returned, with the bad fields reported.
    if (asset) {
        asset->SetPath(path);
        Guarded("OnLoaded", asset.get(), [&] { asset->OnLoaded(); });
    }
    return asset;
}

SK_REGISTER(SettingsAsset) { RegisterAsset<SettingsAsset, void>("SettingsAsset"); }

}  // namespace sk
