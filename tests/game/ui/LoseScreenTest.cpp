/*
 * Checks the screen after a lost run: the coins it shows are paid once, on the way home, and its
 * revive control ignores touches that began before the entrance ended. The tests show the screen,
 * set the revive control by hand and run kEntranceSeconds before they expect a press to count.
 */
#include "ScreensWorld.h"

#include "engine/save/SaveStore.h"

namespace {

using LoseScreenTest = ScreensWorld;

TEST_F(LoseScreenTest, TheShownCoinsArePaidOnTheWayHomeAndFlyIntoTheCounter) {
    SetGold(100);
    game->coinCollected = 13;
    ui->ShowScreen<ScreenLoseGame>();
    lose->SetButtonRevive(false);
    Run(ScreenLoseGame::kEntranceSeconds);
    ASSERT_EQ(lose->tmpCoin->text(), "+13");

    Press(lose->btnReset.get());
    EXPECT_TRUE(home->isShowing);
    EXPECT_FALSE(lose->isShowing);
    // The wallet is paid at once, 100 plus 13, while the counter's text stays at 100 until the
    // coins arrive.
    EXPECT_EQ(Wallet().GetCurrency(CurrencyType::Gold), 113) << "what the screen showed is what it pays";
    EXPECT_EQ(currency->tmpInGUI->text(), "100") << "the counter waits for the coins";
    Run(0.5f);
    EXPECT_FALSE(currency->effectContainer->children().empty()) << "coins fly to the counter";
    Run(1.5f);
    EXPECT_EQ(currency->tmpInGUI->text(), "113");
    // Opens the save folder afresh, so the value comes from what was stored and not from the
    // wallet in memory.
    const auto saved = rt::SaveStore::Open(folder.path())->Read("DataCurrency");
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["dataList"][1], 113) << "the pay is kept";

    // Nothing more is paid for the same run.
    ui->ShowScreen<ScreenLoseGame>();
    lose->SetButtonRevive(false);
    Run(ScreenLoseGame::kEntranceSeconds);
    EXPECT_EQ(lose->tmpCoin->text(), "+0");
    Press(lose->btnReset.get());
    Run(2.0f);
    EXPECT_EQ(Wallet().GetCurrency(CurrencyType::Gold), 113);
}

TEST_F(LoseScreenTest, TheReviveTakesNoTapBeforeTheScreenHasComeUp) {
    ui->ShowScreen<ScreenLoseGame>();
    lose->SetButtonRevive(true);
    // 0.2 seconds falls inside the entrance, so this press comes too early.
    Run(0.2f);
    Press(lose->btnReviveByAds.get());
    EXPECT_EQ(video.shown, 0) << "a tap meant for the run bought a video";

    // A finger put down during the entrance and lifted after it is no choice either.
    rt::Canvas::UpdateAll();
    const rt::ScreenRect r = rt::RectTransform::Of(lose->btnReviveByAds->gameObject())->screenRect();
    const glm::vec2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    rt::Input::PointerDown(centre);
    // The entrance ends while the finger is still down, so only the release falls in the time when
    // touches count.
    Run(ScreenLoseGame::kEntranceSeconds);
    rt::Input::PointerUp(centre);
    app.Step();
    EXPECT_EQ(video.shown, 0) << "held from before the screen took touches";

    Press(lose->btnReviveByAds.get());
    EXPECT_EQ(video.shown, 1) << "once it is up, the revive is a tap away";
    EXPECT_TRUE(lose->isShowing);
}

}  // namespace
