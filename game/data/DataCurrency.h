#pragma once

#include "engine/core/Listeners.h"
#include "game/data/CurrencySave.h"
#include "game/data/CurrencyType.h"
#include "game/data/Data.h"

#include <cstdint>
#include <optional>
#include <string>

// The wallet. Credits and debits stay in memory: the record reaches the store
// after a reward claim, with the outcome of a level (DataManager::CommitSaves)
// and at every pause, resume and quit.
class DataCurrency : public Data {
public:
    std::optional<CurrencySave> saveData;

    // (currency, new amount, hasEffect) after every credit or debit that changed
    // an amount; hasEffect asks the gold counter for its collect animation.
    rt::Listeners<CurrencyType, int, bool> OnValueChange;

    CurrencySave& DataSave() { return *saveData; }

    // A negative value lowers the amount, with no floor; 0 does nothing. Sums
    // stop at the ends of the 32-bit range rather than wrap.
    void Credit(CurrencyType type, int value, bool hasEffect = false, const std::string& reason = "");
    // False, with nothing changed, when the amount does not cover value.
    bool Debit(CurrencyType type, int value, bool hasEffect = false, const std::string& reason = "");
    bool Enough(CurrencyType type, int value) const { return Enough(static_cast<std::uint8_t>(type), value); }
    bool Enough(std::uint8_t typeId, int value) const { return Amount(typeId) >= value; }
    // A currency the wallet has never held counts as 0.
    int GetCurrency(CurrencyType type) const { return Amount(static_cast<std::uint8_t>(type)); }

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return saveData && !saveData->dataList.empty(); }

private:
    int Amount(std::uint8_t index) const;
};
