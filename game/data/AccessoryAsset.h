#pragma once

#include "game/data/AccessoryType.h"
#include "game/data/CurrencyType.h"
#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// One wearable: its price, its pictures (sprite names) and its model (the
// name of the template spawned onto characters).
struct AccessoryAssetData {
    AccessoryType type = AccessoryType::HAT;
    CurrencyType currencyType = CurrencyType::Gold;
    std::int32_t priceValue = 0;
    std::string icon_BG;       // reward popup and win screen
    std::string icon;
    std::string icon_BG_Shop;  // shop card
    std::string icon_Shop;
    std::string model;

    void FromJson(const rt::JsonReader& r) {
        r.Field("type", type);
        r.Field("currencyType", currencyType);
        r.Field("priceValue", priceValue);
        r.Field("icon_BG", icon_BG);
        r.Field("icon", icon);
        r.Field("icon_BG_Shop", icon_BG_Shop);
        r.Field("icon_Shop", icon_Shop);
        r.Field("model", model);
    }
};

// The accessory table.
class AccessoryAsset : public DataAsset {
public:
    std::vector<AccessoryAssetData> dataList;

    // Nothing for HAT (wearing no hat) or a type without a row.
    const AccessoryAssetData* FindByType(AccessoryType type) const;
    static bool IsHat(AccessoryType type) {
        const auto value = static_cast<std::int32_t>(type);
        return value >= -99 && value < 100;
    }
    static bool IsOutfit(AccessoryType type) { return static_cast<std::int32_t>(type) >= 100; }

    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
