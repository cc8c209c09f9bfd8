#pragma once

#include <cstdint>
#include <vector>

namespace rt {

class Object;

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
}  // namespace detail

// Generational slots behind every weak handle: a slot keeps the object's
// pointer and a generation that changes when the object goes away, so a
// stale handle reads as empty instead of dangling. Index 0 is never used,
// which makes a zero handle "none".
class HandleRegistry {
public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };

    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    using Slot = detail::HandleSlot;
    // Resolving is on every hot path; a plain static keeps it to two loads.
    static inline std::vector<Slot> slots_ = std::vector<Slot>(1);
    static inline std::vector<std::uint32_t> free_;
};

}  // namespace rt
