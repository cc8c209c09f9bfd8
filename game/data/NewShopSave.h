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
    AccessoryType currentAccessory = AccessoryType::HAT;  // the last one chosen
    // What the crowd's leader wears: a hat (HAT for none) over an outfit set
    // (SET_0 for the plain body), so a hat chosen later keeps the outfit on.
    AccessoryType wornHat = AccessoryType::HAT;
    AccessoryType wornOutfit = AccessoryType::SET_0;
    AccessoryType lastAccessory = AccessoryType::HAT;
    rt::OrderedMap<AccessoryType, float> accessoriesProgress;  // unlocked at 1
    std::int32_t openCount = 0;

    void ToJson(rt::JsonWriter& w) const {
        w.Field("shopCategoryType", shopCategoryType);
        w.Field("currentAccessory", currentAccessory);
        w.Field("lastAccessory", lastAccessory);
        w.Field("accessoriesProgress", accessoriesProgress);
        w.Field("openCount", openCount);
        w.Field("wornHat", wornHat);
        w.Field("wornOutfit", wornOutfit);
    }
    void FromJson(const rt::JsonReader& r) {
        r.Field("shopCategoryType", shopCategoryType);
        r.Field("currentAccessory", currentAccessory);
        r.Field("lastAccessory", lastAccessory);
        r.Field("accessoriesProgress", accessoriesProgress);
        r.Field("openCount", openCount);
        // A record from before hats went over outfits wore only the one it chose.
        if (static_cast<int>(currentAccessory) > static_cast<int>(AccessoryType::SET_0))
            wornOutfit = currentAccessory;
        else if (currentAccessory != AccessoryType::SET_0)
            wornHat = currentAccessory;
        r.Field("wornHat", wornHat);
        r.Field("wornOutfit", wornOutfit);
    }
};
