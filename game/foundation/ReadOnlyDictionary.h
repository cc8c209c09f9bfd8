#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// Raised by every writing operation of a read-only view.
class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A read-only view of a dictionary that someone else owns and may still
// change: reads go to the wrapped dictionary, writes fail. The wrapped
// dictionary must outlive the view.
template <class K, class V, class Map = std::unordered_map<K, V>>
class ReadOnlyDictionary {
public:
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& wrapped) : dictionary(&wrapped) {}

    bool ContainsKey(const K& key) const { return dictionary->contains(key); }
    bool TryGetValue(const K& key, V& value) const {
        const auto it = dictionary->find(key);
        if (it == dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // Throws std::out_of_range for a missing key.
    const V& operator[](const K& key) const { return dictionary->at(key); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(dictionary->size());
        for (const auto& [key, value] : *dictionary) keys.push_back(key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(dictionary->size());
        for (const auto& [key, value] : *dictionary) values.push_back(value);
        return values;
    }
    std::size_t Count() const { return dictionary->size(); }
    bool Contains(const std::pair<K, V>& item) const {
        const auto it = dictionary->find(item.first);
        return it != dictionary->end() && it->second == item.second;
    }
    // Copies the entries into `array` from `index` on; throws std::out_of_range when they do not fit.
    void CopyTo(std::vector<std::pair<K, V>>& array, std::size_t index) const {
        if (index > array.size() || array.size() - index < dictionary->size())
            throw std::out_of_range("The destination array is too small");
        for (const auto& [key, value] : *dictionary) array[index++] = {key, value};
    }
    const_iterator begin() const { return dictionary->begin(); }
    const_iterator end() const { return dictionary->end(); }
    bool IsReadOnly() const { return true; }

    [[noreturn]] void Add(const K&, const V&) { ReadOnly(); }
    [[noreturn]] void Add(const std::pair<K, V>&) { ReadOnly(); }
    [[noreturn]] bool Remove(const K&) { ReadOnly(); }
    [[noreturn]] bool Remove(const std::pair<K, V>&) { ReadOnly(); }
    [[noreturn]] void Set(const K&, const V&) { ReadOnly(); }
    [[noreturn]] void Clear() { ReadOnly(); }

private:
    [[noreturn]] static void ReadOnly() { throw NotSupportedException("This dictionary is read-only"); }

    const Map* dictionary;
};
