#pragma once

#include "game/data/AccessoryType.h"
#include "game/data/CurrencyType.h"
#include "game/data/ShopCategoryType.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <vector>

class ItemShop;
class ScreenShop;

// One tab of the shop: its accessories on boards of nine cards, one board
// on view at a time.
class ShopCategory : public rt::Component {
public:
    static constexpr int kCardsPerBoard = 9;

    std::vector<AccessoryType> accessoriesList;  // display order
    rt::Ref<rt::Transform> boardContainer;       // carries the cards' toggle group
    ShopCategoryType shopCategoryType = ShopCategoryType::Null;
    std::vector<rt::Ref<rt::Transform>> boardList;
    std::vector<rt::Ref<ItemShop>> itemShopList;
    rt::Ref<rt::Text> tmpPage;  // "1/3" under the board, when the layout has one

    // n / 9 + 1 boards (so a multiple of nine ends with an empty one), then
    // one card per accessory, nine to a board.
    void SpawnItemShop(ScreenShop* shop);
    // Chooses the card of the worn accessory, if this tab has it.
    void OnShown();
    // Buys `typeToOpen`: worn at once, then unlocked, counted and paid in `currency`.
    void OpenItem(AccessoryType typeToOpen, int openPrice, CurrencyType currency);

    // Boards that hold cards (at least one) and the one on view.
    int PageCount() const;
    int CurrentPage() const { return currentPage_; }
    void ShowPage(int page);
    void NextPage() { ShowPage(currentPage_ + 1); }
    void PreviousPage() { ShowPage(currentPage_ - 1); }

    ItemShop* FindItem(AccessoryType type) const;
    // Every card's check brought up to what is worn now.
    void ShowWornCards();

private:
    rt::Ref<ScreenShop> screenShop;
    int currentPage_ = 0;
};
