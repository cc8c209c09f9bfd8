/*
 * Drives the shop screen through taps and tab handlers, then checks the labels, card marks,
 * preview character and save data that result. Each test starts from a freshly built shop with a
 * crowd player beside it. What is owned or worn at the start is written to the shop data before
 * the screen is shown, because opening reads it to pick the tab and dress the preview. From there
 * a test chooses a card, which turns to the card's page and taps it, and may then tap the buy
 * button. Prices are read from the shop and not written down here, so a change of price does not
 * break the tests.
 */
#include "PopupWorld.h"

#include "game/data/DataCurrency.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"
#include "game/prefabs/ShopScreenLayout.h"
#include "game/runner/CharacterAnimation.h"
#include "game/runner/Player.h"
#include "game/ui/ItemShop.h"
#include "game/ui/ScreenShop.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace {

// The fixture holds the shop every test works on, with short helpers for cards, gold and the saved
// shop data.
class ShopScreenTest : public PopupWorld {
protected:
    ScreenShop* shop = nullptr;
    // As a member it exists before the constructor's body builds the shop. The set test uses it to
    // count one message.
    LogCapture log;

    ShopScreenTest() {
        rt::GameObject::Create("Player")->AddComponent<Player>();  // the crowd whose colour the shop steps
        shop = BuildScreenShop(canvas->transform());
        manager->arrScreens.emplace_back(shop);
        // Comes last, once the player exists and the shop is in the manager's list, so that
        // initialising covers the shop too.
        Init();
    }

    // The tests use the result without a null check, so the type asked for must belong to the
    // category.
    ItemShop* Card(ShopCategory& category, AccessoryType type) { return category.FindItem(type); }
    // Goes to a card as a player would: first its page, then a tap on it. The page is the card's
    // place in the list divided by the cards per board, rounded down and counted from 0. With nine
    // to a board, the tenth card has index 9 and is on page 1, the second. A card missing from the
    // list would give the index past the end.
    void Choose(ShopCategory& category, AccessoryType type) {
        ItemShop* card = Card(category, type);
        category.ShowPage(static_cast<int>(std::find(category.itemShopList.begin(), category.itemShopList.end(),
                                                     rt::Ref<ItemShop>(card)) -
                                           category.itemShopList.begin()) /
                          ShopCategory::kCardsPerBoard);
        Tap(*card->tgl);
    }
    int Gold() { return Get<DataCurrency>().GetCurrency(CurrencyType::Gold); }
    // Credits the difference, which is negative when the purse holds more: with 500 held and 99
    // wanted it credits -401.
    void SetGold(int amount) { Get<DataCurrency>().Credit(CurrencyType::Gold, amount - Gold()); }
    NewDataShop& Shop() { return Get<NewDataShop>(); }
};

// The number of boards is the count divided by nine, rounded down, plus one: 0 gives 1, 9 gives 2,
// 10 gives 2 and 19 gives 3. After an exact multiple the last board is therefore empty.
TEST_F(ShopScreenTest, ACategoryMakesOneBoardPerNineCardsAndAnEmptyOneAfterAMultipleOfNine) {
    struct Case {
        int accessories;
        std::vector<std::size_t> cardsPerBoard;
    };
    for (const Case& c : std::vector<Case>{{0, {0}}, {9, {9, 0}}, {10, {9, 1}}, {19, {9, 9, 1}}}) {
        // Each case gets its own area and category under the shop, so the boards of one case are
        // not counted in the next.
        rt::RectTransform* area = ui::Stretched("Area", shop->transform());
        auto* category = area->gameObject().AddComponent<ShopCategory>();
        rt::RectTransform* pages = ui::Stretched("Pages", area->transform());
        // The toggle group is put on the container before the cards are spawned under it.
        pages->gameObject().AddComponent<rt::ToggleGroup>();
        category->boardContainer = &pages->transform();
        // Only the number of accessories matters here, so plain counting values are cast to the
        // type.
        for (int i = 1; i <= c.accessories; ++i) category->accessoriesList.push_back(static_cast<AccessoryType>(i));
        category->SpawnItemShop(shop);
        // Stops the test on a wrong count, since the loop below indexes the boards by the expected
        // number.
        ASSERT_EQ(category->boardList.size(), c.cardsPerBoard.size()) << c.accessories << " accessories";
        for (std::size_t b = 0; b < c.cardsPerBoard.size(); ++b)
            EXPECT_EQ(category->boardList[b]->children().size(), c.cardsPerBoard[b]) << c.accessories << " board " << b;
        EXPECT_EQ(category->itemShopList.size(), static_cast<std::size_t>(c.accessories));
    }
    // The fixture's own hats went through the same split: 19 cards make boards of 9, 9 and 1.
    EXPECT_EQ(shop->hatCategory->boardList.size(), 3u) << "the nineteen hats";
}

TEST_F(ShopScreenTest, OpeningAfterWearingASetOpensTheSetTabOnItsCardAndKeepsTheColourStep) {
    Shop().Unlock(AccessoryType::SET_3);
    // The set is worn before the shop is shown, as opening takes its tab from what was last worn.
    Shop().UpdateCurrentAccessoryType(AccessoryType::SET_3, ShopCategoryType::SET);
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    EXPECT_EQ(shop->categoryToOpen.get(), shop->setCategory.get());
    // The last child is the one drawn in front, so the open board must have the highest index
    // among its siblings.
    EXPECT_EQ(shop->setBoard->GetSiblingIndex(), static_cast<int>(shop->setBoard->parent()->children().size()) - 1)
        << "its board in front";
    ItemShop* card = Card(*shop->setCategory, AccessoryType::SET_3);
    EXPECT_TRUE(card->tgl->isOn());
    EXPECT_TRUE(card->fxCard->activeSelf());
    EXPECT_TRUE(shop->btnChangeColor->gameObject().activeSelf()) << "the colour is the crowd's";
    EXPECT_TRUE(shop->uiCharacter->gameObject().activeSelf());
    EXPECT_EQ(shop->uiCharacter->characterAnimation->currentSet, AccessoryType::SET_3) << "the preview wears it";

    // A set refuses a colour change: the call must leave the preview's outfit as it was and log
    // the refusal exactly once.
    shop->uiCharacter->ChangeColor(nullptr);
    EXPECT_EQ(shop->uiCharacter->characterAnimation->currentSet, AccessoryType::SET_3) << "sets keep their colours";
    EXPECT_EQ(log.Count("Can not Change Color for Sets"), 1);
}

TEST_F(ShopScreenTest, ALockedHatShowsItsPriceSellsWhenAffordableAndIsWornOnceBought) {
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    const int price = shop->GetPrice(AccessoryType::H2);
    // The gold is in place before the card is chosen, so the buy button is judged against it.
    SetGold(price - 1);
    Choose(*shop->hatCategory, AccessoryType::H2);
    EXPECT_EQ(shop->tmpPrice->text(), std::to_string(price));
    EXPECT_TRUE(shop->imgPriceCurrency->gameObject().activeSelf());
    EXPECT_FALSE(shop->btnOpen->interactable()) << "one gold short";
    ItemShop* locked = Card(*shop->hatCategory, AccessoryType::H2);
    EXPECT_EQ(locked->tmpName->text(), "TOP HAT") << "a locked card is named in words";
    EXPECT_TRUE(locked->goPrice->activeSelf());
    EXPECT_EQ(locked->tmpPrice->text(), std::to_string(price)) << "and priced";
    // HAT is what the save holds while nothing has been worn, so choosing a locked card must leave
    // it there.
    EXPECT_EQ(Shop().newShopSave->currentAccessory, AccessoryType::HAT) << "a locked hat is not worn";

    const int price3 = shop->GetPrice(AccessoryType::H3);
    // Exactly the price, the other side of the limit from one gold short: it must be enough, and
    // the purchase must leave 0.
    SetGold(price3);
    Choose(*shop->hatCategory, AccessoryType::H3);
    EXPECT_EQ(shop->tmpPrice->text(), std::to_string(price3));
    // A tap on a disabled button would make every check below fail for the same reason, so the
    // test stops here instead.
    ASSERT_TRUE(shop->btnOpen->interactable());
    Tap(*shop->btnOpen);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(Shop().IsUnlocked(AccessoryType::H3));
    // Only H3 was bought. Choosing H2 without the gold for it must not have counted.
    EXPECT_EQ(Shop().newShopSave->openCount, 1);
    // One tap both buys and wears: no second choice of the card is made before this check.
    EXPECT_EQ(Shop().newShopSave->currentAccessory, AccessoryType::H3);
    EXPECT_EQ(Shop().newShopSave->shopCategoryType, ShopCategoryType::HAT);
    EXPECT_EQ(shop->tmpNote->text(), "WORN") << "nothing left to buy";
    EXPECT_TRUE(shop->goNote->activeSelf());
    EXPECT_FALSE(shop->btnOpen->gameObject().activeSelf()) << "said in words, not on a control";
    ItemShop* card = Card(*shop->hatCategory, AccessoryType::H3);
    EXPECT_EQ(card->tmpName->text(), "CROWN");
    EXPECT_FALSE(card->goPrice->activeSelf()) << "a bought card has no price";
    EXPECT_TRUE(card->fxCard->activeSelf());
    EXPECT_TRUE(card->icon->enabled()) << "an unlocked card shows its picture";
    EXPECT_FALSE(card->goLock->activeSelf()) << "and no padlock behind it";
    EXPECT_TRUE(Card(*shop->hatCategory, AccessoryType::H2)->icon->enabled()) << "a locked card shows its picture too";
    EXPECT_EQ(Card(*shop->hatCategory, AccessoryType::H2)->icon->spriteName(), "ShopIcon_H2");
    EXPECT_TRUE(Card(*shop->hatCategory, AccessoryType::H2)->goLock->activeSelf()) << "with its padlock";
    EXPECT_NE(shop->uiCharacter->CurrentAccessory(), nullptr) << "the preview wears the hat";
}

TEST_F(ShopScreenTest, TheSetsAreSoldForTheRacesGemsAndTheHatsForGold) {
    // Plenty of gold, so a disabled button can only come from the missing gem.
    Get<DataCurrency>().Credit(CurrencyType::Gold, 100000);
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    // The tab's button sits on the parent of its icon, so the tests reach it from the icon.
    Tap(*shop->setIconTF->parent()->gameObject().GetComponent<rt::Button>());
    const int price = shop->GetPrice(AccessoryType::SET_2);
    ASSERT_EQ(shop->GetPriceCurrency(AccessoryType::SET_2), CurrencyType::Gem);
    // The purse starts without gems, so this leaves it one short. The single gem credited later
    // brings it to the price, and buying takes it to 0.
    Get<DataCurrency>().Credit(CurrencyType::Gem, price - 1);
    Choose(*shop->setCategory, AccessoryType::SET_2);
    EXPECT_EQ(shop->tmpPrice->text(), std::to_string(price));
    EXPECT_EQ(shop->imgPriceCurrency->spriteName(), "Gem");
    EXPECT_FALSE(shop->btnOpen->interactable()) << "a gem short, however much gold";
    EXPECT_EQ(Card(*shop->setCategory, AccessoryType::SET_2)->imgPriceCurrency->spriteName(), "Gem");

    Get<DataCurrency>().Credit(CurrencyType::Gem, 1);
    // SET_2 is already chosen, so the test goes to SET_3 and back. That makes it a new choice,
    // judged with the full gem count.
    Choose(*shop->setCategory, AccessoryType::SET_3);
    Choose(*shop->setCategory, AccessoryType::SET_2);
    ASSERT_TRUE(shop->btnOpen->interactable());
    Tap(*shop->btnOpen);
    EXPECT_EQ(Get<DataCurrency>().GetCurrency(CurrencyType::Gem), 0);
    EXPECT_EQ(Gold(), 100000) << "the gold is untouched";
    EXPECT_TRUE(Shop().IsUnlocked(AccessoryType::SET_2));
    EXPECT_EQ(shop->tmpGem->text(), "0") << "the shop's gem count follows";

    Tap(*shop->hatIconTF->parent()->gameObject().GetComponent<rt::Button>());
    // The gems are spent by now, so the button can only be enabled if the hat is weighed against
    // gold.
    Choose(*shop->hatCategory, AccessoryType::H4);
    EXPECT_EQ(shop->imgPriceCurrency->spriteName(), "Coin");
    EXPECT_TRUE(shop->btnOpen->interactable()) << "hats stay in gold";
}

TEST_F(ShopScreenTest, TheChestTabHidesTheBottomControlsAndCloseHidesTheShopAndItsPreview) {
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    rt::Button* chest = shop->chestIconTF->parent()->gameObject().GetComponent<rt::Button>();
    Tap(*chest);
    EXPECT_EQ(shop->categoryToOpen.get(), shop->chestCategory.get());
    EXPECT_FALSE(shop->buttonBot->activeSelf());
    EXPECT_EQ(Card(*shop->chestCategory, AccessoryType::SET_9)->tmpPrice->text(), "WIN 5 LEVELS")
        << "a chest outfit says how it is had";
    // Going back to the hats must bring the bottom controls back. No hat is worn or chosen, so a
    // note stands where the buy button would be.
    Tap(*shop->hatIconTF->parent()->gameObject().GetComponent<rt::Button>());
    EXPECT_TRUE(shop->buttonBot->activeSelf());
    EXPECT_EQ(shop->tmpNote->text(), "CHOOSE") << "nothing chosen yet: the shop says what to do";
    EXPECT_FALSE(shop->btnOpen->gameObject().activeSelf());
    // Every tab counts its pages, one page or several.
    EXPECT_EQ(shop->hatCategory->tmpPage->text(), "1/3");
    EXPECT_EQ(shop->setCategory->tmpPage->text(), "1/1");
    EXPECT_EQ(shop->chestCategory->tmpPage->text(), "1/1");

    // Found by its names in the layout, so renaming TopBar or Close there breaks this lookup.
    rt::Button* close = shop->transform().Find("TopBar")->Find("Close")->gameObject().GetComponent<rt::Button>();
    Tap(*close);
    EXPECT_FALSE(shop->isShowing);
    // The preview is checked apart from the shop's own flag, as its object must be switched off as
    // well.
    EXPECT_FALSE(shop->uiCharacter->gameObject().activeSelf());
}

TEST_F(ShopScreenTest, TheOpenTabStandsOutAndTheChosenCardIsFramedApartFromTheWornOnesCheck) {
    Shop().Unlock(AccessoryType::H1);
    Shop().UpdateCurrentAccessoryType(AccessoryType::H1, ShopCategoryType::HAT);
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    // Gives one value for each tab in the order hat, set, chest, true where its colour equals the
    // open tab's. Comparing all three also shows that the tab left behind lost the colour.
    const auto highlighted = [this] {
        std::vector<bool> open;
        for (rt::UiImage* tab : {shop->hatTab.get(), shop->setTab.get(), shop->chestTab.get()})
            open.push_back(tab->color() == shop->openTabColor);
        return open;
    };
    EXPECT_EQ(highlighted(), std::vector<bool>({true, false, false}));
    shop->OnClicked_BtnChest();
    EXPECT_EQ(highlighted(), std::vector<bool>({false, false, true}));
    shop->OnClicked_BtnSet();
    EXPECT_EQ(highlighted(), std::vector<bool>({false, true, false}));

    // Worn H1, then a locked H2 chosen: H2 has the frame of the chosen card,
    // H1 keeps the check of the worn one, and nothing is taken off.
    shop->OnClicked_BtnHat();
    Choose(*shop->hatCategory, AccessoryType::H1);
    Choose(*shop->hatCategory, AccessoryType::H2);
    // Gives the frame first and the check second, so (true, false) is a card chosen but not worn.
    const auto marks = [this](AccessoryType type) {
        ItemShop* card = Card(*shop->hatCategory, type);
        return std::pair{card->transform().Find("Chosen")->gameObject().GetComponent<rt::UiImage>()->enabled(),
                         card->fxCard->activeSelf()};
    };
    EXPECT_EQ(marks(AccessoryType::H2), std::pair(true, false)) << "chosen, not worn";
    EXPECT_EQ(marks(AccessoryType::H1), std::pair(false, true)) << "worn, no longer chosen";
    // H2 is locked, so choosing it may move the frame but must not change the hat in the save.
    EXPECT_EQ(Shop().newShopSave->wornHat, AccessoryType::H1);
    EXPECT_NE(shop->uiCharacter->CurrentAccessory(), nullptr) << "the preview keeps the worn hat";
}

// Hat and outfit are kept in separate places in the save, so wearing one must not clear the other.
TEST_F(ShopScreenTest, BuyingAHatKeepsTheOutfitWonAndBothCardsShowTheirChecks) {
    Shop().Unlock(AccessoryType::SET_9);
    Shop().UpdateCurrentAccessoryType(AccessoryType::SET_9, ShopCategoryType::CHEST);
    SetGold(shop->GetPrice(AccessoryType::H5));
    manager->ShowScreen<ScreenShop>();
    app.Steps(3);
    // The outfit worn last is a chest one, so the test moves to the hat tab before choosing a hat.
    Tap(*shop->hatIconTF->parent()->gameObject().GetComponent<rt::Button>());
    Choose(*shop->hatCategory, AccessoryType::H5);
    Tap(*shop->btnOpen);
    EXPECT_EQ(Shop().newShopSave->wornOutfit, AccessoryType::SET_9);
    EXPECT_EQ(Shop().newShopSave->wornHat, AccessoryType::H5);
    // Gives the preview a few frames to take on the new hat before it is looked at.
    app.Steps(3);
    EXPECT_EQ(shop->uiCharacter->characterAnimation->currentSet, AccessoryType::SET_9) << "the preview keeps the outfit";
    EXPECT_NE(shop->uiCharacter->CurrentAccessory(), nullptr) << "with the hat over it";
    EXPECT_TRUE(Card(*shop->hatCategory, AccessoryType::H5)->fxCard->activeSelf());
    EXPECT_TRUE(Card(*shop->chestCategory, AccessoryType::SET_9)->fxCard->activeSelf());
}

TEST_F(ShopScreenTest, EveryPictureTheAccessoryTableNamesIsPainted) {
    // Declared before the atlas, so the textures outlive the atlas built from them.
    rt::TextureLibrary textures;
    rt::SpriteAtlas atlas;
    atlas.Build(textures);
    // An empty table would pass the loop below without checking a single picture.
    ASSERT_FALSE(shop->accessoryAsset->dataList.empty());
    // Each row names three pictures. A missing one is reported with its accessory and the loop
    // goes on, so one run lists them all.
    for (const AccessoryAssetData& row : shop->accessoryAsset->dataList)
        for (const std::string& picture : {row.icon, row.icon_Shop, row.icon_BG})
            EXPECT_TRUE(atlas.Contains(picture)) << AccessoryTypeName(row.type) << ": " << picture;
}

TEST_F(ShopScreenTest, TheVideoControlPaysFiveHundredGold) {
    manager->ShowScreen<ScreenShop>();
    const int before = Gold();
    Tap(*shop->btnOpenAds);
    EXPECT_EQ(video.shown, 1);
    // The tap only starts the video. Its end is reported by hand here, and the gold is compared
    // with the amount held before the tap.
    data->OnShowRewardedAdsComplete();
    EXPECT_EQ(Gold(), before + 500);
}

}  // namespace
