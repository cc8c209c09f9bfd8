#pragma once

#include "game/data/AccessoryAsset.h"
#include "game/data/AccessoryType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

class ScreenShop;
class ShopCategory;

// One card of the shop: an accessory, locked or unlocked, worn or not.
// Choosing an unlocked card wears it; choosing a locked one offers it for sale.
class ItemShop : public rt::Component {
public:
    rt::Ref<rt::UiImage> icon_BG;
    rt::Ref<rt::UiImage> icon;
    rt::Ref<rt::Toggle> tgl;
    rt::Ref<rt::GameObject> fxCard;  // the check of a worn card (a hat and an outfit can both be)
    rt::Ref<rt::Text> tmpName;       // the accessory's name under its picture
    rt::Ref<rt::GameObject> goLock;  // the padlock in a locked card's corner
    // A locked card's price row: its coin or gem and what the item asks for.
    rt::Ref<rt::GameObject> goPrice;
    rt::Ref<rt::UiImage> imgPriceCurrency;
    rt::Ref<rt::Text> tmpPrice;
    rt::Ref<ScreenShop> screenShop;
    rt::Ref<ShopCategory> category;
    AccessoryType type = AccessoryType::HAT;
    const AccessoryAssetData* data = nullptr;
    bool isUnlocked = false;
    bool isEquipped = false;

    void Initiate(ScreenShop* shop, ShopCategory* owner, AccessoryType accessoryType);
    void UpdateUI();
    void UpdateData(bool unlocked, bool equipped);
    // The card's toggle: on wears (unlocked) or offers (locked); off leaves what is worn.
    void OnToggleValueChange(bool isOn);
    // Bought: unlocked, worn and shown so.
    void OnOpened();
};
