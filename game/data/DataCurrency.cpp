/*
 * Keeps the wallet as a list of amounts indexed by currency. Credit and Debit grow the list when
 * needed, clamp the new sum, store it and then tell the listeners; Debit first asks Enough. Both
 * work in memory, and the record passes to and from the data manager as a whole.
 */
#include "game/data/DataCurrency.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
constexpr const char* kKey = "DataCurrency";

std::size_t IndexOf(CurrencyType type) { return static_cast<std::uint8_t>(type); }

// amount + change in 64 bits, held to what a stored amount can carry: a full
// wallet stays full instead of wrapping to a debt.
std::int32_t AddClamped(std::int32_t amount, std::int64_t change) {
    // The sum is widened before it is cut: 2,147,483,000 + 1,000 is 2,147,484,000 in 64 bits and
    // is held to 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount + change, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void DataCurrency::Credit(CurrencyType type, int value, bool hasEffect, const std::string& reason) {
    if (value == 0) return;
    auto& amounts = saveData->dataList;
    const std::size_t i = IndexOf(type);
    if (amounts.size() <= i) amounts.resize(i + 1, 0);
    amounts[i] = AddClamped(amounts[i], value);
    OnValueChange.Invoke(type, amounts[i], hasEffect);
    rt::Log::Info("[ulog] Credit currency: type-{} - value:{} - reason:{}", CurrencyTypeName(type), value, reason);
}

bool DataCurrency::Debit(CurrencyType type, int value, bool hasEffect, const std::string& reason) {
    if (!Enough(type, value)) return false;
    auto& amounts = saveData->dataList;
    const std::size_t i = IndexOf(type);
    if (amounts.size() <= i) amounts.resize(i + 1, 0);  // only for a debit of nothing or less
    // Widened before the minus sign, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    amounts[i] = AddClamped(amounts[i], -static_cast<std::int64_t>(value));
    OnValueChange.Invoke(type, amounts[i], hasEffect);
    rt::Log::Info("[ulog] Debit currency: type-{} - value:{} - reason:{}", CurrencyTypeName(type), value, reason);
    return true;
}

int DataCurrency::Amount(std::uint8_t index) const {
    if (!saveData || index >= saveData->dataList.size()) return 0;
    return saveData->dataList[index];
}

void DataCurrency::LoadData() { saveData = DataManager::Instance()->LoadData<CurrencySave>(kKey); }

void DataCurrency::SaveData() {
    if (saveData) DataManager::Instance()->SaveData(kKey, *saveData);
}

void DataCurrency::NewData() {
    // The zeros are real entries: HasData takes an empty list for a missing record, and the wallet
    // would be created anew at the next start.
    saveData = CurrencySave{{0, 0, 0, 0}};
    SaveData();
}
