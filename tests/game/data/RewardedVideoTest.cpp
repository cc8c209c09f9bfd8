/*
 * Follows a rewarded video from the request to the payment. OnShowRewardedAds asks the installed
 * provider whether a video is ready, shows it, and the requested kind is kept in currentAdsKey.
 * OnShowRewardedAdsComplete then pays for that kind, through a registered handler or by crediting
 * gold. The fake provider never reports back, so the tests call the completion themselves. Direct
 * reward claims and the reward text are checked as well.
 */
#include "game/data/DataCurrency.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Showing only counts the call, which lets a test tell a refused request from a shown one and
// decide for itself when, or whether, the video completes.
class FakeVideo : public IRewardedVideo {
public:
    bool ready = true;
    int shown = 0;
    bool CanShowRewardedAd() override { return ready; }
    void ShowRewardedAds() override { ++shown; }
};

// The provider is a static setting that points at this fixture's own member, and DataWorld's
// destructor resets it, so it does not carry over to the next test.
struct RewardedVideoTest : ::testing::Test {
    DataWorld world;
    FakeVideo video;
    std::vector<std::string> paid;

    void SetUp() override {
        DataManager& manager = world.Start();
        DataManager::SetRewardedVideo(&video);
        // Each handler records its kind's number as text. ADD_SKIN_PRICE gets none because the
        // manager pays that one itself in gold. The kind is captured by value, as the loop
        // variable is gone by the time a handler runs.
        for (AdType type : {AdType::X5_REWARD, AdType::LEVEL_CONTINUE, AdType::MORE_KEY, AdType::SKIN_KEY,
                            AdType::LEVEL_REWARD_X2})
            manager.SetRewardHandler(type, [this, type] { paid.push_back(std::to_string(static_cast<int>(type))); });
    }
    int Gold() { return world.Get<DataCurrency>().GetCurrency(CurrencyType::Gold); }
};

}  // namespace

// A kind that pays nothing is still shown and still returns true; only the payment differs. The
// expected texts are the kinds' numbers, such as "9" for X5_REWARD.
TEST_F(RewardedVideoTest, EachKindPaysItsOwnRewardAndTheRestNothing) {
    struct Case {
        AdType type;
        std::vector<std::string> handlers;
        int gold;
    };
    const std::vector<Case> cases = {
        {AdType::None, {}, 0},           {AdType::DAILYREWARD_X3, {}, 0}, {AdType::SHOP_DAILY_BONUS, {}, 0},
        {AdType::PURCHASE_SKIN, {}, 0},  {AdType::PURCHASE_SKY, {}, 0},   {AdType::LEVEL_REWARD_X2, {"5"}, 0},
        {AdType::PUZZLE_SKIP_1, {}, 0},  {AdType::PUZZLE_SKIP_2, {}, 0},  {AdType::PUZZLE_SKIP_3, {}, 0},
        {AdType::X5_REWARD, {"9"}, 0},   {AdType::LEVEL_CONTINUE, {"10"}, 0}, {AdType::MORE_KEY, {"11"}, 0},
        {AdType::ADD_SKIN_PRICE, {}, 500}, {AdType::SKIN_KEY, {"13"}, 0},
    };
    for (const Case& c : cases) {
        paid.clear();
        // Gold adds up over the loop, so only the difference counts: SKIN_KEY comes after the 500
        // from ADD_SKIN_PRICE and must add 0.
        const int before = Gold();
        EXPECT_TRUE(world.manager().OnShowRewardedAds("PLACEMENT", c.type));
        world.manager().OnShowRewardedAdsComplete();
        EXPECT_EQ(paid, c.handlers) << static_cast<int>(c.type);
        EXPECT_EQ(Gold() - before, c.gold) << static_cast<int>(c.type);
    }
}

// Requests do not queue. The second overwrites the remembered kind, so one completion pays
// MORE_KEY ("11") and nothing for X5_REWARD.
TEST_F(RewardedVideoTest, TheLastRequestBeforeTheRewardIsTheOnePaid) {
    world.manager().OnShowRewardedAds("X5_REWARD", AdType::X5_REWARD);
    world.manager().OnShowRewardedAds("MORE_KEY", AdType::MORE_KEY);
    world.manager().OnShowRewardedAdsComplete();
    EXPECT_EQ(paid, std::vector<std::string>{"11"});
    // The kind is remembered after the reward: a late second report pays again.
    EXPECT_EQ(world.manager().currentAdsKey, AdType::MORE_KEY);
}

// Every request raises the eligible event first, then the request event with its outcome; the
// popup follows only on a refusal.
TEST_F(RewardedVideoTest, ReadyVideoIsShownAndTrackedNotReadyOneIsRefused) {
    std::vector<std::string> events;
    DataManager::OnRewardedAdEligible.AddListener([&] { events.push_back("eligible"); });
    DataManager::OnRewardedAdRequested.AddListener(
        [&](const std::string& placement, bool shown) { events.push_back(placement + (shown ? " shown" : " not ready")); });
    DataManager::OnNotifyPlayer.AddListener([&](const std::string& text) { events.push_back("popup " + text); });
    LogCapture log;

    EXPECT_TRUE(world.manager().OnShowRewardedAds("X5_REWARD", AdType::X5_REWARD));
    EXPECT_EQ(video.shown, 1);
    video.ready = false;
    EXPECT_FALSE(world.manager().OnShowRewardedAds("ADD_SKIN_PRICE", AdType::ADD_SKIN_PRICE));
    EXPECT_EQ(video.shown, 1);
    // Having no provider is handled like a video that is not ready: the same false result, events
    // and popup, with no call through the null pointer.
    DataManager::SetRewardedVideo(nullptr);
    EXPECT_FALSE(world.manager().OnShowRewardedAds("MORE_KEY", AdType::MORE_KEY));

    EXPECT_EQ(events, (std::vector<std::string>{"eligible", "X5_REWARD shown", "eligible", "ADD_SKIN_PRICE not ready",
                                                "popup Ads not ready yet.", "eligible", "MORE_KEY not ready",
                                                "popup Ads not ready yet."}));
    EXPECT_EQ(log.Count("[DataManager]  OnShowRewardedAds X5_REWARD"), 1);
}

// The gold arrives with the completion report, and one report makes one credit of 500.
TEST_F(RewardedVideoTest, ShopVideoCreditsFiveHundredGoldOnce) {
    world.manager().OnShowRewardedAds("ADD_SKIN_PRICE", AdType::ADD_SKIN_PRICE);
    LogCapture log;
    world.manager().OnShowRewardedAdsComplete();
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(log.Count("[DataManager]  OnShowRewardedAdsComplete "), 1);
    EXPECT_EQ(log.Count("[ulog] Credit currency: type-Gold - value:500 - reason:"), 1);
}

// Gems are paid out as gold: 10 * 3 = 30, plus 100 * 1, makes 130, and the gem balance stays 0.
// Hat_3 and Currency add nothing. The stored total matches without a separate save call.
TEST_F(RewardedVideoTest, ClaimRewardPaysGoldAndGemsInGoldAndSaves) {
    world.manager().ClaimReward(RewardType::Gem, 10, 3);
    world.manager().ClaimReward(RewardType::Gold, 100, 1);
    world.manager().ClaimReward(RewardType::Hat_3, 100, 1);
    world.manager().ClaimReward(RewardType::Currency, 100, 1);
    EXPECT_EQ(Gold(), 130);
    EXPECT_EQ(world.Get<DataCurrency>().GetCurrency(CurrencyType::Gem), 0);
    EXPECT_EQ((*world.Stored("DataCurrency"))["dataList"][1], 130);
}

// Only the gold and gem kinds give text here; Hat and Skin_2 give an empty string. Grouping starts
// at four digits, so 999 stays as it is, and a minus sign stays in front of the grouped digits.
TEST_F(RewardedVideoTest, RewardTextGroupsThousands) {
    const std::vector<std::tuple<RewardType, int, std::string>> cases = {
        {RewardType::Gold, 1234567, "1,234,567"}, {RewardType::Gem, 1000, "1,000"}, {RewardType::Gold, 999, "999"},
        {RewardType::Gold, 0, "0"},               {RewardType::Gold, -4500, "-4,500"}, {RewardType::Hat, 1234, ""},
        {RewardType::Skin_2, 5, ""},
    };
    for (const auto& [type, value, text] : cases) EXPECT_EQ(world.manager().GetReward(type, value), text) << value;
}
