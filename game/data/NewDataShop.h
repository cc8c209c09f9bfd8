#pragma once

#include "game/data/AccessoryType.h"
#include "game/data/Data.h"
#include "game/data/NewShopSave.h"
#include "game/data/ShopCategoryType.h"

#include <optional>
#include <vector>

// How far every accessory is unlocked, what is worn, the shop's open tab and
// the number of items opened. Every changing operation saves at once.
class NewDataShop : public Data {
public:
    std::optional<NewShopSave> newShopSave;

    // "Type {0} not found" and false for an accessory the record does not know.
    bool IsUnlocked(AccessoryType type) const;
    void UpdatePercent(AccessoryType type, float percent);
    void Unlock(AccessoryType type) { UpdatePercent(type, 1.0f); }
    // Chosen: the current accessory, worn in its place (hat or outfit), and the open tab.
    void UpdateCurrentAccessoryType(AccessoryType type, ShopCategoryType shopCategoryType);
    // Worn now, as the hat or as the outfit.
    bool IsWorn(AccessoryType type) const {
        return type == newShopSave->wornHat || type == newShopSave->wornOutfit;
    }
    void UpdateLastAccessoryType(AccessoryType type);
    void AddOpenCount();
    int GetOpenPrice() const { return newShopSave->openCount * 1500 + 3000; }
    // The first accessory, in the record's order, that is partly unlocked; HAT if none.
    AccessoryType GetProgressingAccessory() const;
    std::vector<AccessoryType> GetAllAccessoriesZeroPercent() const;

    void LoadData() override;
    void SaveData() override;
    void NewData() override;
    bool HasData() const override { return newShopSave.has_value(); }
    // Outdated: an accessory missing from the record, or no open tab.
    bool HasUpdateData() override;
    // Adds the missing accessories at 0 and opens the hat tab; saved with the next change.
    void UpdateData() override;

private:
    void AddMissingAccessories();

    bool diffCount = false;
    bool diffCategory = false;
};
