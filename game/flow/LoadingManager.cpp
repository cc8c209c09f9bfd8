/*
 * Runs scene loads behind a canvas that covers the change. The first load fills a progress bar
 * while the scene is held back from activation; a later switch raises a full veil instead and
 * fades it once the new scene is in place. Both run as routines sharing one handle, so a new
 * request stops the one before it. The isProgress flag is raised when either begins, and Frame
 * ignores its key while it is set.
 */
#include "game/flow/LoadingManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/input/Input.h"
#include "game/data/CrowdRunAsset.h"
#include "game/data/DataManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/ui/ScreenRun.h"

#include <algorithm>

void LoadingManager::Initiate() {
    SceneSingleton::Initiate();
    // The lookup initiates a found manager a second time; one load is enough.
    if (initiated_) return;
    initiated_ = true;
    // The loading routines run on this component, so its object has to outlive the scene they
    // replace.
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    LoadScene("GameScene", nullptr);
}

// A load stopped here before its end never reaches its onComplete.
void LoadingManager::LoadScene(const std::string& sceneName, std::function<void()> onComplete) {
    rt::StopRoutine(loading_);
    loading_ = rt::StartRoutine(this, I_LoadScene(sceneName, std::move(onComplete)));
}

void LoadingManager::SwitchScene(const std::string& sceneName, std::function<void()> onComplete) {
    rt::StopRoutine(loading_);
    loading_ = rt::StartRoutine(this, I_SwitchScene(sceneName, std::move(onComplete)));
}

void LoadingManager::UpdateProgress(float value) {
    maxProgress = value;
    nextProgress = curProgress + speedProgress * rt::Time::deltaTime();
    // Where maxProgress lies between the two, clamped: the bar moves at most
    // speedProgress per second and never past what has loaded.
    const float span = nextProgress - curProgress;
    // With curProgress 0.2 and a span of 0.05, a target of 0.22 gives t = 0.4 and the bar lands on
    // 0.22; a target of 0.9 clamps t to 1 and it stops at 0.25. A target behind the bar gives 0,
    // so it never moves back, and a frame of zero length skips the division.
    const float t = span > 0.0f ? std::clamp((maxProgress - curProgress) / span, 0.0f, 1.0f) : 0.0f;
    curProgress = curProgress + (nextProgress - curProgress) * t;
    if (slider) slider->SetValue(curProgress);
}

// The name and callback are taken by value because the routine resumes in later frames, when the
// caller's arguments may be gone.
rt::Routine LoadingManager::I_LoadScene(std::string sceneName, std::function<void()> onComplete) {
    if (slider) slider->SetValue(0.0f);
    FrameworkUtility::SetActive(groupProgress.get(), true, 0.0f);
    isProgress = true;
    maxProgress = curProgress = nextProgress = timeProgress = 0.0f;
    if (canvas) canvas->SetEnabled(true);
    co_await rt::NextFrame{};

    std::shared_ptr<rt::SceneLoad> load = rt::Runtime::Get().scenes().LoadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    for (;;) {
        if (load->progress < 0.9f) {
            UpdateProgress(load->progress);
            co_await rt::NextFrame{};
        } else {
            // Leaves maxProgress at 1, the target of the closing fill below.
            UpdateProgress(1.0f);
            co_await rt::NextFrame{};
            break;
        }
    }
    load->allowSceneActivation = true;
    // The callback works on the new scene, so it must be in place first.
    while (!load->isDone) co_await rt::NextFrame{};

    // The rest of the bar fills over one second from wherever it stood: from 0.3 it shows 0.65
    // after half a second.
    const float from = curProgress;
    while (slider && slider->value() < maxProgress) {
        timeProgress += rt::Time::deltaTime();
        slider->SetValue(from + (maxProgress - from) * std::min(timeProgress, 1.0f));
        co_await rt::NextFrame{};
    }

    if (imgBlur) {
        rt::UiImage* blur = imgBlur.get();
        rt::Tween::To([blur] { return blur->alpha(); }, [blur](float a) { blur->SetAlpha(a); }, 1.0f,
                      imgBlurFadeInTimes)
            .SetTarget(blur)
            .OnComplete([this] {
                FrameworkUtility::SetActive(groupProgress.get(), false, 0.0f);
                isProgress = false;
            });
        rt::Tween::To([blur] { return blur->alpha(); }, [blur](float a) { blur->SetAlpha(a); }, 0.0f,
                      imgBlurFadeOutTimes)
            .SetTarget(blur)
            .OnComplete([this] {
                if (canvas) canvas->SetEnabled(false);
            });
    } else {
        isProgress = false;
    }
    // Called without waiting for the fades started above.
    if (onComplete) onComplete();
}

rt::Routine LoadingManager::I_SwitchScene(std::string sceneName, std::function<void()> onComplete) {
    isProgress = true;
    FrameworkUtility::SetActive(groupProgress.get(), false, 0.0f);
    // A fade left from an earlier load would go on changing the alpha, and its callback could
    // disable the canvas under the new veil.
    rt::Tweens::Kill(imgBlur.get());
    if (imgBlur) imgBlur->SetAlpha(1.0f);
    if (canvas) canvas->SetEnabled(true);
    co_await rt::NextFrame{};  // the veil is up before the old scene goes

    std::shared_ptr<rt::SceneLoad> load = rt::Runtime::Get().scenes().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await rt::NextFrame{};
    // Runs while the veil is still opaque, so what it sets up is covered.
    if (onComplete) onComplete();
    if (!imgBlur) {
        EndLoading();
        co_return;
    }
    rt::UiImage* blur = imgBlur.get();
    rt::Tween::To([blur] { return blur->alpha(); }, [blur](float a) { blur->SetAlpha(a); }, 0.0f, kSwitchFadeSeconds)
        .SetTarget(blur)
        .SetRealTime()
        .OnComplete([this] { EndLoading(); });
}

void LoadingManager::EndLoading() {
    if (canvas) canvas->SetEnabled(false);
    isProgress = false;
}

void LoadingManager::Frame() {
    if (!rt::Input::keyDown(static_cast<int>(rt::Key::Space))) return;
    // Only from the game scene, and not while a race is already on its way.
    if (isProgress || !rt::Runtime::Get().scenes().FindComponent<UIManager>()) return;
    // Instance is asked only after the scene lookup above has found a UIManager.
    ScreenRun* race = UIManager::Instance()->GetScreen<ScreenRun>();
    if (!race || race->isShowing) return;
    // The stage is reset before the race is entered; without the asset the race still starts.
    if (auto asset = DataManager::Instance()->GetDataConfig<CrowdRunAsset>()) asset->ResetStage();
    race->EnterRace(1);
}
