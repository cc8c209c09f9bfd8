#pragma once

#include "engine/save/DateTime.h"
#include "engine/save/JsonTraits.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

class JsonWriter;

// A record is a plain struct that writes its fields through a JsonWriter.
template <class T>
concept WritableRecord = requires(const T& record, JsonWriter& writer) { record.ToJson(writer); };

// Builds a record's JSON object field by field:
//   void ToJson(rt::JsonWriter& w) const { w.Field("currentLevelId", currentLevelId); ... }
// Values: bool, integers, floats, strings, enums (as their integer), DateTime
// (as ISO text), std::vector, OrderedMap (as [key, value] pairs) and nested
// records, in any nesting. JsonReader reads the same shapes back.
class JsonWriter {
public:
    template <class T>
    void Field(const char* name, const T& value) {
        json_[name] = ToValue(value);
    }

    const nlohmann::json& json() const { return json_; }

    // One value on its own, for keys that hold a bare value (a flag, a date).
    template <class T>
    static nlohmann::json ToValue(const T& value) {
        if constexpr (WritableRecord<T>) {
            JsonWriter nested;
            value.ToJson(nested);
            return std::move(nested.json_);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return value;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return value.ToIso();
        } else if constexpr (detail::kIsVector<T>) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : value) array.push_back(ToValue(item));
            return array;
        } else if constexpr (detail::kIsOrderedMap<T>) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& [key, item] : value) array.push_back(nlohmann::json::array({ToValue(key), ToValue(item)}));
            return array;
        } else {
            static_assert(detail::kUnsupported<T>, "no JSON form for this type");
        }
    }

private:
    nlohmann::json json_ = nlohmann::json::object();
};

}  // namespace rt
