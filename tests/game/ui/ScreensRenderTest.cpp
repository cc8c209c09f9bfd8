// Draws the home screen (settings open, then under the shop), the shop's
// three boards, the win and lose screens and the popups in a real window
// (under xvfb-run in CI) and writes each to <name>.png, for the eye: into the folder
// named by CROWDRUN_SHOTS when it is set, else into a folder removed
// afterwards. Skipped without a display.
#include "../DrawingTest.h"
#include "../data/DataTestSupport.h"

#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataCurrency.h"
#include "game/data/NewDataShop.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/RewardPopupLayouts.h"
#include "game/prefabs/ScreenHomeLayout.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/prefabs/ScreenWinGameLayout.h"
#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/prefabs/ShopScreenLayout.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/Player.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupReward.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ScreenWinGame.h"
#include "game/ui/SettingsController.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// The captures share one world and run in a fixed order: each starts from what the one before left
// on screen, so moving or dropping one can change the pictures after it. The only checks are that
// each file gets written; how a picture looks is left to the eye.
TEST(ScreensRender, ShopAndPopupsDrawToPngs) {
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(540, 960);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    const std::unique_ptr<rt::App> app = std::move(opened).value();

    TempFolder folder;
    const std::filesystem::path shots = ShotsFolder(folder.path() / "shots");
    // Both folders are set before the manager is created and initialised, so the save stays in the
    // temporary folder even when the pictures go elsewhere.
    DataManager::SetSaveFolder(folder.path());
    DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
    DataManager* data = DataManager::Create();
    data->OnInit();
    // H2 is unlocked and then worn before any screen is built, so the hat board has an owned, worn
    // card among the others.
    data->GetData<NewDataShop>()->Unlock(AccessoryType::H2);
    data->GetData<NewDataShop>()->UpdateCurrentAccessoryType(AccessoryType::H2, ShopCategoryType::HAT);

    rt::GameObject* eye = rt::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<rt::Camera>();
    // The eye stands 6 up and looks at the ground 15 ahead (from z = -9 to z = 6), which tilts the
    // view down by about 22 degrees.
    eye->transform().SetPosition({0.0f, 6.0f, -9.0f});
    eye->transform().LookAt({0.0f, 0.0f, 6.0f});
    rt::GameObject* road = rt::GameObject::Create("Road");
    road->AddComponent<rt::MeshRenderer>(rt::MeshKind::Box)->SetColor({0.85f, 0.87f, 0.9f, 1.0f});
    // For a box one unit a side this gives a slab 0.2 thick centred at y = -0.1, so its top lies
    // at y = 0. It runs from z = -10 to z = 50 and so passes under the eye at z = -9.
    road->transform().SetLocalScale({8.0f, 0.2f, 60.0f});
    road->transform().SetPosition({0.0f, -0.1f, 20.0f});

    // A level won by 23 of a crowd, with the bonus cubes' factor and the needle offer.
    auto* game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->OnInit();
    // These values are set after OnInit has run, so nothing it assigns can replace them.
    game->fightController = rt::GameObject::Create("FightController")->AddComponent<FightController>();
    game->fightController->entityRemained = 23;
    game->cachedEnemiesTotal = 42;
    game->coinFactor = 10.9f;
    data->GetData<DataLevel>()->SetCurrentLevelId(2);
    rt::GameObject::Create("Player")->AddComponent<Player>();
    rt::Canvas* canvas = ui::MakeCanvas("Canvas", 0);
    auto* manager = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // The pointers to home and shop are kept because later captures press their controls directly
    // instead of asking the manager for them.
    ScreenHome* home = BuildScreenHome();
    manager->arrScreens.emplace_back(home);
    ScreenShop* shop = BuildScreenShop(canvas->transform());
    manager->arrScreens.emplace_back(shop);
    manager->arrScreens.emplace_back(BuildScreenWinGame());
    manager->arrScreens.emplace_back(BuildScreenLoseGame());
    manager->arrPopups.emplace_back(BuildPopupReward(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupOpenBox(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupDailyReward(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupRate(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupSetting(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupQuit(canvas->transform()));
    manager->arrPopups.emplace_back(BuildPopupNotification(canvas->transform()));
    // Runs once the lists are full, so the manager starts with every screen and popup the captures
    // ask for by type.
    manager->OnInit();
    app->Steps(3);

    // The frames argument is how long a screen runs between being shown and being photographed, so
    // one that needs time to settle gets more. The shot is taken on the frame after those: 30
    // means the 31st. Two frames follow the hide before the next capture begins.
    const auto capture = [&](const std::string& name, const std::function<void()>& show,
                             const std::function<void()>& hide, int frames) {
        show();
        app->Steps(frames);
        const std::string path = (shots / (name + ".png")).string();
        // A kept folder may hold a picture from an earlier run, which would let the existence
        // check pass with nothing drawn. Removing a file that is not there is no error.
        std::filesystem::remove(path);
        // The request only takes effect while a frame runs, so one step must come between it and
        // the check.
        app->RequestScreenshot(path);
        app->Step();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        hide();
        app->Steps(2);
    };
    // The hide step is empty on purpose: the home screen has to stay up for the next capture to
    // draw the shop over it.
    capture(
        "home_settings",
        [&] {
            data->GetData<DataCurrency>()->Credit(CurrencyType::Gold, 300);  // both upgrades affordable: their badges show
            manager->ShowScreen<ScreenHome>();
            home->settingsController->tglSettings->SetIsOn(true);
            home->settingsController->tglSound->SetIsOn(false);
        },
        [] {}, 40);
    capture("shop_over_home", [&] { manager->ShowScreen<ScreenShop>(); }, [&] { manager->HideScreen<ScreenShop>(); }, 30);
    // Nothing is shown here. The shop has just been hidden, so this is the home screen as the shop
    // leaves it, and only now is it hidden.
    capture("home_after_shop", [] {}, [&] { manager->HideScreen<ScreenHome>(); }, 5);
    capture("win_needle", [&] { manager->ShowScreen<ScreenWinGame>()->SetvisibilityEffect(true); }, [&] { manager->HideScreen<ScreenWinGame>(); },
            90);
    capture("lose", [&] { manager->ShowScreen<ScreenLoseGame>(); }, [&] { manager->HideScreen<ScreenLoseGame>(); }, 20);
    // The next three captures use one opening of the shop: this one shows it, the following two
    // only change tabs, and the chest capture hides it at the end.
    capture("shop_hat", [&] { manager->ShowScreen<ScreenShop>()->OnClicked_BtnHat(); }, [] {}, 30);
    capture("shop_set", [&] { shop->OnClicked_BtnSet(); }, [] {}, 30);
    capture("shop_chest", [&] { shop->OnClicked_BtnChest(); }, [&] { manager->HideScreen<ScreenShop>(); }, 30);
    capture(
        "popup_reward",
        [&] { manager->ShowPopup<PopupReward>()->SetType(AccessoryType::SET_9); },
        [&] { manager->HidePopup<PopupReward>(); }, 30);
    capture(
        "popup_keybox",
        [&] {
            manager->ShowPopup<PopupOpenBox>();
            auto* box = manager->GetPopup<PopupOpenBox>();
            // The first box is clicked and its opening reported by hand, so the picture shows the
            // popup after a box was opened. Index 0 is not checked, so the popup must already have
            // its boxes.
            box->boxList[0]->OnClick_ButtonBox();
            box->OnBoxOpened();
        },
        [&] { manager->HidePopup<PopupOpenBox>(); }, 30);
    capture(
        "popup_daily", [&] { manager->ShowPopup<PopupDailyReward>(); },
        [&] { manager->HidePopup<PopupDailyReward>(); }, 5);
    capture("popup_rate", [&] { manager->ShowPopup<PopupRate>(); }, [&] { manager->HidePopup<PopupRate>(); }, 70);
    capture(
        "popup_setting", [&] { manager->ShowPopup<PopupSetting>(); }, [&] { manager->HidePopup<PopupSetting>(); },
        5);
    capture("popup_quit", [&] { manager->ShowPopup<PopupQuit>(); }, [&] { manager->HidePopup<PopupQuit>(); }, 5);
    // Being the last capture, it can leave its popup up.
    capture(
        "popup_notification",
        [&] { manager->ShowPopup<PopupNotification>()->SetNotification("Ads not ready yet."); },
        [] {}, 50);
}

}  // namespace
