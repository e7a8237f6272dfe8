/*
 * Turns trees of objects into JSON and builds them back. Reading runs in stages: the raw text is
 * measured for nesting, then parsed, then a tree's object depth is checked, and only then does a
 * recursive pass create objects, so that recursion has a known bound. Faults in the content go to
 * the ReadContext with the path where they were found, and the build carries on with what is
 * usable. Ids met while building are recorded in that context, and references wait until the
 * caller resolves them. Writing walks the tree twice, first to number everything, then to output
 * it.
 */
#include "engine/core/SceneIO.h"

#include <fstream>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sk {
namespace {

// The keys present in the file drive the reading, so a field the file leaves out keeps the value
// it had. LocateField also answers the type that declares the field, and FromObject on that type
// gives the pointer the field reads into, which matters for inherited fields.
void ReadComponentFields(Component* c, const TypeInfo& type, const Json& j, ReadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "id" || key == "type" || key == "enabled") continue;
        auto [owner, field] = type.LocateField(key);
        ReadContext::PathScope scope(ctx, key);
        if (!field) {
            ctx.Error("unknown field \"" + key + "\" of " + type.name);
            continue;
        }
        field->read(owner->FromObject(c), it.value(), ctx);
    }
}

// The id is optional: an object without one is still built, but no reference in the file can name
// it. A value such as 1.5 or "1" is reported and leaves the object without an id.
void DefineIdIfAny(const Json& j, Object* object, ReadContext& ctx) {
    if (!j.contains("id")) return;
    if (!j["id"].is_number_integer()) {
        ctx.Error("id must be a whole number");
        return;
    }
    ctx.DefineId(j["id"].get<long long>(), object);
}

// Goes through the object, its components with the transform among them, then each child's
// subtree. A reference to a later sibling therefore already has an id to use when WriteTree comes
// to the field holding it.
void AssignIds(const SceneObject& o, WriteContext& ctx) {
    ctx.IdOf(&o);
    for (auto& c : o.components()) ctx.IdOf(c.get());
    for (Transform* child : o.transform()->children()) AssignIds(*child->sceneObject(), ctx);
}

Json WriteComponent(const Component& c, WriteContext& ctx) {
    const TypeInfo* type = TypeRegistry::OfObject(c);
    Json out = Json::object();
    out["id"] = ctx.IdOf(&c);
    out["type"] = type ? type->name : "?";
    if (!dynamic_cast<const Transform*>(&c)) out["enabled"] = c.enabled();
    if (!type) return out;
    for (auto [owner, field] : type->AllFields())
        out[field->name] = field->write(owner->FromObject(const_cast<Component*>(&c)), ctx);
    return out;
}

Json WriteTree(const SceneObject& o, WriteContext& ctx) {
    Json out = Json::object();
    out["id"] = ctx.IdOf(&o);
    out["name"] = o.name();
    out["active"] = o.activeSelf();
    out["tag"] = o.tag();
    out["layer"] = o.layer();
    out["transform"] = WriteComponent(*o.transform(), ctx);
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (c.get() == o.transform()) continue;
        if (!TypeRegistry::OfObject(*c)) {
            Log::Error("cannot copy a component of an unregistered type on \"" + o.name() + "\"");
            continue;
        }
        comps.push_back(WriteComponent(*c, ctx));
    }
    out["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : o.transform()->children()) children.push_back(WriteTree(*child->sceneObject(), ctx));
    out["children"] = std::move(children);
    return out;
}

// A long path keeps its first and last steps: the depth is in the message anyway.
std::string ShortPath(const std::vector<std::string>& parts) {
    // With 20 parts, parts 0 to 5 are added, then "/...", then i jumps to 14 and parts 14 to 19
    // follow. Paths of up to 18 parts are kept whole, so a shortened path has lost at least 7.
    constexpr std::size_t kEnds = 6;
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts.size() > 3 * kEnds && i == kEnds) {
            out += "/...";
            i = parts.size() - kEnds;
        }
        out += (out.empty() ? "" : "/") + parts[i];
    }
    return out;
}

const Json* ChildrenOf(const Json& object) {
    if (!object.is_object()) return nullptr;
    auto it = object.find("children");
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// The path under `root` (at depth `rootDepth`) of the first object deeper than the limit; walked
// without recursion, since it runs before anything else has looked at the file.
bool FindTooDeepObject(const Json& root, int rootDepth, std::vector<std::string>& path) {
    if (rootDepth > SceneIO::kMaxObjectDepth) return true;
    struct Step {
        const Json* children;
        std::size_t next;
    };
    // The stack holds one entry per open children array, so the child being looked at is at depth
    // rootDepth + stack.size(): with a root at depth 1 and one open array it is at depth 2.
    std::vector<Step> stack;
    if (const Json* c = ChildrenOf(root)) stack.push_back({c, 0});
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next >= top.children->size()) {
            stack.pop_back();
            continue;
        }
        const Json& child = (*top.children)[top.next++];
        if (rootDepth + static_cast<int>(stack.size()) > SceneIO::kMaxObjectDepth) {
            for (const Step& s : stack) {
                path.push_back("children");
                path.push_back(std::to_string(s.next - 1));
            }
            return true;
        }
        if (const Json* c = ChildrenOf(child)) stack.push_back({c, 0});
    }
    return false;
}

}  // namespace

// The depth counts the ancestors already in place, so a tree attached to a parent is held to the
// same limit as one loaded whole: under a parent that is itself a root, the new object starts at
// depth 2. The check comes before anything is created, so a null answer leaves the scene
// unchanged, and BuildTree can recurse without checking again.
SceneObject* SceneIO::BuildObject(const Json& j, Scene* scene, Transform* parent, ReadContext& ctx) {
    int depth = 1;
    for (Transform* t = parent; t; t = t->parent()) ++depth;
    std::vector<std::string> tooDeep;
    if (FindTooDeepObject(j, depth, tooDeep)) {
        ctx.Error("objects nest at most " + std::to_string(kMaxObjectDepth) + " deep; the one at " +
                  (tooDeep.empty() ? std::string("this place") : ShortPath(tooDeep)) +
                  " is deeper, so none of this object was built");
        return nullptr;
    }
    return BuildTree(j, scene, parent, ctx);
}

// Recursive, but only ever below BuildObject's depth check.
SceneObject* SceneIO::BuildTree(const Json& j, Scene* scene, Transform* parent, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object description");
        return nullptr;
    }
    static const char* kKeys[] = {"id", "name", "active", "tag", "layer", "transform", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) {
            ReadContext::PathScope scope(ctx, it.key());
            ctx.Error("unknown key \"" + it.key() + "\" of an object");
        }
    }
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Object";
    SceneObject* o = SceneObject::Create(name, scene);
    DefineIdIfAny(j, o, ctx);
    if (j.contains("active")) {
        // The flag is written directly rather than through SetActive, which would also refresh
        // activation in World while the object is half built; that refresh is left to the end of
        // this method.
        if (j["active"].is_boolean()) o->activeSelf_ = j["active"].get<bool>();
        else ctx.Error("\"active\" must be true or false");
        o->UpdateActiveInHierarchy();
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) o->tag_ = j["tag"].get<std::string>();
        else ctx.Error("\"tag\" must be text");
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        // A number must lie in 0 to 31, and text must be a name LayerMask knows; 32 or -1 is
        // reported and the object keeps the layer it was created with.
        if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) o->layer_ = l.get<int>();
        else if (l.is_string() && LayerMask::NameToLayer(l.get<std::string>()) >= 0)
            o->layer_ = LayerMask::NameToLayer(l.get<std::string>());
        else ctx.Error("unknown layer " + l.dump());
    }
    if (parent) o->transform_->SetParent(parent, false);

    if (j.contains("transform")) {
        ReadContext::PathScope scope(ctx, "transform");
        const Json& t = j["transform"];
        if (!t.is_object()) {
            ctx.Error("expected an object");
        } else {
            const TypeInfo* type = TypeRegistry::Find<Transform>();
            if (t.contains("type") && t["type"].is_string() && t["type"].get<std::string>() != "Transform") {
                const TypeInfo* wanted = TypeRegistry::Find(t["type"].get<std::string>());
                if (!wanted || !wanted->IsA(*type) || !wanted->newComponent) {
                    ctx.Error("unknown transform type \"" + t["type"].get<std::string>() + "\"");
                } else {
                    // Swap in the specialised transform before anything hangs below it.
                    auto replacement = wanted->newComponent();
                    auto* nt = static_cast<Transform*>(replacement.get());
                    Transform* old = o->transform_;
                    // The new transform takes over the old one's parent and its very slot in the
                    // parent's child list, so the sibling order holds. The pointers are moved
                    // across before components_[0] is overwritten, because that assignment
                    // destroys the old transform. Slot 0 has to stay the transform's, as the
                    // object's destructor counts on it.
                    nt->owner_ = o;
                    nt->parent_ = old->parent_;
                    if (old->parent_)
                        for (auto*& sib : old->parent_->children_)
                            if (sib == old) sib = nt;
                    o->transform_ = nt;
                    o->components_[0] = std::move(replacement);
                    type = wanted;
                }
            }
            DefineIdIfAny(t, o->transform_, ctx);
            ReadComponentFields(o->transform_, *type, t, ctx);
        }
    }

    if (j.contains("components")) {
        ReadContext::PathScope scope(ctx, "components");
        const Json& comps = j["components"];
        if (!comps.is_array()) ctx.Error("expected an array");
        for (std::size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
            ReadContext::PathScope item(ctx, std::to_string(i));
            const Json& cj = comps[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.Error("a component needs a \"type\"");
                continue;
            }
            std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || type->kind != TypeKind::Component || !type->newComponent) {
                ctx.Error("unknown component type \"" + typeName + "\"");
                continue;
            }
            if (type->IsA("Transform")) {
                ctx.Error("a transform goes under \"transform\", not among the components");
                continue;
            }
            auto component = type->newComponent();
            Component* c = component.get();
            c->owner_ = o;
            if (cj.contains("enabled")) {
                if (cj["enabled"].is_boolean()) c->enabled_ = cj["enabled"].get<bool>();
                else ctx.Error("\"enabled\" must be true or false");
            }
            // Owner and enabled flag are set before World is told of the component, but its fields
            // are read after that, which is why activation has to be held back until the build is
            // over.
            o->components_.push_back(std::move(component));
            World::ComponentAdded(c);
            DefineIdIfAny(cj, c, ctx);
            ReadComponentFields(c, *type, cj, ctx);
        }
    }

    if (j.contains("children")) {
        ReadContext::PathScope scope(ctx, "children");
        const Json& children = j["children"];
        if (!children.is_array()) ctx.Error("expected an array");
        for (std::size_t i = 0; children.is_array() && i < children.size(); ++i) {
            ReadContext::PathScope item(ctx, std::to_string(i));
            BuildTree(children[i], scene, o->transform_, ctx);
        }
    }
    World::RefreshActivation(o);
    return o;
}

std::vector<SceneObject*> SceneIO::BuildScene(const Json& file, Scene* scene, ReadContext& ctx) {
    std::vector<SceneObject*> roots;
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        ctx.Error("a scene file is {\"objects\": [...]}");
        return roots;
    }
    ReadContext::PathScope scope(ctx, "objects");
    const Json& objects = file["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadContext::PathScope item(ctx, std::to_string(i));
        if (SceneObject* o = BuildObject(objects[i], scene, nullptr, ctx)) roots.push_back(o);
    }
    return roots;
}

Json SceneIO::WriteObject(const SceneObject& root, WriteContext& ctx) {
    AssignIds(root, ctx);
    return WriteTree(root, ctx);
}

bool SceneIO::ReadJsonResource(const std::string& path, Json& out) {
    auto file = Resources::Locate(path, {".json"});
    if (file.empty()) return false;
    std::string error;
    out = ReadJsonFile(file.string(), error);
    // The error text decides, not the value, since a file holding just null parses without error
    // to the same value a failure returns.
    if (!error.empty()) {
        Log::Error(error);
        return false;
    }
    return true;
}

Json SceneIO::ReadJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // One level of objects costs two levels of JSON, the object and its children array, so the
    // limit of 2 * 1000 + 100 = 2100 admits the deepest permitted tree with some room for the
    // wrapper and the field values.
    if (std::string where = FindDeepNesting(text, kMaxJsonDepth); !where.empty()) {
        error = path + ": " + where;
        return nullptr;
    }
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        error = path + ": not valid JSON: " + e.what();
        return nullptr;
    }
}

std::string SceneIO::FindDeepNesting(std::string_view text, int maxDepth) {
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        bool expectKey = true;
    };
    // One frame per open bracket remembers the current key or index, so a place can be named
    // without a parsed value: for {"a":[1,[ and a limit of 2, the second [ meets two open frames,
    // key a and index 1, and the answer starts with a/1.
    std::vector<Frame> stack;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Strings are jumped over whole so that brackets and commas inside them do not count.
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (!stack.empty() && !stack.back().array && stack.back().expectKey) {
                stack.back().key = std::string(text.substr(i + 1, std::min(end, text.size()) - i - 1));
                // Until the next comma a string in this object is a value and must not replace the
                // key.
                stack.back().expectKey = false;
            }
            i = end;
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(stack.size()) >= maxDepth) {
                std::vector<std::string> parts;
                for (const Frame& f : stack) parts.push_back(f.array ? std::to_string(f.index) : f.key);
                return (parts.empty() ? std::string("the top") : ShortPath(parts)) +
                       ": arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
            }
            Frame frame;
            frame.array = c == '[';
            stack.push_back(std::move(frame));
        } else if (c == ']' || c == '}') {
            if (!stack.empty()) stack.pop_back();
        } else if (c == ',' && !stack.empty()) {
            ++stack.back().index;
            stack.back().expectKey = true;
        }
    }
    return {};
}

}  // namespace sk
