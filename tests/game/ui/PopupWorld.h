#pragma once

#include "../data/DataTestSupport.h"
#include "FakeVideo.h"

#include "game/data/DataManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/UiBuilder.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless app with the shipped tables on a fresh save folder, a clock
// the test sets, a canvas and the screen manager. Popups are added, then
// Init() registers and initialises them.
class PopupWorld : public ::testing::Test {
protected:
    static inline rt::DateTime now{2026, 3, 14, 12, 0, 0};

    PopupWorld() {
        rt::Log::SetEnabled(true);
        now = rt::DateTime(2026, 3, 14, 12, 0, 0);
        DataManager::SetSaveFolder(folder_.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        DataManager::SetClock([] { return now; });
        DataManager::SetRewardedVideo(&video);
        rt::Input::Reset();
        rt::UiEvents::Reset();
        data = DataManager::Create();
        data->OnInit();
        canvas = ui::MakeCanvas("Canvas", 0);
        manager = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    ~PopupWorld() override {
        DataManager::SetClock({});
        DataManager::SetRewardedVideo(nullptr);
        DataManager::OnRewardedAdEligible.RemoveAllListeners();
        DataManager::OnRewardedAdRequested.RemoveAllListeners();
        DataManager::OnNotifyPlayer.RemoveAllListeners();
        rt::UiEvents::Reset();
    }

    template <class T>
    T* AddPopup(T* popup) {
        manager->arrPopups.emplace_back(popup);
        return popup;
    }
    template <class T>
    T* AddScreen() {
        rt::CanvasGroup* group = ui::Group("Screen", canvas->transform());
        auto* screen = group->gameObject().AddComponent<T>();
        screen->cvGroup = group;
        manager->arrScreens.emplace_back(screen);
        return screen;
    }
    void Init() {
        manager->OnInit();
        app.Steps(2);  // delayed set-up calls
    }

    // A press and release at the middle of a control, as a finger would.
    void Tap(const rt::Component& control) {
        rt::Canvas::UpdateAll();
        const rt::ScreenRect r = rt::RectTransform::Of(control.gameObject())->screenRect();
        const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        rt::Input::PointerDown(centre);
        app.Step();
        rt::Input::PointerUp(centre);
        app.Step();
    }
    void BackKey() {
        rt::Input::BackKey();
        app.Step();
    }
    // Seconds of frames at the app's fixed 1/60 s step.
    void Run(float seconds) { app.Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    T& Get() {
        return *data->GetData<T>();
    }

    TempFolder folder_;
    FakeVideo video;
    rt::App app;
    DataManager* data = nullptr;
    rt::Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
};
