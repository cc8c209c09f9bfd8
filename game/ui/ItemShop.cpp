#include "game/ui/ItemShop.h"

#include "game/data/CurrencyType.h"
#include "game/data/DataManager.h"
#include "game/data/NewDataShop.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ShopCategory.h"
#include "game/ui/UICharacter.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ToggleGroup.h"


namespace {

// The crowd's leading member, while the level has one.
PlayerEntity* Leader() { return GameManager::Instance()->GetPlayer()->FirstEntity(); }

}  // namespace

void ItemShop::Initiate(ScreenShop* shop, ShopCategory* owner, AccessoryType accessoryType) {
    screenShop = shop;
    category = owner;
    type = accessoryType;
    const auto accessories = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    data = accessories ? accessories->FindByType(type) : nullptr;
    const auto* shopData = DataManager::Instance()->GetData<NewDataShop>();
    isUnlocked = shopData && shopData->IsUnlocked(type);
    isEquipped = shopData && shopData->newShopSave && shopData->IsWorn(type);
    if (tgl && owner && owner->boardContainer)
        tgl->SetGroup(owner->boardContainer->gameObject().GetComponent<rt::ToggleGroup>());
    UpdateUI();
}

void ItemShop::UpdateUI() {
    if (fxCard) fxCard->SetActive(isUnlocked && isEquipped);
    if (data && icon_BG) icon_BG->SetSprite(data->icon_BG_Shop);
    // Every card shows its picture: a player buys what they can see. The
    // padlock in the corner tells the locked ones.
    if (icon && data) icon->SetSprite(data->icon_Shop);
    if (goLock) goLock->SetActive(!isUnlocked);
    // Every card is named; a locked one also says what it costs.
    if (tmpName) tmpName->SetText(AccessoryTitle(type));
    if (goPrice) goPrice->SetActive(!isUnlocked);
    if (!isUnlocked && screenShop) {
        const ScreenShop::Caption caption = screenShop->PriceCaption(type);
        if (tmpPrice) tmpPrice->SetText(caption.text);
        ScreenShop::ShowCurrencyIcon(imgPriceCurrency.get(), caption.currency);
    }
}

// Changes the flags only; call UpdateUI afterwards to show them.
void ItemShop::UpdateData(bool unlocked, bool equipped) {
    isUnlocked = unlocked;
    isEquipped = equipped;
}

void ItemShop::OnToggleValueChange(bool isOn) {
    ScreenShop* shop = screenShop.get();
    // Another card chosen: what is worn stays worn, and its card keeps its
    // check, until an unlocked card is worn in its place.
    if (!isOn) return;
    auto* shopData = DataManager::Instance()->GetData<NewDataShop>();
    if (isUnlocked && shopData && category) {
        AudioManager::Instance()->PlayOnceShot(AudioType::SFX_SELECT_SKIN);
        shopData->UpdateCurrentAccessoryType(type, category->shopCategoryType);
        const NewShopSave& worn = *shopData->newShopSave;
        if (shop && shop->uiCharacter) shop->uiCharacter->Wear(worn.wornOutfit, worn.wornHat);
        if (PlayerEntity* leader = Leader()) leader->Wear(worn.wornOutfit, worn.wornHat);
        if (shop) {
            shop->UpdateBtnChangeColor();
            shop->ShowWornCards();
            shop->PlaySparkle();
        }
    }
    if (shop) shop->InitiateTypeToOpen(type, shop->GetPriceCurrency(type));
    // A punch that starts from rest every time, however fast the taps come.
    rt::Tweens::Kill(&transform(), true);
    rt::Tween::PunchScale(&transform(), glm::vec3(-0.2f), 0.2f, 1, 1.0f);
}

void ItemShop::OnOpened() {
    // The flag must be set before the toggle handler runs, or it would take the locked branch and
    // not equip the item. UpdateUI comes last to remove the lock and price.
    isUnlocked = true;
    isEquipped = true;
    OnToggleValueChange(true);
    UpdateUI();
}
