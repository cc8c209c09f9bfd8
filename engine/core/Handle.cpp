#include "engine/core/Handle.h"

namespace rt {

std::vector<HandleRegistry::Slot>& HandleRegistry::Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& HandleRegistry::FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}

HandleRegistry::Id HandleRegistry::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleRegistry::Release(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    FreeList().push_back(id.index);
}

}  // namespace rt
