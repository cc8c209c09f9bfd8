/*
 * Hands out and takes back handle slots, reusing the most recently freed index first.
 */
#include "engine/core/Handle.h"

namespace rt {

HandleRegistry::Id HandleRegistry::Acquire(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleRegistry::Release(Id id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Ids already handed out, say {5, 1}, no longer match generation 2, so releasing one twice
    // does nothing.
    ++slot.generation;
    free_.push_back(id.index);
}

}  // namespace rt
