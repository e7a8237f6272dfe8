#pragma once
#include "engine/core/Object.h"
#include "engine/dialogue/BBVariable.h"

namespace sk {

struct TypeInfo;

// A blackboard variable that refers to a scene object, or to a component of one registered type.
// Authored like any reference ({"ref": id}); an object given for a component variable stands for its
// component of that type, a component given for a scene-object variable for its object.
class BBReference final : public BBVariable {
public:
    // `componentType` null: the variable holds a scene object.
    BBReference(std::string name, const TypeInfo* componentType);

    const TypeInfo* componentType() const { return componentType_; }
    Object* get() const { return value_.get(); }
    // False (and nothing stored) when `object` neither is nor carries what the variable holds.
    bool Set(Object* object);
    // What `object` stands for in this variable, or null.
    Object* Fit(Object* object) const;

    bool isReference() const override { return true; }
    void Read(const Json& value, ReadContext& ctx) override;
    Json Write(WriteContext& ctx) const override;

private:
    const TypeInfo* componentType_;
    Handle<Object> value_;
};

}  // namespace sk
