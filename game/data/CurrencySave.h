#pragma once

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstdint>
#include <vector>

// The wallet, saved under "DataCurrency": one amount per currency value
// (index 1 gold, 2 gems).
struct CurrencySave {
    std::vector<std::int32_t> dataList;

    void ToJson(rt::JsonWriter& w) const { w.Field("dataList", dataList); }
    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
