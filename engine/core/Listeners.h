#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

// Names one added listener so it can be removed again (std::function has no
// equality to remove by).
using ListenerId = std::uint32_t;

// The callbacks of one event (a click, a value change, a wallet's new
// balance). A listener removed while the event is being raised is skipped,
// and one that removes itself lives on until it returns; one added meanwhile
// first hears the next raise.
template <typename... Args>
class Listeners {
public:
    ListenerId AddListener(std::function<void(Args...)> callback) {
        const ListenerId id = nextId_++;
        const bool empty = !callback;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), empty}));
        return id;
    }

    void RemoveListener(ListenerId id) {
        for (auto& entry : entries_)
            if (entry->id == id) entry->removed = true;
        if (raising_ == 0) Compact();
    }

    void RemoveAllListeners() {
        for (auto& entry : entries_) entry->removed = true;
        if (raising_ == 0) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Entry& entry = *entries_[i]; !entry.removed) entry.callback(args...);
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> callback;
        // Marked rather than cleared: a listener may remove itself while it runs.
        bool removed = false;
    };

    void Compact() { std::erase_if(entries_, [](const auto& e) { return e->removed; }); }

    // Boxed, so a listener added during a raise cannot move the one running.
    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int raising_ = 0;
};

}  // namespace rt
