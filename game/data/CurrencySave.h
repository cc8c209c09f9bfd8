#pragma once

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The wallet, saved under "DataCurrency": one amount per currency value
// (index 1 gold, 2 gems).
struct CurrencySave {
    // Room for every currency value's low 8 bits.
    static constexpr std::size_t kMaxAmounts = 256;

    std::vector<std::int32_t> dataList;

    void ToJson(rt::JsonWriter& w) const { w.Field("dataList", dataList); }
    // No amount is below nothing: a debit needs what it takes.
    void FromJson(const rt::JsonReader& r) {
        r.Field("dataList", dataList, kMaxAmounts);
        for (std::size_t i = 0; i < dataList.size(); ++i) {
            if (dataList[i] >= 0) continue;
            rt::JsonReader::LogOutOfRange(r.key(), "dataList[" + std::to_string(i) + "]", dataList[i], 0);
            dataList[i] = 0;
        }
    }
};
