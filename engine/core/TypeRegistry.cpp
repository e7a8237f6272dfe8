/*
 * Stores the description of each registered type and answers lookups by name or by C++ type. Add()
 * puts an entry in a deque and indexes it in two maps that point into that deque. The TypeInfo
 * methods then follow base() from the most derived type upwards to find fields and methods, so a
 * derived declaration hides a base one of the same name.
 */
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace sk {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    // The transparent comparator lets Find() search with a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& R() {
    // Built on first use, because SK_REGISTER blocks call in during static initialization, whose
    // order across source files is not fixed.
    static Registry r;
    return r;
}

}  // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& r = R();
    if (r.byName.count(info.name)) {
        // Two types under one name would make content ambiguous: a programming error.
        Log::Error("type registered twice: " + info.name);
        return *r.byName[info.name];
    }
    r.types.push_back(std::move(info));
    // info has been moved from, so the map keys are read from the stored entry.
    TypeInfo& stored = r.types.back();
    r.byName[stored.name] = &stored;
    r.byType[stored.cpp] = &stored;
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// An exact match on typeid, with no climb to a registered base: null when the object's own class
// is not registered.
const TypeInfo* TypeRegistry::OfObject(const Object& object) { return Find(std::type_index(typeid(object))); }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : R().types) out.push_back(&t);
    return out;
}

const TypeInfo* TypeInfo::base() const {
    // Resolved on demand, since a base may be registered after its derived type. The first answer
    // is kept, even null, so ask only once registration is done.
    if (!baseResolved_) {
        baseCache_ = baseCpp == std::type_index(typeid(void)) ? nullptr : TypeRegistry::Find(baseCpp);
        baseResolved_ = true;
    }
    return baseCache_;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

bool TypeInfo::IsA(std::string_view otherName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == otherName) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

std::pair<const TypeInfo*, const FieldInfo*> TypeInfo::LocateField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == fieldName) return {t, &f};
    return {nullptr, nullptr};
}

TypeInfo::CallResult TypeInfo::Call(Object* target, std::string_view method, const MessageArg& arg,
                                    std::string& error) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& m : t->methods)
            if (m.name == method) {
                // The call casts self back to the type that declares the method, so the pointer
                // has to come from t, not from this.
                void* self = t->FromObject(target);
                if (!self) return CallResult::NoSuchMethod;
                // The nearest method of that name decides: if its argument does not fit, a base
                // method of the same name is not tried.
                return m.call(self, arg, error) ? CallResult::Called : CallResult::BadArgument;
            }
    return CallResult::NoSuchMethod;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    // The chain was gathered most derived first, so it is walked backwards; a name declared at two
    // levels appears twice.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.emplace_back(*it, &f);
    return out;
}

}  // namespace sk
