/*
 * Variable templates that JsonWriter::ToValue tests at compile time to pick the JSON form of a
 * container.
 */
#pragma once

#include "engine/save/OrderedMap.h"

#include <type_traits>
#include <vector>

// Shape tests shared by JsonReader and JsonWriter.
namespace rt::detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOrderedMap = false;
template <class K, class V>
inline constexpr bool kIsOrderedMap<OrderedMap<K, V>> = true;

// Depends on T so that the static_assert naming it fires only when that branch is instantiated.
template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace rt::detail
