#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rt {

// A dictionary that remembers the order in which its keys were first added,
// for records whose logic walks "the dictionary's order" (first unfinished
// entry and the like). Saved as a JSON array of [key, value] pairs so that the
// order survives a round trip. Lookups are linear: these maps hold a few dozen
// enum keys at most, where a scan beats hashing and keeps one copy of the data.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Insert(key, value);
    }

    // The value under key, added at the end with a default value if missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return entries_.emplace_back(key, V{}).second;
    }

    V* Find(const K& key) {
        const auto it = Locate(entries_, key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        const auto it = Locate(entries_, key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Adds key at the end; an existing entry keeps its value and place (false).
    bool Insert(const K& key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // Removes key; the others keep their order.
    bool Erase(const K& key) {
        const auto it = Locate(entries_, key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    // Shared by the const and non-const lookups.
    template <class Entries>
    static auto Locate(Entries& entries, const K& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const value_type& e) { return e.first == key; });
    }

    std::vector<value_type> entries_;
};

}  // namespace rt
