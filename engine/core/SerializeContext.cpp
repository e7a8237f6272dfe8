/*
 * Holds the state of one JSON read or write of linked objects. While reading, ids are defined as
 * objects appear and references are queued, so a reference may come before its target; ResolveRefs
 * fills them at the end and then runs the queued checks. While writing, an object counts as inside
 * only once IdOf has given it an id, so ids must be handed out before RefTo is asked about them.
 * Other targets go into side lists, and the number written is their position there, so the reader
 * needs those lists in the same order.
 */
#include "engine/core/SerializeContext.h"

#include "engine/core/Resource.h"

namespace sk {

void ReadContext::Error(const std::string& message) {
    if (mode_ == ReadMode::Tolerant) return;
    std::string where = file_;
    std::string p = path();
    if (!p.empty()) where += (where.empty() ? "" : ": ") + p;
    errors_.push_back(where.empty() ? message : where + ": " + message);
}

std::string ReadContext::path() const {
    std::string out;
    for (auto& part : path_) out += "/" + part;
    return out;
}

void ReadContext::DefineId(long long id, Object* object) {
    // The first object keeps the id, so references to it resolve to that one.
    if (ids_.count(id)) {
        Error("id " + std::to_string(id) + " used twice");
        return;
    }
    ids_[id] = object;
}

Object* ReadContext::Lookup(long long id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void ReadContext::RequestRef(long long id, std::function<bool(Object*)> assign, std::string expected) {
    // The path is saved as text now, because the scopes that built it have ended by the time
    // ResolveRefs reports a problem.
    pending_.push_back({id, std::move(assign), std::move(expected), path()});
}

void ReadContext::SetExternals(std::vector<std::shared_ptr<ObjectLife>> objects,
                               std::vector<std::shared_ptr<Resource>> resources) {
    externals_ = std::move(objects);
    externalResources_ = std::move(resources);
}

Object* ReadContext::External(std::size_t index) const {
    return index < externals_.size() && externals_[index] ? externals_[index]->object : nullptr;
}

std::shared_ptr<Resource> ReadContext::ExternalResource(std::size_t index) const {
    return index < externalResources_.size() ? externalResources_[index] : nullptr;
}

void ReadContext::ResolveRefs() {
    // The list is moved out first, so an assign that requests another reference cannot disturb
    // this loop; that request waits for the next ResolveRefs.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& ref : pending) {
        Object* target = Lookup(ref.id);
        std::string problem;
        if (!target) problem = "reference to unknown id " + std::to_string(ref.id);
        else if (!ref.assign(target)) problem = "id " + std::to_string(ref.id) + " is not a " + ref.expected;
        if (!problem.empty() && mode_ != ReadMode::Tolerant) {
            std::string where = file_;
            if (!ref.path.empty()) where += (where.empty() ? "" : ": ") + ref.path;
            errors_.push_back(where + ": " + problem);
        }
    }
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& c : checks) {
        // Puts back the path the check was asked at for Error to use, and the second swap restores
        // the current one.
        std::swap(path_, c.path);
        c.check();
        std::swap(path_, c.path);
    }
}

void ReadContext::AfterResolve(std::function<void()> check) { checks_.push_back({std::move(check), path_}); }

long long WriteContext::IdOf(const Object* object) {
    auto it = ids_.find(object);
    if (it != ids_.end()) return it->second;
    ids_[object] = next_;
    return next_++;
}

Json WriteContext::RefTo(const Object* object) {
    if (!object) return nullptr;
    // HasId must be asked first, since IdOf would give any object an id and make it look like part
    // of the tree.
    if (HasId(object)) return Json{{"ref", IdOf(object)}};
    if (!externalsAllowed_) return nullptr;
    externals_.push_back(object->life());
    return Json{{"ext", externals_.size() - 1}};
}

Json WriteContext::ResourceRef(const std::shared_ptr<Resource>& resource) {
    if (!resource) return nullptr;
    // A resource with a path is written as that plain string; only one without a path needs the
    // side list.
    if (!resource->path().empty()) return resource->path();
    if (!externalsAllowed_) return nullptr;
    externalResources_.push_back(resource);
    return Json{{"extres", externalResources_.size() - 1}};
}

}  // namespace sk
