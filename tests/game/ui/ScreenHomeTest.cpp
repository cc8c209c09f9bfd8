/*
 * Checks the home screen together with the data, game and screens it drives: upgrades, mode
 * switch, level start, settings, colour, back key, daily reward, shop and gem count. Most tests
 * set the saved data first, show the screen, press its controls and then compare both the widgets
 * and the stored state. Showing the screen blocks play for a second, so tests that start a level
 * or check that block run the app past it first.
 */
#include "ScreensWorld.h"

#include "engine/ui/Toggle.h"
#include "game/data/DataReward.h"
#include "game/data/NewSkinAsset.h"
#include "game/data/DataUser.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"
#include "game/services/AudioManager.h"
#include "game/ui/SettingsController.h"
#include "game/services/ColoredParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/save/SaveStore.h"
#include "engine/render/ParticleSystem.h"

using ScreenHomeTest = ScreensWorld;

// The first upgrade costs 125, so 124 gold leaves both controls off by a single coin.
TEST_F(ScreenHomeTest, UpgradeControlsFollowTheGoldAndABuyRaisesTheLevel) {
    SetGold(124);
    ui->ShowScreen<ScreenHome>();
    EXPECT_EQ(home->tmpLevel->text(), "LEVEL 1");
    // Both upgrades start at the same level and price, so one loop puts the same checks to each
    // control.
    for (auto [image, marker, level, price] :
         {std::tuple{home->imgHealth.get(), home->goHealthOn.get(), home->tmpHealth.get(), home->tmpHealthPrice.get()},
          std::tuple{home->imgStrength.get(), home->goStrengthOn.get(), home->tmpStrength.get(),
                     home->tmpStrengthPrice.get()}}) {
        EXPECT_TRUE(home->sprOff.ShownOn(image));
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(level->text(), "LV.1");
        EXPECT_EQ(price->text(), "125");
    }

    // One more coin: the wallet's change refreshes both controls.
    Wallet().Credit(CurrencyType::Gold, 1);
    EXPECT_TRUE(home->sprOn.ShownOn(home->imgHealth.get()));
    EXPECT_TRUE(home->sprOn.ShownOn(home->imgStrength.get()));
    EXPECT_TRUE(home->goHealthOn->activeSelf());
    EXPECT_TRUE(home->goStrengthOn->activeSelf());

    Press(home->btnHealth.get());
    EXPECT_EQ(PlayerData().HealthLevel(), 2);
    // The 125 gold went on health, which moves to level 2 and now asks 200.
    EXPECT_EQ(Wallet().GetCurrency(CurrencyType::Gold), 0);
    EXPECT_EQ(home->tmpHealth->text(), "LV.2");
    EXPECT_EQ(home->tmpHealthPrice->text(), "200");
    EXPECT_TRUE(home->sprOff.ShownOn(home->imgHealth.get()));
    // Strength still costs 125, but both controls draw on one wallet, so the empty wallet switches
    // it off as well.
    EXPECT_TRUE(home->sprOff.ShownOn(home->imgStrength.get()));
    EXPECT_EQ(rt::Haptics::Recorded().back(), rt::HapticKind::Success);

    // Out of reach now: a press changes nothing.
    Press(home->btnStrength.get());
    EXPECT_EQ(PlayerData().StrengthLevel(), 1);
    EXPECT_EQ(Wallet().GetCurrency(CurrencyType::Gold), 0);
}

TEST_F(ScreenHomeTest, ABoughtUpgradeSparklesInTheSkinColourHalfSeeThrough) {
    SetGold(1000);
    ui->ShowScreen<ScreenHome>();
    Press(home->btnStrength.get());
    ASSERT_EQ(PlayerData().StrengthLevel(), 2);

    std::vector<ColoredParticleSystem*> effects;
    rt::Runtime::Get().scenes().FindComponents(effects);
    // Asserted before the indexing below; it also shows that one purchase makes a single effect.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->gameObject().name(), "FX_Upgrade");
    glm::vec4 expected = game->SkinData()->mainColor;
    // Only the alpha is replaced: red, green and blue must match the skin's colour exactly.
    expected.a = 0.5f;
    ASSERT_FALSE(effects[0]->splash_PSList.empty());
    for (const auto& system : effects[0]->splash_PSList) EXPECT_EQ(system->main().startColor, expected);
}

TEST_F(ScreenHomeTest, PricesFromAThousandAreGrouped) {
    // The caption shows the level owned, 14, while the price is that of the next one.
    PlayerData().SetStrengthLevel(14);  // level 15 costs 1,100
    SetGold(1100);
    ui->ShowScreen<ScreenHome>();
    EXPECT_EQ(home->tmpStrengthPrice->text(), "1,100");
    EXPECT_EQ(home->tmpStrength->text(), "LV.14");
    // Gold equal to the price is enough to switch the control on.
    EXPECT_TRUE(home->sprOn.ShownOn(home->imgStrength.get()));
}

TEST_F(ScreenHomeTest, ModeSwitchSavesTheModeAndReloadsTheLevel) {
    // Level 4 makes the reload below recognisable by its id.
    LevelData().SetCurrentLevelId(4);
    ui->ShowScreen<ScreenHome>();
    // Outlasts the block that comes with showing the screen, so the one seen after the switch
    // belongs to the switch.
    Run(1.1f);
    EXPECT_EQ(home->tmpMode->text(), "NORMAL MODE");

    Press(home->btnMode.get());
    EXPECT_EQ(PlayerData().Mode(), 1);
    EXPECT_EQ(home->currentMode, 1);
    EXPECT_EQ(home->tmpMode->text(), "HARD MODE");
    EXPECT_TRUE(home->hardModeIcon.ShownOn(home->imgMode.get()));
    EXPECT_EQ(map->currentMapAsset, &hardMaps) << "the level list of the new mode";
    EXPECT_EQ(levels.loads, std::vector<int>({4}));
    // The play control sleeps for a second after the switch.
    EXPECT_FALSE(home->cvg_Play->blocksRaycasts());
    Run(1.0f);
    EXPECT_TRUE(home->cvg_Play->blocksRaycasts());

    Press(home->btnMode.get());
    EXPECT_EQ(PlayerData().Mode(), 0);
    EXPECT_EQ(home->tmpMode->text(), "NORMAL MODE");
    EXPECT_TRUE(home->normalModeIcon.ShownOn(home->imgMode.get()));
    EXPECT_EQ(map->currentMapAsset, &normalMaps);
    // Each switch reloads the level once and keeps its id, although the map list changes.
    EXPECT_EQ(levels.loads, std::vector<int>({4, 4}));
}

TEST_F(ScreenHomeTest, PlayIsBlockedForASecondThenTheLeaderSpinsAndTheLevelStarts) {
    LevelData().SetCurrentLevelId(3);
    // The level is loaded before the screen is shown, so that the player has a leader to spin.
    game->LoadLevel(3);
    ui->ShowScreen<ScreenHome>();
    rt::Component* playArea = home->cvg_Play.get();
    // Falls within the first second, so the press neither starts the level nor hides the screen.
    Press(playArea);
    EXPECT_TRUE(levels.starts.empty());
    EXPECT_EQ(home->cvGroup->alpha(), 1.0f);

    Run(1.0f);  // the leader has dropped onto the road meanwhile
    ASSERT_NE(player->FirstEntity(), nullptr);
    Press(playArea);
    EXPECT_EQ(home->cvGroup->alpha(), 0.0f);
    // The game counts the level as started as soon as the press lands, while the start is recorded
    // in levels.starts only after the spin.
    EXPECT_TRUE(game->IsLevelStart());
    EXPECT_TRUE(levels.starts.empty()) << "the leader spins first";
    Run(1.6f);
    EXPECT_EQ(levels.starts, std::vector<int>({3}));
    EXPECT_TRUE(inGame->isShowing);
}

TEST_F(ScreenHomeTest, TheLevelStartsAsTheRoadIsPressedAndNeverFromATapBesideAControl) {
    game->LoadLevel(1);
    ui->ShowScreen<ScreenHome>();
    // With the block over, a tap that starts nothing below is refused for its place and not for
    // its time.
    Run(1.0f);
    ASSERT_NE(player->FirstEntity(), nullptr);
    rt::Canvas::UpdateAll();
    const rt::ScreenRect shopRect = rt::RectTransform::Of(home->btnShop->gameObject())->screenRect();
    const float middle = shopRect.y + 0.5f * shopRect.height;
    // Taps a bare point, which Press() on a control cannot do, so the places just inside and
    // outside an edge can be tried.
    const auto tap = [&](glm::vec2 at) {
        rt::Input::PointerDown(at);
        app.Step();
        rt::Input::PointerUp(at);
        app.Step();
    };

    // Just inside the shop control's edge, then just beside it: the shop
    // opens once and the level never starts.
    tap({shopRect.x + shopRect.width - 2.0f, middle});
    EXPECT_TRUE(shop->isShowing) << "a tap on the shop control's edge";
    ui->HideScreen<ScreenShop>();
    // Three units past the right edge: the tap must neither open the shop nor fall through to the
    // road behind it.
    tap({shopRect.x + shopRect.width + 3.0f, middle});
    EXPECT_FALSE(shop->isShowing);
    EXPECT_FALSE(game->IsLevelStart()) << "a tap a little off the shop control";
    EXPECT_TRUE(home->isShowing);

    // On the road the press alone starts it: the finger goes on holding.
    const glm::vec2 road{0.5f * static_cast<float>(rt::Screen::width()), 0.5f * static_cast<float>(rt::Screen::height())};
    rt::Input::PointerDown(road);
    app.Step();
    // No PointerUp has been sent yet, so the press alone must have started the level.
    EXPECT_TRUE(game->IsLevelStart()) << "the level waited for the finger to lift";
    EXPECT_FALSE(home->isShowing);
    rt::Input::PointerUp(road);
    app.Step();
}

TEST_F(ScreenHomeTest, SettingsSwitchesSaveAndPulseBeforeTheyChange) {
    ui->ShowScreen<ScreenHome>();
    SettingsController& settings = *home->settingsController;
    EXPECT_FLOAT_EQ(settings.rtf->sizeDelta().y, settings.minHeight);

    Press(settings.tglSettings.get());
    // The extra 0.05 seconds lets the panel's height reach its end value before it is compared.
    Run(settings.duration + 0.05f);
    EXPECT_FLOAT_EQ(settings.rtf->sizeDelta().y, settings.maxHeight);
    EXPECT_TRUE(settings.spriteSettingOn.ShownOn(settings.imgSetting.get()));

    rt::Haptics::ClearRecorded();
    Press(settings.tglVibration.get());
    // The pulse has to be given before haptics are switched off. In the other order the count here
    // would be 0.
    EXPECT_EQ(rt::Haptics::Recorded().size(), 1u);  // felt as it switched off
    EXPECT_FALSE(rt::Haptics::Enabled());
    EXPECT_TRUE(settings.imgVibration->enabled());
    EXPECT_FALSE(settings.tglVibration->graphic()->enabled()) << "the green of a switch that is on goes";
    Press(settings.tglVibration.get());
    EXPECT_TRUE(settings.tglVibration->graphic()->enabled());
    // The count is still the one pulse from switching off.
    EXPECT_EQ(rt::Haptics::Recorded().size(), 1u);  // switching on gives none
    EXPECT_TRUE(rt::Haptics::Enabled());

    Press(settings.tglMusic.get());
    Press(settings.tglSound.get());
    const DataUser& user = *data->GetData<DataUser>();
    EXPECT_FALSE(user.HasMusic());
    EXPECT_FALSE(user.HasSound());
    // The saved record and the running audio manager are checked separately, since a switch has to
    // change both.
    EXPECT_FALSE(AudioManager::Instance()->isMusicOn);
    EXPECT_FALSE(AudioManager::Instance()->isSoundOn);
    EXPECT_TRUE(settings.imgMusic->enabled());

    // The next showing closes the panel and keeps the switches as saved.
    ui->HideScreen<ScreenHome>();
    ui->ShowScreen<ScreenHome>();
    Run(settings.duration + 0.05f);
    EXPECT_FALSE(settings.tglSettings->isOn());
    EXPECT_FLOAT_EQ(settings.rtf->sizeDelta().y, settings.minHeight);
    EXPECT_FALSE(settings.tglMusic->isOn());
    EXPECT_TRUE(settings.tglVibration->isOn());
}

TEST_F(ScreenHomeTest, EachShowingShowsTheSavedSwitchesWithoutAPulseOrASave) {
    // Opens the store anew at each call, so it reports what is in the folder at that moment.
    const auto userSaved = [this] { return rt::SaveStore::Open(folder.path())->Has("DataUser"); };
    ASSERT_FALSE(userSaved()) << "a default user record is stored with its first change";
    ui->ShowScreen<ScreenHome>();
    SettingsController& settings = *home->settingsController;
    EXPECT_TRUE(rt::Haptics::Recorded().empty());
    // Setting the switches to their saved values must not count as the player changing them, or a
    // mere showing would store a record.
    EXPECT_FALSE(userSaved());
    for (const rt::Toggle* toggle : {settings.tglVibration.get(), settings.tglMusic.get(), settings.tglSound.get()})
        EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(settings.imgMusic->enabled());

    // The panel left open closes at the next showing, without a pulse.
    Press(settings.tglSettings.get());
    Run(settings.duration + 0.05f);
    // Clears whatever opening the panel recorded, so that a pulse found later can only come from
    // the next showing.
    rt::Haptics::ClearRecorded();
    ui->HideScreen<ScreenHome>();
    ui->ShowScreen<ScreenHome>();
    EXPECT_TRUE(rt::Haptics::Recorded().empty());
    EXPECT_FALSE(settings.tglSettings->isOn());
    EXPECT_TRUE(settings.spriteSettingOff.ShownOn(settings.imgSetting.get()));
    Run(settings.duration + 0.05f);
    EXPECT_FLOAT_EQ(settings.rtf->sizeDelta().y, settings.minHeight);
    // Opening and closing the panel is not a user setting, so there is still no record.
    EXPECT_FALSE(userSaved());
}

TEST_F(ScreenHomeTest, TheColourControlStaysWhateverIsWornForTheCrowdWearsTheColour) {
    auto& shopData = *data->GetData<NewDataShop>();
    for (AccessoryType worn : {AccessoryType::SET_3, AccessoryType::H2, AccessoryType::HAT, AccessoryType::SET_12}) {
        // Changes what is worn without going through the shop screen, so the control is refreshed
        // by hand on the next line.
        shopData.UpdateCurrentAccessoryType(worn, ShopCategoryType::HAT);
        home->UpdateBtnChangeColor();
        EXPECT_TRUE(home->btnChangeColor->gameObject().activeSelf()) << AccessoryTypeName(worn);
    }

    // Closing the shop brings the control up to date with what is worn now.
    ui->ShowScreen<ScreenHome>();
    Press(home->btnShop.get());
    ASSERT_TRUE(shop->isShowing);
    // Written straight into the save, so the check after closing the shop runs with a different
    // item worn.
    shopData.newShopSave->currentAccessory = AccessoryType::H2;
    ui->HideScreen<ScreenShop>();
    EXPECT_TRUE(home->btnChangeColor->gameObject().activeSelf());

    // Its disc wears the crowd's colour, step after step.
    for (int step = 0; step < 2; ++step) {
        Press(home->btnChangeColor.get());
        glm::vec4 worn = game->SkinData()->mainColor;
        // The disc is drawn opaque, so the skin colour's own alpha is left out of the comparison.
        worn.a = 1.0f;
        EXPECT_EQ(home->imgChangeColor->color(), worn) << "step " << step;
    }
}

TEST_F(ScreenHomeTest, BackKeyOnTheVisibleScreenAsksToQuitAndTheQuestionTakesTheNextOne) {
    const auto backKey = [this] {
        rt::Input::BackKey();
        app.Step();
    };
    // A popup that is still partly faded counts as shown.
    const auto quitShown = [this] { return quit->GetCanvasGroup()->alpha() > 0.0f; };
    backKey();
    EXPECT_FALSE(quitShown()) << "a faded-out home screen leaves the key";

    ui->ShowScreen<ScreenHome>();
    backKey();
    EXPECT_TRUE(quitShown());
    // The same key now closes the question. If it reached the home screen too, the popup could be
    // asked for again at once.
    backKey();
    EXPECT_FALSE(quitShown()) << "the popup answers no before the screen is asked";
    EXPECT_TRUE(home->isShowing);
}

TEST_F(ScreenHomeTest, BackClosesTheTopmostThingFirstAndAsksOnlyOnTheBareHomeScreen) {
    const auto backKey = [this] {
        rt::Input::BackKey();
        app.Step();
    };
    const auto quitShown = [this] { return quit->GetCanvasGroup()->alpha() > 0.0f; };
    ui->ShowScreen<ScreenHome>();
    SettingsController& settings = *home->settingsController;

    // A popup over the home screen with the settings panel open: the popup first.
    settings.tglSettings->SetIsOn(true);
    Press(home->btnDailyReward.get());
    ASSERT_EQ(daily->GetCanvasGroup()->alpha(), 1.0f);
    backKey();
    EXPECT_EQ(daily->GetCanvasGroup()->alpha(), 0.0f);
    EXPECT_TRUE(settings.tglSettings->isOn());
    EXPECT_FALSE(quitShown());
    // Then the panel folds.
    backKey();
    EXPECT_FALSE(settings.tglSettings->isOn());
    EXPECT_FALSE(quitShown());

    // A reward on offer keeps the key: nothing beneath it reacts.
    reward->OnShow();
    backKey();
    // This popup does not close on the back key, unlike the daily reward above, and it must not
    // pass the key on either.
    EXPECT_EQ(reward->GetCanvasGroup()->alpha(), 1.0f);
    EXPECT_FALSE(quitShown());
    // Hidden by hand, because it would otherwise keep the back keys that follow.
    reward->OnHide();

    // The shop closes and the home screen comes back.
    Press(home->btnShop.get());
    ASSERT_TRUE(shop->isShowing);
    backKey();
    EXPECT_FALSE(shop->isShowing);
    EXPECT_EQ(home->cvGroup->alpha(), 1.0f);
    EXPECT_FALSE(quitShown());

    // Popup, panel, reward and shop are all closed by now, so this key reaches the home screen
    // itself.
    backKey();
    EXPECT_TRUE(quitShown()) << "the bare home screen asks";
}

TEST_F(ScreenHomeTest, TheCalendarControlOpensTheDailyRewardWhileADayIsDue) {
    ui->ShowScreen<ScreenHome>();
    ASSERT_TRUE(home->btnDailyReward->gameObject().activeSelf()) << "a new player's first day is due";
    Press(home->btnDailyReward.get());
    EXPECT_EQ(daily->GetCanvasGroup()->alpha(), 1.0f);

    const int gold = Wallet().GetCurrency(CurrencyType::Gold);
    Press(daily->btnClaim.get());
    EXPECT_EQ(Wallet().GetCurrency(CurrencyType::Gold), gold + 100);
    EXPECT_EQ(daily->GetCanvasGroup()->alpha(), 0.0f);
    // The control goes as soon as the claim is made, before the screen is shown again.
    EXPECT_FALSE(home->btnDailyReward->gameObject().activeSelf()) << "claimed: nothing due today";
    ui->ShowScreen<ScreenHome>();
    EXPECT_FALSE(home->btnDailyReward->gameObject().activeSelf());

    now = rt::DateTime(2026, 3, 15, 8, 0, 0);  // the next start of the app, a day later
    // Moving the clock alone is not the whole of a new start: the reward data is loaded again to
    // take in the new date.
    data->GetData<DataReward>()->InitData();
    ui->ShowScreen<ScreenHome>();
    EXPECT_TRUE(home->btnDailyReward->gameObject().activeSelf());
}

TEST_F(ScreenHomeTest, TheShopHidesTheHomeScreenBeneathItWithoutClosingItAndCloseBringsItBack) {
    ui->ShowScreen<ScreenHome>();
    Press(home->btnShop.get());
    ASSERT_TRUE(shop->isShowing);
    EXPECT_TRUE(home->isShowing) << "still open beneath the shop";
    // isShowing and alpha part ways here: the screen stays open but is neither seen nor touchable.
    EXPECT_EQ(home->cvGroup->alpha(), 0.0f) << "none of its controls shows through the preview window";
    EXPECT_FALSE(home->cvGroup->blocksRaycasts());

    ui->HideScreen<ScreenShop>();
    EXPECT_EQ(home->cvGroup->alpha(), 1.0f);
    EXPECT_TRUE(home->cvGroup->blocksRaycasts());

    // A shop closed after the home screen went away leaves it hidden.
    ui->ShowScreen<ScreenShop>();
    // The home screen is closed first, so closing the shop has nothing to bring back.
    ui->HideScreen<ScreenHome>();
    ui->HideScreen<ScreenShop>();
    EXPECT_EQ(home->cvGroup->alpha(), 0.0f);
    EXPECT_FALSE(home->cvGroup->blocksRaycasts());
}

TEST_F(ScreenHomeTest, AHomeScreenStartedInHardModeShowsTheHardIconAndCaption) {
    PlayerData().SetMode(1);
    // Built after the mode was saved, and then initialised and shown by hand, so it never goes
    // through a mode switch.
    ScreenHome* restarted = BuildScreenHome();  // as the next start builds it, from the saved mode
    restarted->OnInit();
    restarted->OnShow();
    EXPECT_EQ(restarted->tmpMode->text(), "HARD MODE");
    EXPECT_TRUE(restarted->hardModeIcon.ShownOn(restarted->imgMode.get()));
    // Checked as well as the hard icon, so a ShownOn() that was true for both would fail.
    EXPECT_FALSE(restarted->normalModeIcon.ShownOn(restarted->imgMode.get()));
}

TEST_F(ScreenHomeTest, TheGemCountBesideTheGemFollowsGemsSpentInTheShopOverIt) {
    Wallet().Credit(CurrencyType::Gem, 1250);
    ui->ShowScreen<ScreenHome>();
    EXPECT_EQ(home->tmpGem->text(), "1,250");
    ui->ShowScreen<ScreenShop>();
    // Spent while the shop lies over the home screen: 1,250 less 40 leaves 1,210, and the test
    // never calls for the home screen to be shown again.
    Wallet().Debit(CurrencyType::Gem, 40);  // an outfit set bought
    ui->HideScreen<ScreenShop>();
    EXPECT_EQ(home->tmpGem->text(), "1,210");
}
