#pragma once

#include "../AppFrames.h"
#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/NewInputManager.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

// The whole game, headless, on a fresh save folder: the start-up, the game
// scene with its home screen, and the lane race scene behind the home
// screen's race control. Controls are pressed through the input layer.
class RaceWorld : public ::testing::Test {
protected:
    RaceWorld() {
        DataManager::SetSaveFolder(folder_.path());
        rt::AppOptions options;
        options.seed = 7;
        app_.emplace(options);
        rt::Input::Reset();
        GameScene::Register(app_->runtime().scenes());
        RaceScene::Register(app_->runtime().scenes());
        StartScene::Build(nullptr);
    }
    ~RaceWorld() override {
        app_.reset();
        rt::Input::Reset();
        rt::Time::SetTimeScale(1.0f);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return app_frames::RunUntil(*app_, done, seconds);
    }
    void Seconds(float seconds) { app_->Steps(static_cast<int>(seconds * 60.0f)); }

    static CrowdRunController* Controller() {
        return rt::Runtime::Get().scenes().FindComponent<CrowdRunController>();
    }
    static ScreenRun* Screen() {
        std::vector<ScreenRun*> screens;
        rt::Runtime::Get().scenes().FindComponents(screens, true);
        return screens.empty() ? nullptr : screens.front();
    }
    static CrowdRunAsset& Stages() { return *DataManager::Instance()->GetDataConfig<CrowdRunAsset>(); }
    static int Gems() { return DataManager::Instance()->GetData<DataCurrency>()->GetCurrency(CurrencyType::Gem); }
    // The gems as the save store holds them.
    static int SavedGems() {
        const auto saved = DataManager::Instance()->LoadData<CurrencySave>("DataCurrency");
        const auto gem = static_cast<std::size_t>(CurrencyType::Gem);
        return saved && saved->dataList.size() > gem ? saved->dataList[gem] : -1;
    }
    static bool Shown(const rt::CanvasGroup* group) { return group && group->alpha() > 0.99f; }

    // A press and a release at the middle of a control.
    void Press(const rt::Component& control) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect r = rt::RectTransform::Of(control.gameObject())->screenRect();
        const glm::vec2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
        rt::Input::PointerDown(centre);
        app_->Step();
        rt::Input::PointerUp(centre);
        app_->Step();
    }

    // Start-up until the home screen takes touches.
    void ReachHome() {
        ASSERT_TRUE(RunUntil(
            [] {
                const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
                return master && master->isMasterReady;
            },
            20.0f));
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && !LoadingManager::Instance()->isProgress; }, 5.0f));
        Seconds(1.5f);
    }

    // The home screen's race control, then the loading, the count-up and
    // the countdown until the runners run.
    void StartRace() {
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(home && home->btnRace);
        Press(*home->btnRace);
        ASSERT_TRUE(RunUntil([] { return Controller() && Controller()->isStart; }, 15.0f)) << "the race never started";
    }

    // A finger on the glass steering the player's runner, a lane at a time,
    // into whichever of its own and the two next lanes has most room ahead,
    // until the stage ends or `seconds` pass.
    void SteerClear(float seconds) {
        const glm::vec2 rest{270.0f, 700.0f};
        glm::vec2 finger = rest;
        rt::Input::PointerDown(finger);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            CrowdRunController* race = Controller();
            if (!race || race->isComplete) break;
            const glm::vec3 at = race->playerEntity->GetPosition();
            const int lane = static_cast<int>(std::lround(at.x / RaceScene::kLaneSpacing)) + 2;
            int best = lane;
            for (int next : {lane - 1, lane + 1})
                if (next >= 0 && next < RaceScene::kLaneCount &&
                    race->GetLaneDistance(next, at) > race->GetLaneDistance(best, at) + 10.0f)
                    best = next;
            const float targetX = (static_cast<float>(best) - 2.0f) * RaceScene::kLaneSpacing;
            const float unitsPerSecond = std::clamp((targetX - at.x) * 4.0f, -25.0f, 25.0f);
            finger.x += unitsPerSecond * NewInputManager::Instance()->factor;
            if (finger.x < 20.0f || finger.x > 520.0f) {
                rt::Input::PointerUp(finger);
                app_->Step();
                finger = rest;
                rt::Input::PointerDown(finger);
            } else {
                rt::Input::PointerMove(finger);
            }
            app_->Step();
        }
        rt::Input::PointerUp(finger);
        app_->Step();
    }

    TempFolder folder_;
    std::optional<rt::App> app_;
};
