#pragma once

#include <vector>

namespace rt {

// The components of one kind that are active and enabled right now, so the
// renderer walks only what it draws and parked pooled objects cost nothing.
// T keeps its slot in `int activeListIndex_ = -1;` and befriends this class.
template <typename T>
class ActiveList {
public:
    static void Add(T* item) {
        if (item->activeListIndex_ >= 0) return;
        item->activeListIndex_ = static_cast<int>(Items().size());
        Items().push_back(item);
    }
    static void Remove(T* item) {
        const int index = item->activeListIndex_;
        if (index < 0) return;
        T* last = Items().back();
        Items()[static_cast<std::size_t>(index)] = last;
        last->activeListIndex_ = index;
        Items().pop_back();
        item->activeListIndex_ = -1;
    }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace rt
