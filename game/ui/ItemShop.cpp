#include "game/ui/ItemShop.h"

#include "game/data/CurrencyType.h"
#include "game/data/DataManager.h"
#include "game/data/NewDataShop.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharacterOutfit.h"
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
    isEquipped = shopData && shopData->newShopSave && type == shopData->newShopSave->currentAccessory;
    if (tgl && owner && owner->boardContainer)
        tgl->SetGroup(owner->boardContainer->gameObject().GetComponent<rt::ToggleGroup>());
    UpdateUI();
}

void ItemShop::UpdateUI() {
    if (fxCard) fxCard->SetActive(isUnlocked && isEquipped);
    if (data && icon_BG) icon_BG->SetSprite(data->icon_BG_Shop);
    if (icon) {
        if (data) icon->SetSprite(data->icon_Shop);
        icon->SetEnabled(isUnlocked);
    }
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

void ItemShop::UpdateData(bool unlocked, bool equipped) {
    isUnlocked = unlocked;
    isEquipped = equipped;
}

void ItemShop::OnToggleValueChange(bool isOn) {
    ScreenShop* shop = screenShop.get();
    if (!isOn) {
        if (PlayerEntity* leader = Leader()) leader->GetCharacterOutfit()->DestroyHat();
        if (fxCard) fxCard->SetActive(false);
        isEquipped = false;
        return;
    }
    if (isUnlocked) {
        AudioManager::Instance()->PlayOnceShot(AudioType::SFX_SELECT_SKIN);
        if (shop && shop->uiCharacter) shop->uiCharacter->ChangeAccessory(type);
        if (PlayerEntity* leader = Leader()) leader->ChangeAccessory(type);
        if (auto* shopData = DataManager::Instance()->GetData<NewDataShop>(); shopData && category)
            shopData->UpdateCurrentAccessoryType(type, category->shopCategoryType);
        if (shop) shop->UpdateBtnChangeColor();
        if (fxCard) fxCard->SetActive(true);
        isEquipped = true;
        if (shop) shop->PlaySparkle();
    } else {
        if (fxCard) fxCard->SetActive(false);
        isEquipped = false;
    }
    if (shop) shop->InitiateTypeToOpen(type, shop->GetPriceCurrency(type));
    // A punch that starts from rest every time, however fast the taps come.
    rt::Tweens::Kill(&transform(), true);
    rt::Tween::PunchScale(&transform(), glm::vec3(-0.2f), 0.2f, 1, 1.0f);
}

void ItemShop::OnOpened() {
    isUnlocked = true;
    isEquipped = true;
    OnToggleValueChange(true);
    UpdateUI();
}
