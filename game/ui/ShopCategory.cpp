/*
 * Builds one shop tab's boards and cards, turns its pages and writes a purchase to the saved data.
 * SpawnItemShop has to run first, because it fills the board and card lists that the other methods
 * search or switch. Cards are made in the order of accessoriesList, so a card's index divided by
 * kCardsPerBoard is also its page, which is how OnShown finds the board to bring up.
 */
#include "game/ui/ShopCategory.h"

#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/data/NewDataShop.h"
#include "game/services/AudioManager.h"
#include "game/ui/ItemShop.h"
#include "game/ui/ScreenShop.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

void ShopCategory::SpawnItemShop(ScreenShop* shop) {
    screenShop = shop;
    if (!shop) return;
    const int n = static_cast<int>(accessoriesList.size());
    for (int b = 0; b < n / kCardsPerBoard + 1 && shop->boardTemplate; ++b)
        if (rt::GameObject* board = shop->boardTemplate->Instantiate(boardContainer.get()))
            boardList.emplace_back(&board->transform());
    for (int j = 0; j < n && shop->itemShopTemplate; ++j) {
        // Integer division picks the board: accessory 13 goes to board 13 / 9 = 1, the second one.
        const auto b = static_cast<std::size_t>(j / kCardsPerBoard);
        rt::Transform* board = b < boardList.size() ? boardList[b].get() : nullptr;
        rt::GameObject* card = shop->itemShopTemplate->Instantiate(board);
        ItemShop* item = card ? card->GetComponent<ItemShop>() : nullptr;
        if (!item) continue;
        item->Initiate(shop, this, accessoriesList[static_cast<std::size_t>(j)]);
        itemShopList.emplace_back(item);
    }
    ShowPage(0);
}

ItemShop* ShopCategory::FindItem(AccessoryType type) const {
    for (const auto& item : itemShopList)
        if (item && item->type == type) return item.get();
    return nullptr;
}

void ShopCategory::ShowWornCards() {
    const auto* shopData = DataManager::Instance()->GetData<NewDataShop>();
    if (!shopData || !shopData->newShopSave) return;
    for (const auto& item : itemShopList) {
        if (!item) continue;
        // Only the worn mark is recomputed; the card's own unlocked state is handed back
        // unchanged.
        item->UpdateData(item->isUnlocked, shopData->IsWorn(item->type));
        item->UpdateUI();
    }
}

void ShopCategory::OnShown() {
    const auto* shopData = DataManager::Instance()->GetData<NewDataShop>();
    if (!shopData || !shopData->newShopSave) return;
    ItemShop* item = FindItem(shopData->newShopSave->currentAccessory);
    if (!item) return;
    // FindItem took the card from this same list, so the search succeeds and the index is valid.
    const auto it = std::find(itemShopList.begin(), itemShopList.end(), rt::Ref<ItemShop>(item));
    ShowPage(static_cast<int>(it - itemShopList.begin()) / kCardsPerBoard);
    // Refreshed first: an outfit won on the win screen was unlocked after the
    // card was made, and the toggle's handler must see it as unlocked to wear it.
    item->Initiate(screenShop.get(), this, item->type);
    if (item->tgl) item->tgl->SetIsOn(true);
}

void ShopCategory::OpenItem(AccessoryType typeToOpen, int openPrice, CurrencyType currency) {
    if (ItemShop* item = FindItem(typeToOpen)) item->OnOpened();
    auto* manager = DataManager::Instance();
    // Expects the caller to have settled that the price can be paid: the unlock is written before
    // the debit and doesn't depend on it.
    manager->HoldSaves();  // the outfit and its price land together
    if (auto* shopData = manager->GetData<NewDataShop>()) {
        shopData->UpdatePercent(typeToOpen, 1.0f);
        shopData->AddOpenCount();
    }
    if (auto* wallet = manager->GetData<DataCurrency>()) wallet->Debit(currency, openPrice);
    manager->CommitSaves();
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_UNLOCK_SKIN);
}

int ShopCategory::PageCount() const {
    const int n = static_cast<int>(accessoriesList.size());
    // Rounds up: 18 accessories give (18 + 8) / 9 = 2 pages, so the spare third board is never
    // paged to. An empty tab gives 0, raised to 1 so that ShowPage has a valid range to clamp to.
    return std::max(1, (n + kCardsPerBoard - 1) / kCardsPerBoard);
}

void ShopCategory::ShowPage(int page) {
    // Clamping makes NextPage and PreviousPage stop at the ends instead of wrapping round.
    currentPage_ = std::clamp(page, 0, PageCount() - 1);
    for (std::size_t b = 0; b < boardList.size(); ++b)
        if (boardList[b]) boardList[b]->gameObject().SetActive(static_cast<int>(b) == currentPage_);
    if (tmpPage) tmpPage->SetText(std::to_string(currentPage_ + 1) + "/" + std::to_string(PageCount()));
}
