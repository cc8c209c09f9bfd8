#pragma once

#include "game/data/AccessoryType.h"
#include "game/data/ShopCategoryType.h"

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"
#include "engine/save/OrderedMap.h"

#include <cstdint>

// The shop's record, saved under "NewDataShop". accessoriesProgress keeps the
// order in which accessories were added, which is the order the win screen
// walks to find the outfit it is filling.
struct NewShopSave {
    ShopCategoryType shopCategoryType = ShopCategoryType::HAT;
    AccessoryType currentAccessory = AccessoryType::HAT;
    AccessoryType lastAccessory = AccessoryType::HAT;
    rt::OrderedMap<AccessoryType, float> accessoriesProgress;  // unlocked at 1
    std::int32_t openCount = 0;

    void ToJson(rt::JsonWriter& w) const {
        w.Field("shopCategoryType", shopCategoryType);
        w.Field("currentAccessory", currentAccessory);
        w.Field("lastAccessory", lastAccessory);
        w.Field("accessoriesProgress", accessoriesProgress);
        w.Field("openCount", openCount);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("shopCategoryType", shopCategoryType);
        r.Field("currentAccessory", currentAccessory);
        r.Field("lastAccessory", lastAccessory);
        r.Field("accessoriesProgress", accessoriesProgress);
        r.Field("openCount", openCount);
    }
};
