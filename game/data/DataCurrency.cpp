#include "game/data/DataCurrency.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kKey = "DataCurrency";

std::size_t IndexOf(CurrencyType type) { return static_cast<std::uint8_t>(type); }
}  // namespace

void DataCurrency::Credit(CurrencyType type, int value, bool hasEffect, const std::string& reason) {
    if (value == 0) return;
    auto& amounts = saveData->dataList;
    const std::size_t i = IndexOf(type);
    if (amounts.size() <= i) amounts.resize(i + 1, 0);
    amounts[i] += value;
    if (OnValueChange.HasListeners()) OnValueChange.Invoke(type, amounts[i], hasEffect);
    rt::Log::Info("[ulog] Credit currency: type-{} - value:{} - reason:{}", CurrencyTypeName(type), value, reason);
}

bool DataCurrency::Debit(CurrencyType type, int value, bool hasEffect, const std::string& reason) {
    if (!Enough(type, value)) return false;
    auto& amounts = saveData->dataList;
    const std::size_t i = IndexOf(type);
    if (amounts.size() <= i) amounts.resize(i + 1, 0);  // only for a debit of nothing or less
    amounts[i] -= value;
    if (OnValueChange.HasListeners()) OnValueChange.Invoke(type, amounts[i], hasEffect);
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
    saveData = CurrencySave{{0, 0, 0, 0}};
    SaveData();
}
