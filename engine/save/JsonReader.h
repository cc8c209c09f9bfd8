#pragma once

#include "engine/save/DateTime.h"
#include "engine/save/JsonTraits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

class JsonReader;

// A record is a plain struct that reads its fields through a JsonReader.
template <class T>
concept ReadableRecord = requires(T& record, const JsonReader& reader) { record.FromJson(reader); };

// Reads a stored record field by field, the mirror of JsonWriter:
//   void FromJson(const rt::JsonReader& r) { r.Field("currentLevelId", currentLevelId); ... }
// A field that is missing or has the wrong shape leaves the value as it was
// (the record's default) and writes one log line naming the save key and the
// field, so an older or damaged record still loads everything it can. A bad
// element costs only itself: in a list its place keeps the element type's
// default (positions can mean something, as in the wallet's amounts), from a
// dictionary the entry is left out; a nested record keeps going field by field.
class JsonReader {
public:
    // `key` is the record's save key, named in the log lines. The reader keeps
    // a reference to `record`, which must outlive it.
    JsonReader(const nlohmann::json& record, std::string_view key) : JsonReader(record, key, "") {}

    template <class T>
    void Field(const char* name, T& value) const {
        const std::string field = path_ + name;
        const auto found = record_.find(name);  // end() as well when the record is not an object
        if (found == record_.end()) {
            LogMissing(field);
            return;
        }
        T read = value;  // a nested record starts from its defaults
        if (Read(*found, read, field)) value = std::move(read);
    }

    // An integer field that must lie in [min, max] (a level id, a mode): a
    // value outside is brought to the nearer end, with a log line.
    template <class T>
        requires std::is_integral_v<T>
    void Field(const char* name, T& value, T min, T max) const {
        Field(name, value);
        const T kept = std::clamp(value, min, max);
        if (kept == value) return;
        LogOutOfRange(key_, path_ + name, value, kept);
        value = kept;
    }

    // A field that records written before it was added lack: missing, it
    // keeps its default without a word; present, it is read as Field reads it.
    template <class T>
        requires std::is_integral_v<T>
    void FieldAddedLater(const char* name, T& value, T min, T max) const {
        if (record_.find(name) != record_.end()) Field(name, value, min, max);
    }

    // A list that must hold at most `maxSize` entries (one a player's play
    // adds to, or a table's rows): the entries past it are left out, with a
    // log line, so a hand-grown list cannot make every later start slow.
    template <class T>
    void Field(const char* name, std::vector<T>& list, std::size_t maxSize) const {
        Field(name, list);
        if (list.size() <= maxSize) return;
        LogTooLong(path_ + name, list.size(), maxSize);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(maxSize), list.end());
    }

    // The log line of a stored value out of its range, replaced by `kept`; for
    // ranges known only outside the record (the days of a calendar).
    static void LogOutOfRange(std::string_view key, const std::string& field, long long found, long long kept);

    const std::string& key() const { return key_; }

    // One bare value stored under `key` (a flag, a date); false, with a log
    // line and `value` untouched, if it has the wrong shape.
    template <class T>
    static bool ReadValue(const nlohmann::json& stored, std::string_view key, T& value) {
        T read = value;
        if (!JsonReader(stored, key).Read(stored, read, "")) return false;
        value = std::move(read);
        return true;
    }

private:
    JsonReader(const nlohmann::json& record, std::string_view key, std::string path)
        : record_(record), key_(key), path_(std::move(path)) {}

    // Reads `json` into `out`; on a shape mismatch logs it under `field` and
    // returns false, with `out` possibly half-written (callers read into a copy).
    template <class T>
    bool Read(const nlohmann::json& json, T& out, const std::string& field) const {
        if constexpr (ReadableRecord<T>) {
            if (!json.is_object()) return WrongType(field, "an object", json);
            out.FromJson(JsonReader(json, key_, field.empty() ? field : field + "."));
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return WrongType(field, "true or false", json);
            out = json.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!Read(json, raw, field)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(json, out, field);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ReadFloat(json, out, field);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return WrongType(field, "a string", json);
            out = json.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            const auto date = json.is_string() ? DateTime::FromIso(json.get_ref<const std::string&>()) : std::nullopt;
            if (!date) return WrongType(field, "a date \"YYYY-MM-DDTHH:MM:SS\"", json);
            out = *date;
            return true;
        } else if constexpr (detail::kIsVector<T>) {
            if (!json.is_array()) return WrongType(field, "an array", json);
            out.clear();
            for (std::size_t i = 0; i < json.size(); ++i) {
                typename T::value_type item{};
                if (!Read(json[i], item, Element(field, i))) item = {};
                out.push_back(std::move(item));
            }
            return true;
        } else if constexpr (detail::kIsOrderedMap<T>) {
            return ReadMap(json, out, field);
        } else {
            static_assert(detail::kUnsupported<T>, "no JSON form for this type");
        }
    }

    template <class T>
    bool ReadInteger(const nlohmann::json& json, T& out, const std::string& field) const {
        if (!json.is_number_integer()) return WrongType(field, "an integer", json);
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                    : std::in_range<T>(json.get<std::int64_t>());
        if (!fits) {
            using Limits = std::numeric_limits<T>;
            return WrongType(field,
                             "an integer from " + std::to_string(+Limits::min()) + " to " + std::to_string(+Limits::max()),
                             json);
        }
        out = static_cast<T>(json.is_number_unsigned() ? json.get<std::uint64_t>() : json.get<std::int64_t>());
        return true;
    }

    // Text such as 1e39 parses as a double beyond a float, or as infinity;
    // either would become infinity in the record and null when it is saved.
    template <class T>
    bool ReadFloat(const nlohmann::json& json, T& out, const std::string& field) const {
        const double number = json.is_number() ? json.get<double>() : 0.0;
        constexpr double kLargest = static_cast<double>(std::numeric_limits<T>::max());
        if (!json.is_number() || !std::isfinite(number) || std::abs(number) > kLargest)
            return WrongType(field, "a number from " + FloatText(-kLargest) + " to " + FloatText(kLargest), json);
        out = static_cast<T>(number);
        return true;
    }

    template <class K, class V>
    bool ReadMap(const nlohmann::json& json, OrderedMap<K, V>& out, const std::string& field) const {
        if (!json.is_array()) return WrongType(field, "an array of [key, value]", json);
        out.Clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            const nlohmann::json& entry = json[i];
            const std::string at = Element(field, i);
            if (!entry.is_array() || entry.size() != 2) {
                WrongType(at, "[key, value]", entry);
                continue;
            }
            K key{};
            V value{};
            if (Read(entry[0], key, at) && Read(entry[1], value, at)) out.Insert(key, std::move(value));
        }
        return true;
    }

    static std::string Element(const std::string& field, std::size_t index);
    static std::string FloatText(double value);
    void LogMissing(const std::string& field) const;
    void LogTooLong(const std::string& field, std::size_t size, std::size_t kept) const;
    bool WrongType(const std::string& field, std::string_view expected, const nlohmann::json& found) const;

    const nlohmann::json& record_;
    std::string key_;
    std::string path_;  // "dataList[2]." inside a nested record, empty at the top
};

}  // namespace rt
