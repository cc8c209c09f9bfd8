/*
 * Checks the shop's saved record, the accessory table and the skin table. A test either starts the
 * DataWorld on an empty store and gets a fresh record, or stores an older JSON record first and
 * lets the start migrate it. Later changes go through NewDataShop and are read back from the live
 * record, its queries or the stored JSON. The order of the entries matters as much as their
 * values, because the search for an accessory in progress follows it.
 */
#include "game/data/AccessoryAsset.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct ShopDataTest : ::testing::Test {
    DataWorld world;
    NewDataShop& shop() { return world.Get<NewDataShop>(); }
};

// Drops the progress values and keeps the container's own iteration order, so a test can check
// positions as well as membership.
std::vector<AccessoryType> Order(const NewShopSave& save) {
    std::vector<AccessoryType> order;
    for (const auto& [type, progress] : save.accessoriesProgress) order.push_back(type);
    return order;
}

}  // namespace

TEST_F(ShopDataTest, FreshRecordKnowsEveryAccessoryButThePlaceholdersAllLocked) {
    world.Start();
    const NewShopSave& save = *shop().newShopSave;
    // H1 to H19 fill indices 0 to 18 and SET_1 to SET_12 indices 19 to 30: 19 + 12 = 31.
    ASSERT_EQ(save.accessoriesProgress.size(), 31u);
    EXPECT_EQ(Order(save).front(), AccessoryType::H1);
    EXPECT_EQ(Order(save)[18], AccessoryType::H19);
    EXPECT_EQ(Order(save)[19], AccessoryType::SET_1);
    EXPECT_EQ(Order(save).back(), AccessoryType::SET_12);
    EXPECT_EQ(save.shopCategoryType, ShopCategoryType::HAT);
    EXPECT_EQ(shop().GetAllAccessoriesZeroPercent().size(), 31u);

    // Capturing starts after the world does, so the exact comparison below sees the two queries
    // alone: H1 is known and logs nothing, HAT has no entry and logs one line.
    LogCapture log;
    EXPECT_FALSE(shop().IsUnlocked(AccessoryType::H1));
    EXPECT_FALSE(shop().IsUnlocked(AccessoryType::HAT));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Type HAT not found"});
}

TEST_F(ShopDataTest, OldRecordIsMigratedKeepingItsProgress) {
    nlohmann::json progress = nlohmann::json::array();
    // Builds an older record as [type, progress] pairs: SET_12 is left out for the migration to
    // add, and H3 is complete so that its survival can be seen.
    for (AccessoryType type : kAccessoryTypes)
        if (!IsAccessoryPlaceholder(type) && type != AccessoryType::SET_12)
            progress.push_back({static_cast<int>(type), type == AccessoryType::H3 ? 1.0 : 0.0});
    ASSERT_EQ(progress.size(), 30u);
    // The store has to be filled before the start, which is when the record is read and migrated.
    world.Store("NewDataShop", {{"shopCategoryType", 0}, {"currentAccessory", 3}, {"lastAccessory", 0},
                                {"accessoriesProgress", progress}, {"openCount", 2}});
    // The migration logs during the start, so the capture must already be running.
    LogCapture log;
    world.Start();

    EXPECT_EQ(shop().newShopSave->accessoriesProgress.size(), 31u);
    EXPECT_EQ(Order(*shop().newShopSave).back(), AccessoryType::SET_12);
    EXPECT_EQ(shop().newShopSave->shopCategoryType, ShopCategoryType::HAT);
    EXPECT_TRUE(shop().IsUnlocked(AccessoryType::H3));
    // The stored count of 2 survives too: 3000 + 2 * 1500 = 6000.
    EXPECT_EQ(shop().GetOpenPrice(), 6000);
    EXPECT_EQ(log.Count("New data shop has updated"), 1);
    EXPECT_EQ(log.Count("NewDataShop has Update!!"), 1);
    EXPECT_EQ((*world.Stored("NewDataShop"))["shopCategoryType"], 0);  // saved with the next change
}

TEST_F(ShopDataTest, ARecordFromBeforeHatsWentOverOutfitsWearsWhatItChoseAndAHatThenKeepsTheOutfit) {
    // A single chosen accessory has to be split into two slots: 3 goes to the hat, 109 to the
    // outfit, 0 to neither. HAT and SET_0 mark an empty slot.
    struct Case {
        int chosen;
        AccessoryType hat, outfit;
    };
    for (const Case& c : {Case{3, AccessoryType::H3, AccessoryType::SET_0}, Case{109, AccessoryType::HAT, AccessoryType::SET_9},
                          Case{0, AccessoryType::HAT, AccessoryType::SET_0}}) {
        // With no wornHat or wornOutfit key, both slots must be derived from currentAccessory.
        const nlohmann::json stored = {{"shopCategoryType", 1}, {"currentAccessory", c.chosen}, {"lastAccessory", 0},
                                       {"accessoriesProgress", nlohmann::json::array()}, {"openCount", 0}};
        NewShopSave save;
        save.FromJson(rt::JsonReader(stored, "NewDataShop"));
        EXPECT_EQ(save.wornHat, c.hat) << c.chosen;
        EXPECT_EQ(save.wornOutfit, c.outfit) << c.chosen;
    }

    world.Start();
    shop().UpdateCurrentAccessoryType(AccessoryType::SET_9, ShopCategoryType::CHEST);
    shop().UpdateCurrentAccessoryType(AccessoryType::H2, ShopCategoryType::HAT);
    EXPECT_TRUE(shop().IsWorn(AccessoryType::SET_9)) << "the hat goes over the outfit";
    EXPECT_TRUE(shop().IsWorn(AccessoryType::H2));
    // SET_9 went in under CHEST and SET_3 comes under SET, yet both use the one outfit slot, so
    // the second replaces the first and leaves the hat alone.
    shop().UpdateCurrentAccessoryType(AccessoryType::SET_3, ShopCategoryType::SET);
    EXPECT_FALSE(shop().IsWorn(AccessoryType::SET_9)) << "one outfit at a time";
    EXPECT_TRUE(shop().IsWorn(AccessoryType::H2));
    // Nothing here asks for a save: changing the worn accessory writes the record by itself.
    const nlohmann::json saved = *world.Stored("NewDataShop");
    EXPECT_EQ(saved["wornHat"], static_cast<int>(AccessoryType::H2));
    EXPECT_EQ(saved["wornOutfit"], static_cast<int>(AccessoryType::SET_3));
}

TEST_F(ShopDataTest, ProgressIsWalkedInTheRecordsOrder) {
    world.Start();
    // HAT doubles as the answer when no entry is in progress.
    EXPECT_EQ(shop().GetProgressingAccessory(), AccessoryType::HAT);
    shop().Unlock(AccessoryType::H2);
    EXPECT_EQ(shop().GetProgressingAccessory(), AccessoryType::HAT);  // complete is not in progress
    // SET_5 is updated before H9, so that the order of updates and the order of the record give
    // different answers.
    shop().UpdatePercent(AccessoryType::SET_5, 0.4f);
    shop().UpdatePercent(AccessoryType::H9, 0.2f);
    EXPECT_EQ(shop().GetProgressingAccessory(), AccessoryType::H9);  // H9 comes first in the record
    // Back at zero, H9 counts as not started and the search moves on to SET_5.
    shop().UpdatePercent(AccessoryType::H9, 0.0f);
    EXPECT_EQ(shop().GetProgressingAccessory(), AccessoryType::SET_5);
    EXPECT_TRUE(shop().IsUnlocked(AccessoryType::H2));

    const auto zero = shop().GetAllAccessoriesZeroPercent();
    // 31 entries less H2, which is complete, and SET_5 at 0.4 leave 29; H9 is back among them, and
    // once only.
    EXPECT_EQ(zero.size(), 29u);
    EXPECT_EQ(std::count(zero.begin(), zero.end(), AccessoryType::H9), 1);

    EXPECT_EQ(shop().GetOpenPrice(), 3000);
    shop().AddOpenCount();
    EXPECT_EQ(shop().GetOpenPrice(), 4500);
}

TEST_F(ShopDataTest, AccessoryTableHasEveryWearableWithItsPicturesAndModel) {
    DataManager& manager = world.Start();
    const auto table = manager.GetDataConfig<AccessoryAsset>();
    ASSERT_NE(table, nullptr);
    for (AccessoryType type : kAccessoryTypes) {
        // Only HAT may lack a row; any other type in the list needs one, with its pictures and
        // model.
        if (type == AccessoryType::HAT) continue;
        const AccessoryAssetData* row = table->FindByType(type);
        ASSERT_NE(row, nullptr) << AccessoryTypeName(type);
        EXPECT_FALSE(row->icon.empty() || row->icon_Shop.empty() || row->icon_BG.empty() || row->icon_BG_Shop.empty() ||
                     row->model.empty())
            << AccessoryTypeName(type);
        // A positive price is required of gold rows only.
        if (row->currencyType == CurrencyType::Gold) {
            EXPECT_GT(row->priceValue, 0) << AccessoryTypeName(type);
        }
    }
    EXPECT_EQ(table->FindByType(AccessoryType::HAT), nullptr);
    EXPECT_TRUE(AccessoryAsset::IsHat(AccessoryType::H19));
    EXPECT_FALSE(AccessoryAsset::IsOutfit(AccessoryType::H19));
    EXPECT_TRUE(AccessoryAsset::IsOutfit(AccessoryType::SET_0));
    EXPECT_FALSE(AccessoryAsset::IsHat(AccessoryType::SET_0));
}

// An id is first clamped to the range from 0 to the number of rows, then looked up by value; null
// means that no row has the clamped id.
TEST(NewSkinAsset, LookupClampsTheIdToTheRowCount) {
    NewSkinAsset ten;
    for (int id = 1; id <= 10; ++id) ten.dataList.push_back({id, glm::vec4(1.0f), ""});
    EXPECT_EQ(ten.FindByID(25)->id, 10);
    EXPECT_EQ(ten.FindByID(4)->id, 4);
    EXPECT_EQ(ten.FindByID(-3), nullptr);  // clamped to 0, which this table lacks
    // The row is appended last and still found under id 0: the position in the list does not
    // matter.
    ten.dataList.push_back({0, glm::vec4(0.5f), ""});
    EXPECT_EQ(ten.FindByID(-3)->id, 0);
    EXPECT_EQ(NewSkinAsset{}.PickRandom(), nullptr);
}

TEST_F(ShopDataTest, ShippedSkinsAreGreyFourPlayerColoursAndTheEnemy) {
    DataManager& manager = world.Start();
    const auto skins = manager.GetDataConfig<NewSkinAsset>();
    ASSERT_NE(skins, nullptr);
    std::set<std::tuple<float, float, float>> colours;
    for (int id = 0; id <= 5; ++id) {
        const NewSkinAssetData* skin = skins->FindByID(id);
        ASSERT_NE(skin, nullptr) << id;
        // A non-null row is not enough, because a too large id is clamped: in a table of ids 1 to
        // 4, asking for 5 returns row 4.
        EXPECT_EQ(skin->id, id);
        colours.insert({skin->mainColor.r, skin->mainColor.g, skin->mainColor.b});
    }
    // Six entries in the set mean that no two skins share the same red, green and blue; alpha is
    // not compared.
    EXPECT_EQ(colours.size(), 6u);
    const glm::vec4 grey = skins->FindByID(0)->mainColor;
    EXPECT_NEAR(grey.r, grey.g, 0.05f);  // the neutral one has no hue
    EXPECT_NEAR(grey.g, grey.b, 0.05f);
    const glm::vec4 enemy = skins->FindByID(5)->mainColor;
    EXPECT_GT(enemy.r, 2.0f * enemy.g);  // the enemies are red
}
