// The windowed game as a player meets it: a real window, the real start-up,
// and a mouse that presses play, holds to run and clicks to punch, fed to the
// window as the desktop would send it.
#include "WindowedWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UIManager.h"
#include "game/data/DataCurrency.h"
#include "game/data/NewDataShop.h"
#include "game/ui/ItemShop.h"
#include "game/ui/PopupQuit.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AdsManager.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ScreenWinGame.h"
#include "game/ui/SettingsController.h"
#include "game/ui/ShopCategory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class WindowedGame : public WindowedWorld {};

TEST_F(WindowedGame, BackClosesTheShopThenTheSettingsPanelThenAsksAndYesEndsTheGameWithTheSave) {
    ASSERT_TRUE(RunUntil(Ready, 20.0f)) << "start-up did not finish";
    UIManager& ui = *UIManager::Instance();
    ScreenHome* home = ui.GetScreen<ScreenHome>();
    ScreenShop* shop = ui.GetScreen<ScreenShop>();
    PopupQuit* quit = ui.GetPopup<PopupQuit>();
    ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvGroup->alpha() > 0.99f; }, 5.0f));
    DataManager::Instance()->GetData<DataCurrency>()->Credit(CurrencyType::Gold, 5000);  // a few levels' pay
    Frames(10);

    // The shop: choose the first locked hat and buy it.
    Click(*home->btnShop);
    ASSERT_TRUE(shop->isShowing) << "the shop control did not open the shop";
    ItemShop* hat = nullptr;
    for (const auto& card : shop->hatCategory->itemShopList)
        if (card && !card->isUnlocked && card->transform().parent()->gameObject().activeInHierarchy()) {
            hat = card.get();
            break;
        }
    ASSERT_NE(hat, nullptr) << "no locked hat on the open page";
    const AccessoryType bought = hat->type;
    Click(*hat);
    ASSERT_EQ(shop->typeToOpen, bought) << "the card did not take the touch";
    Click(*shop->btnOpen);
    ASSERT_TRUE(hat->isUnlocked) << "the buy control did not buy";

    // Back leaves the shop for the home screen, without asking to quit.
    Back();
    EXPECT_FALSE(shop->isShowing);
    EXPECT_EQ(quit->GetCanvasGroup()->alpha(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return home->cvGroup->alpha() > 0.99f; }, 2.0f)) << "the home screen did not come back";

    // The settings panel folded down; back folds it up, again without asking.
    SettingsController& settings = *home->settingsController;
    Click(*settings.tglSettings);
    ASSERT_TRUE(settings.tglSettings->isOn()) << "the gear did not open the panel";
    Frames(30);
    const float open = settings.rtf->sizeDelta().y;
    Back();
    EXPECT_FALSE(settings.tglSettings->isOn());
    EXPECT_EQ(quit->GetCanvasGroup()->alpha(), 0.0f);
    Frames(30);
    EXPECT_LT(settings.rtf->sizeDelta().y, open) << "the panel did not fold up";

    // On the bare home screen back asks, and yes ends the game.
    Back();
    ASSERT_EQ(quit->GetCanvasGroup()->alpha(), 1.0f) << "back on the bare home screen did not ask to quit";
    Click(*quit->btnYes);
    EXPECT_TRUE(RunUntil([&] { return app_->quitRequested(); }, 1.0f)) << "yes did not end the frame loop";
    const int gold = DataManager::Instance()->GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold);
    app_.reset();  // the window closes as the program ends

    // What the next launch reads.
    rt::App next;
    DataManager* data = DataManager::Create();
    data->OnInit();
    const NewDataShop* saved = data->GetData<NewDataShop>();
    EXPECT_TRUE(saved->IsUnlocked(bought));
    EXPECT_EQ(saved->newShopSave->currentAccessory, bought);
    EXPECT_EQ(data->GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold), gold);
    EXPECT_LT(gold, 5000);
}

TEST_F(WindowedGame, ReachesTheHomeScreenAndPlaysTheFirstLevelToItsWinScreen) {
    ASSERT_TRUE(RunUntil(Ready, 20.0f)) << "start-up did not finish";
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->alpha() > 0.99f; }, 5.0f));

    rt::Canvas::UpdateAll();
    const rt::ScreenRect play = rt::RectTransform::Of(home->cvg_Play->gameObject())->screenRect();
    const glm::vec2 centre{play.x + 0.5f * play.width, play.y + 0.5f * play.height};
    Frames(90);  // the play control takes touches a moment after the screen shows
    Click(centre);
    GameManager& game = *GameManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return game.IsLevelStart(); }, 5.0f)) << "the play control did not start the level";

    // Hold to run straight down the road until the crowd reaches the fight.
    const glm::vec2 finger{0.5f * kWidth, 0.75f * kHeight};
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    ASSERT_TRUE(RunUntil([&] { return game.IsLevelFight(); }, 90.0f)) << "the crowd never reached the fight";
    PushMouse(SDL_MOUSEBUTTONUP, finger);

    // Punch at a steady human rhythm until the win screen shows.
    ScreenWinGame* win = UIManager::Instance()->GetScreen<ScreenWinGame>();
    bool won = false;
    for (int tap = 0; tap < 200 && !won; ++tap) {
        Click(finger);
        won = RunUntil([&] { return win->isShowing; }, 0.4f);
    }
    if (!won) won = RunUntil([&] { return win->isShowing; }, 20.0f);
    EXPECT_TRUE(won) << "the level did not end on the win screen";
}

TEST_F(WindowedGame, ATapBesideTheShopStartsNoRunBackInARunAsksAndATapAsTheLoseScreenComesUpBuysNoVideo) {
    ASSERT_TRUE(RunUntil(Ready, 20.0f)) << "start-up did not finish";
    UIManager& ui = *UIManager::Instance();
    ScreenHome* home = ui.GetScreen<ScreenHome>();
    ScreenShop* shop = ui.GetScreen<ScreenShop>();
    ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->alpha() > 0.99f; }, 5.0f));
    Frames(90);  // the play control takes touches a moment after the screen shows
    GameManager& game = *GameManager::Instance();

    // A tap on the shop control's very edge opens the shop, and no run starts.
    rt::Canvas::UpdateAll();
    const rt::ScreenRect shopRect = rt::RectTransform::Of(home->btnShop->gameObject())->screenRect();
    Click(glm::vec2{shopRect.x + shopRect.width - 1.0f, shopRect.y + 0.5f * shopRect.height});
    EXPECT_TRUE(shop->isShowing) << "a tap on the shop control's edge did not open the shop";
    Frames(30);
    EXPECT_FALSE(game.IsLevelStart()) << "a tap on the shop control's edge started the run";
    Back();
    ASSERT_TRUE(RunUntil([&] { return home->cvg_Play->blocksRaycasts() && home->cvGroup->alpha() > 0.99f; }, 3.0f));

    // Holding the road starts the run at once, and the same finger runs the crowd.
    const glm::vec2 finger{0.5f * kWidth, 0.5f * kHeight};
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    Frames(2);
    EXPECT_TRUE(game.IsLevelStart()) << "the run waited for the finger to lift";
    ScreenInGame* run = ui.GetScreen<ScreenInGame>();
    ASSERT_TRUE(RunUntil([&] { return run->isShowing; }, 5.0f));
    Player& crowd = *game.GetPlayer();
    const float start = crowd.FirstEntity()->GetPosition().z;
    Frames(60);
    EXPECT_GT(crowd.FirstEntity()->GetPosition().z, start + 0.5f) << "the held finger did not run the crowd";

    // Back asks, with the run standing still; GO ON goes on once the finger is down again.
    Back();
    const float asked = crowd.FirstEntity()->GetPosition().z;
    PushMouse(SDL_MOUSEBUTTONUP, finger);
    Frames(30);
    ASSERT_EQ(run->groupQuit->alpha(), 1.0f) << "back in a run did not ask";
    EXPECT_TRUE(run->isShowing) << "back in a run ended it";
    EXPECT_NEAR(crowd.FirstEntity()->GetPosition().z, asked, 0.05f) << "the run went on under the question";
    Click(Centre(*run->btnGoOn));
    EXPECT_EQ(run->groupQuit->alpha(), 0.0f) << "GO ON did not close the question";
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    Frames(60);
    EXPECT_GT(crowd.FirstEntity()->GetPosition().z, asked + 0.5f) << "the run did not go on";

    // The crowd is wiped out while the finger taps on; a tap 0.2 s after the
    // lose screen comes up lands on REVIVE and must not start a video.
    ASSERT_TRUE(RunUntil([] { return AdsManager::Instance()->CanShowRewardedAd(); }, 5.0f)) << "no video ever loaded";
    std::vector<PlayerEntity*> members;
    for (const auto& member : crowd.entitiesList) members.push_back(member.get());
    for (PlayerEntity* member : members) member->OnDead();
    ScreenLoseGame* lose = ui.GetScreen<ScreenLoseGame>();
    ASSERT_TRUE(RunUntil([&] { return lose->isShowing; }, 3.0f));
    PushMouse(SDL_MOUSEBUTTONUP, finger);
    Frames(11);
    Click(Centre(*lose->btnReviveByAds));
    Frames(10);
    EXPECT_FALSE(DataManager::Instance()->IsShowingRewardedAds()) << "a stray tap bought a video";
    EXPECT_TRUE(lose->isShowing);

    // Once the screen is up, the same tap is a choice.
    Frames(30);
    Click(Centre(*lose->btnReviveByAds));
    EXPECT_TRUE(RunUntil([] { return DataManager::Instance()->IsShowingRewardedAds(); }, 1.0f))
        << "REVIVE took no tap once the screen was up";
}

}  // namespace
