/*
 * Drives the shop: it opens a tab, tracks the chosen item, prices it and keeps the preview figure
 * dressed. Opening a tab goes through OpenCategory, which clears the earlier choice and makes that
 * category the one to buy from. InitiateTypeToOpen then records a choice and shows either its
 * price on the buy control or a note in the control's place. OpenItem passes that choice, with its
 * price and currency, to the open category. OnInit has to run first, as it fetches the shop data
 * and the price table the other steps read.
 */
#include "game/ui/ScreenShop.h"

#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/data/NewDataShop.h"
#include "game/flow/GameManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/ADKeys.h"
#include "game/services/AudioManager.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenWinGame.h"

#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kChooseCaption = "CHOOSE";
constexpr const char* kWornCaption = "WORN";

}  // namespace

void ScreenShop::OnInit() {
    // Straight to hidden: the screen's own OnHide also refreshes the home
    // screen, which is not ready this early.
    ScreenBase::OnHide();
    // The figure is switched separately from the screen's own hiding, so every path that hides the
    // shop has to turn it off as well.
    ShowPreview(false);
    accessoryAsset = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    dataShop = DataManager::Instance()->GetData<NewDataShop>();
    rt::Tweens::DelayedCall(this, 0.02f, rt::Clock::Real, [this] { SpawnItemShop(); });
    if (btnOpenAds) btnOpenAds->onClick().AddListener([this] { OnClickOpenAds(); });
    if (btnChangeColor) btnChangeColor->onClick().AddListener([this] { OnClickChangeColor(); });
}

void ScreenShop::OnShow() {
    ScreenBase::OnShow();
    ShowHomeBeneath(false);
    ShowGems();
    ShowPreview(true);
    UpdateUICharacter();
    PlaySparkle();
    OpenFirstCategory();
}

void ScreenShop::OnHide() {
    ScreenBase::OnHide();
    ShowPreview(false);
    ShowHomeBeneath(true);
    if (ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>()) home->UpdateBtnChangeColor();
}

bool ScreenShop::OnBack() {
    if (!isShowing) return false;
    UIManager::Instance()->HideScreen<ScreenShop>();
    return true;
}

void ScreenShop::ShowHomeBeneath(bool shown) {
    // The home screen stays open under the shop, but its controls would
    // show through the preview window and sit over the figure: it is faded
    // out (and takes no touches) while the shop is up, and comes back as it
    // was when the shop closes.
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    // A home screen that is not showing is left alone, so closing the shop never fades in one that
    // was closed meanwhile.
    if (home && home->isShowing) FrameworkUtility::SetActive(home->cvGroup.get(), shown, 0.0f);
}

void ScreenShop::OpenFirstCategory() {
    // Without a save the hat tab opens, as it does for a saved value other than CHEST or SET.
    const ShopCategoryType saved =
        dataShop && dataShop->newShopSave ? dataShop->newShopSave->shopCategoryType : ShopCategoryType::HAT;
    if (saved == ShopCategoryType::CHEST)
        OnClicked_BtnChest();
    else if (saved == ShopCategoryType::SET)
        OnClicked_BtnSet();
    else
        OnClicked_BtnHat();
    // Has to follow the tab call above, which sets categoryToOpen. Tapping a tab later does not
    // come through here, so OnShown runs once per opening of the shop.
    if (categoryToOpen) categoryToOpen->OnShown();
}

void ScreenShop::OnClicked_BtnHat() {
    OpenCategory(hatCategory.get(), hatBoard.get(), hatIconTF.get(), hatTab.get(), true);
}

void ScreenShop::OnClicked_BtnSet() {
    OpenCategory(setCategory.get(), setBoard.get(), setIconTF.get(), setTab.get(), true);
}

void ScreenShop::OnClicked_BtnChest() {
    // The bottom controls are hidden on this tab: chest outfits are earned by winning levels, not
    // bought.
    OpenCategory(chestCategory.get(), chestBoard.get(), chestIconTF.get(), chestTab.get(), false);
}

void ScreenShop::OpenCategory(ShopCategory* category, rt::Transform* board, rt::Transform* icon, rt::UiImage* tab,
                              bool showBottom) {
    // No board is switched off here; the open one is only moved to the end of its siblings.
    if (board) board->SetAsLastSibling();
    for (rt::UiImage* face : {hatTab.get(), setTab.get(), chestTab.get()})
        if (face) face->SetColor(face == tab ? openTabColor : tabColor);
    // HAT stands for no choice. Without this reset, a choice made on the last tab would stay
    // paired with the new category in OpenItem.
    typeToOpen = AccessoryType::HAT;
    categoryToOpen = category;
    if (btnOpen) btnOpen->SetInteractable(false);
    ShowNote(kChooseCaption);
    if (buttonBot) buttonBot->SetActive(showBottom);
    if (icon) {
        // Finishes a punch still running, so quick taps on a tab do not start the next one from a
        // half-scaled icon.
        rt::Tweens::Kill(icon, true);
        rt::Tween::PunchScale(icon, glm::vec3(0.2f), 0.15f, 1, 1.0f);
    }
}

void ScreenShop::UpdateBtnChangeColor() {
    // Shown whatever is worn: the colour is the crowd's, and the runners who
    // join wear it even while the leader is in an outfit set.
    if (btnChangeColor) btnChangeColor->gameObject().SetActive(true);
}

void ScreenShop::ShowWornCards() {
    for (ShopCategory* category : {hatCategory.get(), setCategory.get(), chestCategory.get()})
        if (category) category->ShowWornCards();
}

void ScreenShop::UpdateUICharacter() {
    if (!uiCharacter || !dataShop || !dataShop->newShopSave) return;
    uiCharacter->OnShow(dataShop->newShopSave->wornOutfit, dataShop->newShopSave->wornHat);
    uiCharacter->ChangeColor(GameManager::Instance()->GetPlayer()->skinData);
}

void ScreenShop::PlaySparkle() {
    if (!sparkle_PS) return;
    sparkle_PS->Stop();
    sparkle_PS->Restart();
}

void ScreenShop::SpawnItemShop() {
    for (ShopCategory* category : {hatCategory.get(), setCategory.get(), chestCategory.get()})
        if (category) category->SpawnItemShop(this);
}

void ScreenShop::InitiateTypeToOpen(AccessoryType accessoryType, CurrencyType currencyType) {
    typeToOpen = accessoryType;
    const int price = GetPrice(accessoryType);
    const auto* currency = DataManager::Instance()->GetData<DataCurrency>();
    const bool locked = dataShop && !dataShop->IsUnlocked(accessoryType);
    // The control needs both a locked item and enough money: a locked item at 300 with 200 in the
    // wallet shows its price but cannot be pressed. currencyType has to match GetPriceCurrency,
    // which the caption and the purchase use.
    if (btnOpen) btnOpen->SetInteractable(locked && currency && currency->Enough(currencyType, price));
    // An unlocked choice is worn at once: nothing to buy.
    if (locked)
        ShowBuyCaption(PriceCaption(accessoryType));
    else
        ShowNote(kWornCaption);
}

ScreenShop::Caption ScreenShop::PriceCaption(AccessoryType accessoryType) const {
    const auto& chest = chestCategory ? chestCategory->accessoriesList : std::vector<AccessoryType>{};
    if (std::find(chest.begin(), chest.end(), accessoryType) != chest.end()) {
        // An outfit with no progress entry counts as 0 and asks for 5 wins. At 0.6 the text is
        // "WIN 2 LEVELS", at 0.8 "WIN 1 LEVEL".
        const float* progress = dataShop ? dataShop->newShopSave->accessoriesProgress.Find(accessoryType) : nullptr;
        const int wins = ScreenWinGame::WinsToFillOutfit(progress ? *progress : 0.0f);
        return {"WIN " + std::to_string(wins) + (wins == 1 ? " LEVEL" : " LEVELS")};
    }
    const int price = GetPrice(accessoryType);
    // GetPrice gives 0 for an item without a row, so that reads "FREE" too, with no currency
    // picture.
    return price > 0 ? Caption{std::to_string(price), GetPriceCurrency(accessoryType)} : Caption{"FREE"};
}

void ScreenShop::ShowCurrencyIcon(rt::UiImage* icon, CurrencyType currency) {
    if (!icon) return;
    icon->gameObject().SetActive(currency != CurrencyType::None);
    icon->SetSprite(currency == CurrencyType::Gem ? "Gem" : "Coin");
}

void ScreenShop::ShowBuyCaption(const Caption& caption) {
    if (goNote) goNote->SetActive(false);
    if (btnOpen) btnOpen->gameObject().SetActive(true);
    if (tmpPrice) tmpPrice->SetText(caption.text);
    ShowCurrencyIcon(imgPriceCurrency.get(), caption.currency);
}

void ScreenShop::ShowNote(const char* text) {
    if (btnOpen) btnOpen->gameObject().SetActive(false);
    if (tmpPrice) tmpPrice->SetText("");
    if (tmpNote) tmpNote->SetText(text);
    if (goNote) goNote->SetActive(true);
}

int ScreenShop::GetPrice(AccessoryType accessoryType) const {
    const AccessoryAssetData* data = accessoryAsset ? accessoryAsset->FindByType(accessoryType) : nullptr;
    return data ? data->priceValue : 0;
}

CurrencyType ScreenShop::GetPriceCurrency(AccessoryType accessoryType) const {
    const AccessoryAssetData* data = accessoryAsset ? accessoryAsset->FindByType(accessoryType) : nullptr;
    // Anything not marked Gem, a missing row included, counts as gold.
    return data && data->currencyType == CurrencyType::Gem ? CurrencyType::Gem : CurrencyType::Gold;
}

void ScreenShop::OpenItem() {
    // Price and currency are read again from the table, not taken from the caption. The gem count
    // is refreshed last so that it shows the wallet after the purchase.
    if (categoryToOpen) categoryToOpen->OpenItem(typeToOpen, GetPrice(typeToOpen), GetPriceCurrency(typeToOpen));
    if (btnOpen) btnOpen->SetInteractable(false);
    ShowNote(kWornCaption);  // the bought item is worn
    ShowGems();
}

void ScreenShop::ShowGems() {
    const auto* currency = DataManager::Instance()->GetData<DataCurrency>();
    if (tmpGem && currency) tmpGem->SetText(FormatN0(currency->GetCurrency(CurrencyType::Gem)));
}

void ScreenShop::OnClickChangeColor() {
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    AudioManager::Instance()->PlayOnceShot(AudioType::WHOOSH);
    // Comes before UpdateUICharacter, which copies the player's skinData onto the preview.
    GameManager::Instance()->GetPlayer()->RandomSkin();
    PlaySparkle();
    UpdateUICharacter();
    if (btnChangeColor) {
        rt::Transform* control = &btnChangeColor->transform();
        rt::Tweens::Kill(control, true);
        rt::Tween::PunchScale(control, glm::vec3(-0.2f), 0.15f, 1, 1.0f);
    }
}

void ScreenShop::OnClickOpenAds() {
    rt::Haptics::Play(rt::HapticKind::Success);
    // Only asks for the video; no gold is credited here.
    DataManager::Instance()->OnShowRewardedAds(ADKeys::ADD_SKIN_PRICE, AdType::ADD_SKIN_PRICE);
}

void ScreenShop::ShowPreview(bool shown) {
    if (!uiCharacter) return;
    uiCharacter->gameObject().SetActive(shown);
    // Placed anew at each showing, since the camera may have moved since the last one. With no
    // main camera the figure stays where it was.
    if (shown)
        if (const rt::Camera* camera = rt::Camera::main()) uiCharacter->PlaceInFrontOf(*camera);
}
