#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routines.h"
#include "game/foundation/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Canvas;
class CanvasGroup;
class Slider;
class UiImage;
}  // namespace rt

// Loads the game scene behind a full-screen overlay with a progress bar,
// fills the bar smoothly, then reveals the game with a fade of a blurred
// picture. Survives scene loads; the bootstrap waits for it.
class LoadingManager : public SceneSingleton<LoadingManager> {
public:
    rt::Ref<rt::Canvas> canvas;
    rt::Ref<rt::CanvasGroup> groupProgress;
    rt::Ref<rt::Slider> slider;
    rt::Ref<rt::UiImage> imgBlur;
    float imgBlurFadeInTimes = 1.0f;
    float imgBlurFadeOutTimes = 1.0f;
    float curProgress = 0.0f;
    float nextProgress = 0.0f;
    float maxProgress = 0.0f;
    float speedProgress = 1.5f;
    float timeProgress = 0.0f;
    bool isProgress = false;
    std::function<void()> onLoadingComplete;

    // How long the veil of a quick switch takes to lift.
    static constexpr float kSwitchFadeSeconds = 0.25f;

    void Initiate() override;
    void LoadScene(const std::string& sceneName, std::function<void()> onComplete);
    // Back to a scene the player has already been in (home from the race):
    // no bar to watch, only a plain veil over the frame the scenes change
    // in, lifted at once.
    void SwitchScene(const std::string& sceneName, std::function<void()> onComplete);
    void UpdateProgress(float value);

protected:
    // A development shortcut: the space key starts the lane race at stage 1.
    void Frame() override;

private:
    rt::Routine I_LoadScene(std::string sceneName, std::function<void()> onComplete);
    rt::Routine I_SwitchScene(std::string sceneName, std::function<void()> onComplete);
    void EndLoading();

    bool initiated_ = false;
    rt::RoutineHandle loading_;
};
