#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

// An event with any number of listeners, called in the order they were added.
// A listener may add or remove listeners while it runs: removed ones are
// skipped at once, added ones hear from the next raise on.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::size_t;

    Id Add(Handler handler) {
        listeners_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }

    void Remove(Id id) {
        for (Listener& listener : listeners_)
            if (listener.id == id) listener.handler = nullptr;
        Compact();
    }

    void Clear() {
        for (Listener& listener : listeners_) listener.handler = nullptr;
        Compact();
    }

    bool HasListeners() const {
        for (const Listener& listener : listeners_)
            if (listener.handler) return true;
        return false;
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].handler) listeners_[i].handler(args...);
        --raising_;
        Compact();
    }

private:
    struct Listener {
        Id id;
        Handler handler;
    };

    // Removal only blanks an entry while a raise walks the list.
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Listener& listener) { return !listener.handler; });
    }

    // A deque keeps the running listener in place when another one is added.
    std::deque<Listener> listeners_;
    Id lastId_ = 0;
    int raising_ = 0;
};
