#pragma once

#include "engine/core/Handle.h"

#include <type_traits>

namespace rt {

// Base of everything a weak handle can point at (scene objects and
// components). It owns the object's handle slot for its whole life.
class Object {
public:
    Object() : id_(HandleRegistry::Acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleRegistry::Release(id_); }

    HandleRegistry::Id handleId() const { return id_; }

private:
    HandleRegistry::Id id_;
};

// A weak handle: empty once its target has been destroyed. Use it for every
// reference that can outlive what it points at.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handleId() : HandleRegistry::Id{}) {}
    // Up the class tree only: a handle to a base never turns silently into a
    // handle to a derived class (RefCast asks, and answers empty when it is not one).
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleRegistry::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { id_ = {}; }

private:
    HandleRegistry::Id id_{};
};

// The handle as one to a derived class, empty when its target is not one (or is gone).
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace rt
