/*
 * Runs a table of operations on the data classes and the manager, and checks for each that its
 * change is already in the store when the call returns. A row joins an action, the key of the
 * record it should write and a predicate on the JSON read back. The loop gives every row its own
 * started world, runs the action and reads the record at once, with no step between that could
 * save it later.
 */
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataReward.h"
#include "game/data/DataUser.h"
#include "game/data/NewDataShop.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

// Every operation that saves at once must be in the store before anything
// else happens: read back through a second connection on the same folder.
TEST(SavedAtOnce, EveryImmediateSaveReachesTheStore) {
    // The name serves only the failure message. The key picks the record, which may belong to
    // another class than the one called: ClaimReward on the manager is looked up under
    // DataCurrency.
    struct Case {
        const char* name;
        std::function<void(DataWorld&)> act;
        const char* key;
        std::function<bool(const nlohmann::json&)> stored;
    };
    // Enums are stored as numbers, and accessoriesProgress holds pairs of type and progress in
    // record order. The nineteen hats take indices 0 to 18 and SET_1 index 19, so H2 is found at 1
    // and SET_3, number 103, at 21. The expected progress is written as 0.4f on purpose: widened
    // to double it differs from 0.4, so a plain 0.4 would not compare equal.
    const std::vector<Case> cases = {
        {"PassLevel", [](DataWorld& w) { w.Get<DataLevel>().PassLevel(); }, "DataLevel",
         [](const nlohmann::json& j) { return j["currentLevelId"] == 2; }},
        {"PassHighestLevel", [](DataWorld& w) { w.Get<DataLevel>().PassHighestLevel(); }, "DataLevel",
         [](const nlohmann::json& j) { return j["highestLevelId"] == 2; }},
        {"SetSpeedLevel", [](DataWorld& w) { w.Get<DataPlayer>().SetSpeedLevel(3); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["speedLevel"] == 3; }},
        {"SetStrengthLevel", [](DataWorld& w) { w.Get<DataPlayer>().SetStrengthLevel(4); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["strengthLevel"] == 4; }},
        {"SetHealthLevel", [](DataWorld& w) { w.Get<DataPlayer>().SetHealthLevel(5); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["healthLevel"] == 5; }},
        {"SetCoinLevel", [](DataWorld& w) { w.Get<DataPlayer>().SetCoinLevel(6); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["coinLevel"] == 6; }},
        {"SetSkinId", [](DataWorld& w) { w.Get<DataPlayer>().SetSkinId(3); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["skinId"] == 3; }},
        {"SetMode", [](DataWorld& w) { w.Get<DataPlayer>().SetMode(1); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["mode"] == 1; }},
        {"SetKeyCollect", [](DataWorld& w) { w.Get<DataPlayer>().SetKeyCollect(2); }, "DataPlayer",
         [](const nlohmann::json& j) { return j["keyCollect"] == 2; }},
        {"UpdatePercent", [](DataWorld& w) { w.Get<NewDataShop>().UpdatePercent(AccessoryType::H2, 0.4f); },
         "NewDataShop",
         [](const nlohmann::json& j) { return j["accessoriesProgress"][1] == nlohmann::json::array({2, 0.4f}); }},
        {"Unlock", [](DataWorld& w) { w.Get<NewDataShop>().Unlock(AccessoryType::SET_3); }, "NewDataShop",
         [](const nlohmann::json& j) { return j["accessoriesProgress"][21] == nlohmann::json::array({103, 1.0}); }},
        {"UpdateCurrentAccessoryType",
         [](DataWorld& w) {
             // One call changes two fields, so the predicate asks for both: 103 for SET_3 and 3
             // for CHEST.
             w.Get<NewDataShop>().UpdateCurrentAccessoryType(AccessoryType::SET_3, ShopCategoryType::CHEST);
         },
         "NewDataShop",
         [](const nlohmann::json& j) { return j["currentAccessory"] == 103 && j["shopCategoryType"] == 3; }},
        {"UpdateLastAccessoryType", [](DataWorld& w) { w.Get<NewDataShop>().UpdateLastAccessoryType(AccessoryType::H5); },
         "NewDataShop", [](const nlohmann::json& j) { return j["lastAccessory"] == 5; }},
        {"AddOpenCount", [](DataWorld& w) { w.Get<NewDataShop>().AddOpenCount(); }, "NewDataShop",
         [](const nlohmann::json& j) { return j["openCount"] == 1; }},
        {"SetMusic", [](DataWorld& w) { w.Get<DataUser>().SetMusic(false); }, "DataUser",
         [](const nlohmann::json& j) { return j["isMusicOn"] == false; }},
        {"SetSound", [](DataWorld& w) { w.Get<DataUser>().SetSound(false); }, "DataUser",
         [](const nlohmann::json& j) { return j["isSoundOn"] == false; }},
        {"SetVibration", [](DataWorld& w) { w.Get<DataUser>().SetVibration(false); }, "DataUser",
         [](const nlohmann::json& j) { return j["isVibrationOn"] == false && j["startTime"] == "2026-03-14T12:00:00"; }},
        {"ChangeDailyRewardSaveData",
         [](DataWorld& w) {
             DataReward& reward = w.Get<DataReward>();
             // The argument is the entry the same object holds at index 0, which is why the
             // predicate looks at dataList[0]. The lookup result is dereferenced directly, so a
             // fresh record must have that entry.
             reward.ChangeDailyRewardSaveData(*reward.DailyRewardDataFindByIndex(0));
         },
         "DataReward",
         [](const nlohmann::json& j) {
             // A claim has two effects that must be saved together: the entry is closed and the
             // claim time is stamped. The expected time is the one the SetVibration row also
             // expects as startTime, so it must be the same in every run.
             return j["dataList"][0]["canClaim"] == false && j["LastClaimDate"] == "2026-03-14T12:00:00";
         }},
        {"DailyRewardSaveData",
         [](DataWorld& w) {
             DataReward& reward = w.Get<DataReward>();
             // The field is set directly on the save object, and the DailyRewardSaveData call
             // after it is what has to carry the 4 into the store.
             reward.dailyRewardSaveData->ClaimDay = 4;
             reward.DailyRewardSaveData();
         },
         "DataReward", [](const nlohmann::json& j) { return j["ClaimDay"] == 4; }},
        {"SetShowDailyReward", [](DataWorld& w) { w.Get<DataReward>().SetShowDailyReward(false); }, "DataReward",
         [](const nlohmann::json& j) { return j["isShow"] == false; }},
        {"ClaimReward", [](DataWorld& w) { w.manager().ClaimReward(RewardType::Gold, 100, 2); }, "DataCurrency",
         [](const nlohmann::json& j) { return j["dataList"][1] == 200; }},
        {"SaveData", [](DataWorld& w) { w.manager().SaveData("RATED", true); }, "RATED",
         [](const nlohmann::json& j) { return j == true; }},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the rows independent. Seven of them write DataPlayer,
        // and in a shared world a record left by an earlier row would hide an operation that saved
        // nothing.
        DataWorld world;
        world.Start();
        c.act(world);
        const std::optional<nlohmann::json> stored = world.Stored(c.key);
        // A missing record ends the whole test, because the next line dereferences the optional. A
        // wrong value only fails its own row, prints the stored JSON and lets the loop go on.
        ASSERT_TRUE(stored) << c.name;
        EXPECT_TRUE(c.stored(*stored)) << c.name << ": " << stored->dump();
    }
}
