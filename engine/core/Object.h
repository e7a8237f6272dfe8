#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace sk {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything a handle can point at: scene objects, components, resources.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Destroyed at the end of the frame (after `delaySeconds` of scaled time), callbacks first.
    static void Destroy(Object* object, float delaySeconds = 0.f);
    // Destroyed now, callbacks first. Not for use while the object's own callback runs.
    static void DestroyImmediate(Object* object);

    // True once Destroy was asked for (the object still answers until the end of the frame).
    bool isDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t id_;
};

// A weak reference: tests false once its object is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : life_(object ? object->life() : nullptr), ptr_(object) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); ptr_ = nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

    template <typename U>
    Handle<U> As() const { return Handle<U>(dynamic_cast<U*>(get())); }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

// The engine's object comparison: a destroyed or absent object counts as absent.
template <typename T>
bool IsAlive(const Handle<T>& h) { return static_cast<bool>(h); }

}  // namespace sk
