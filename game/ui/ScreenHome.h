#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PressArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataPlayer.h"
#include "game/foundation/ScreenBase.h"
#include "game/ui/SettingsController.h"
#include "game/ui/UiPicture.h"

class GameManager;

// Between levels: the level and the mode, the two upgrades for gold, the
// shop, the colour step, the settings panel and the play control. The
// level is already loaded behind it.
class ScreenHome : public ScreenBase {
public:
    rt::Ref<SettingsController> settingsController;
    // Stops taking touches for a moment after every showing and mode switch.
    rt::Ref<rt::CanvasGroup> cvg_Play;
    // The road between the controls: a press there starts the level.
    rt::Ref<rt::PressArea> playArea;
    rt::Ref<rt::Button> btnChangeColor, btnShop;
    rt::Ref<rt::UiImage> imgChangeColor;  // the colour-step control's disc, in the colour worn
    // Opens the daily reward calendar; there only while a day's reward is due.
    rt::Ref<rt::Button> btnDailyReward;
    // The lane race at its current stage, and the gems it has paid.
    rt::Ref<rt::Button> btnRace;
    rt::Ref<rt::Text> tmpGem;
    rt::Ref<rt::Text> tmpLevel;
    rt::Ref<rt::Button> btnMode;
    rt::Ref<rt::UiImage> imgMode;
    rt::Ref<rt::Text> tmpMode;
    UiPicture normalModeIcon, hardModeIcon;
    // Upgrade background when affordable / out of reach.
    UiPicture sprOn, sprOff;
    rt::Ref<rt::Button> btnStrength;
    rt::Ref<rt::Text> tmpStrength, tmpStrengthPrice;
    rt::Ref<rt::UiImage> imgStrength;
    rt::Ref<rt::GameObject> goStrengthOn;
    rt::Ref<rt::Button> btnHealth;
    rt::Ref<rt::Text> tmpHealth, tmpHealthPrice;
    rt::Ref<rt::UiImage> imgHealth;
    rt::Ref<rt::GameObject> goHealthOn;
    rt::Ref<DataPlayer> dataPlayer;
    rt::Ref<DataCurrency> dataCurrency;
    // 0 NORMAL, 1 HARD.
    int currentMode = 0;
    GameManager* gameManager = nullptr;

    // How long the play control ignores touches, in seconds of real time.
    static constexpr float kPlayBlockSeconds = 1.0f;

    void OnInit() override;
    void OnShow() override;
    bool OnBack() override;

    // The play control: the finger that pressed it goes on to run the crowd.
    void OnEvtPlayDown();
    void LoadButtonHealthUI(int level);
    void LoadButtonStrengthUI(int level);
    // Shown whatever is worn (the colour is the crowd's); its disc in the
    // crowd's colour.
    void UpdateBtnChangeColor();
    // Shown exactly while a day's reward can be claimed.
    void UpdateBtnDailyReward();

protected:
    void Created() override;
    void Destroyed() override;

private:
    GameManager* Game();
    void OnClickMode();
    void OnClickShop();
    void OnClickDailyReward();
    void OnClickRace();
    // The RACE control shows only while the race table has a stage to race.
    void ShowRaceIfRaceable();
    void OnClickChangeColor();
    void ShowGems();
    void OnClickHealth();
    void OnClickStrength();
    void LoadUpgradeUI(int level, int price, rt::UiImage* image, rt::GameObject* marker, rt::Text* levelText,
                       rt::Text* priceText);
    void BlockPlay();
    void ShowMode();
    void SpawnUpgradeEffect();

    rt::ListenerId currencyListener = 0;
};
