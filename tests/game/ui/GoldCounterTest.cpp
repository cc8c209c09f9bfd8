/*
 * Checks how the gold counters follow the wallet: at once with a pulse for a plain change, or by a
 * flight of coins with a delayed count-up when the credit asks for the effect. The fixture shows
 * the currency popup and settles it at 100 gold, then the tests step the app frame by frame and
 * compare counter texts, coin positions and times. Times are only as fine as a frame, so the
 * tolerances are given in frames.
 */
#include "ScreensWorld.h"

#include <glm/geometric.hpp>

#include <vector>

namespace {

struct GoldCounterTest : ScreensWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    GoldCounterTest() {
        ui->ShowPopup<PopupCurrency>();
        SetGold(100);
        Run(0.2f);
    }
    // Coins that have landed stay in the container as inactive children, so only the active ones
    // count as flying.
    std::vector<rt::Transform*> Flying() const {
        std::vector<rt::Transform*> icons;
        for (rt::Transform* icon : currency->effectContainer->children())
            if (icon->gameObject().activeSelf()) icons.push_back(icon);
        return icons;
    }
    // How far apart on the screen: the flight moves only across it.
    static float Distance(const glm::vec3& a, const rt::RectTransform* b) {
        return glm::distance(glm::vec2(a), glm::vec2(b->transform().position()));
    }
};

TEST_F(GoldCounterTest, AChangeWithoutEffectShowsGroupedAtOnceWithAPulseAndGemsLeaveTheGoldShown) {
    // 995 plus 10 crosses a thousand, which brings the grouping comma into view.
    SetGold(995);
    Run(0.2f);
    Wallet().Credit(CurrencyType::Gold, 10);
    EXPECT_EQ(currency->tmpInGUI->text(), "1,005");
    EXPECT_EQ(currency->tmpInGame->text(), "1,005");
    app.Step();
    EXPECT_GT(currency->tmpInGUI->transform().localScale().x, 1.0f) << "pulsing";
    Run(0.15f);
    EXPECT_EQ(currency->tmpInGUI->transform().localScale().x, 1.0f);

    Wallet().Credit(CurrencyType::Gem, 7);
    EXPECT_EQ(currency->tmpInGUI->text(), "1,005") << "gems have counters of their own";
    EXPECT_EQ(currency->tmpInGame->text(), "1,005");
}

TEST_F(GoldCounterTest, AFlightSendsTenCoinsToTheInGameCounterCountsUpASecondLaterAndSettlesAfterTheLast) {
    currency->SetCurrencyInGame(true);  // both counters on screen: the in-game one is the target
    // The last argument asks for the coin flight; the credits without it change the text at once.
    Wallet().Credit(CurrencyType::Gold, 50, true);
    // When each step is first seen, in seconds after the change.
    std::vector<float> launches;
    float countUp = -1.0f, counted = -1.0f, settled = -1.0f;
    rt::Transform* first = nullptr;
    glm::vec3 landing{0.0f};  // where the first coin was last seen flying
    // The first coin may be out before any frame has run, and then its launch counts as time 0.
    if (!Flying().empty()) {
        launches.push_back(0.0f);
        first = Flying().front();
    }
    // 90 frames are 1.5 seconds, enough for the launches, the count-up and the settling about a
    // second after the last launch.
    for (int frame = 1; frame <= 90; ++frame) {
        app.Step();
        const float t = frame * kFrame;
        const std::vector<rt::Transform*> icons = Flying();
        // Updated only while the coin is active, so it keeps the last position seen in flight.
        if (first && first->gameObject().activeSelf()) landing = first->position();
        // A launch shows as more active coins than launches noted so far. This holds while no coin
        // lands before the tenth is out: nine gaps of at most two frames take 0.3 seconds.
        if (static_cast<int>(icons.size()) > static_cast<int>(launches.size()) && launches.size() < 10u) {
            launches.push_back(t);
            if (!first) first = icons.front();
        }
        const std::string shown = currency->tmpInGUI->text();
        if (countUp < 0.0f && shown != "100") countUp = t;
        if (counted < 0.0f && shown == "150") counted = t;
        if (settled < 0.0f && currency->dicCurrency[CurrencyType::Gold] == 150) settled = t;
    }
    ASSERT_EQ(launches.size(), 10u);
    for (std::size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GE(launches[i] - launches[i - 1], 0.01f) << "coin " << i;
        // A frame lasts about 0.0167 s, longer than the wait, so the gap between launches is one
        // or two frames.
        EXPECT_LE(launches[i] - launches[i - 1], 2.0f * kFrame + 1e-4f) << "a wait of 0.01 s lasts a frame or two";
    }
    // Seen a frame before it lands and goes back to the pool.
    EXPECT_LT(Distance(landing, currency->rtInGame.get()), 5.0f) << "the coins fly to the in-game counter";
    EXPECT_GT(Distance(landing, currency->rtInGUI.get()), 20.0f);
    EXPECT_EQ(currency->tmpInGame->text(), "150");
    EXPECT_NEAR(countUp, 1.0f, 1.5f * kFrame) << "the count-up starts a second after the change";
    EXPECT_NEAR(counted - countUp, 0.1f, 1.5f * kFrame) << "and lasts a tenth";
    EXPECT_GE(settled, 1.1f);
    EXPECT_NEAR(settled - launches.back(), 1.0f + kFrame, 1.5f * kFrame) << "a second after the last launch's wait";

    // A second flight takes the same ten coins from the pool.
    const std::size_t made = currency->effectContainer->children().size();
    currency->TestEffectInGUI(400);
    Run(1.3f);
    // An unchanged child count shows that the second flight created no new coins.
    EXPECT_EQ(currency->effectContainer->children().size(), made);
    EXPECT_EQ(currency->tmpInGUI->text(), "400");
}

TEST_F(GoldCounterTest, AFlightAimsAtTheCounterOnScreenAndNoneFliesWhenBothAreHidden) {
    // A showing hides the in-game counter, as over the home screen.
    Wallet().Credit(CurrencyType::Gold, 50, true);
    // 55 frames are about 0.92 seconds, so the leading coin is near its target but still active.
    app.Steps(55);  // most of the way
    ASSERT_FALSE(Flying().empty());
    EXPECT_LT(Distance(Flying().front()->position(), currency->rtInGUI.get()), 20.0f)
        << "the coins fly to the counter the player sees";
    Run(1.3f);
    EXPECT_EQ(currency->tmpInGUI->text(), "150");

    currency->SetCurrencyInGUI(false);
    Wallet().Credit(CurrencyType::Gold, 50, true);
    app.Step();
    EXPECT_TRUE(Flying().empty());
    Run(1.3f);
    // The wallet holds 200 by now, while the text keeps the last value it showed.
    EXPECT_EQ(currency->tmpInGUI->text(), "150") << "a change no counter shows is not shown";
}

}  // namespace
