#include "game/prefabs/LoadingOverlay.h"

#include "engine/core/GameObject.h"
#include "game/flow/LoadingManager.h"
#include "game/prefabs/UiBuilder.h"

namespace {

// A deep sky blue: the white title, hint and "Loading..." read on it at 4.5:1 and more.
constexpr glm::vec4 kBackdrop{0.10f, 0.36f, 0.72f, 1.0f};

}  // namespace

LoadingManager* BuildLoadingOverlay() {
    rt::Canvas* canvas = ui::MakeCanvas("LoadingManager", 100);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);  // wired before the manager wakes up and starts loading

    rt::RectTransform* blur = ui::Stretched("Blur", root.transform());
    rt::UiImage* imgBlur = ui::Image(*blur, kBackdrop);

    rt::CanvasGroup* group = ui::Group("Progress", root.transform());
    group->gameObject().AddComponent<rt::UiImage>()->SetColor(kBackdrop);
    // Clear of the screen's edges, with room to spare at the narrowest phone.
    ui::Label(*ui::Rect("Title", group->transform(), {0.5f, 0.62f}, {0, 0}, {1000, 260}), "CROWD RUN", 130.0f);
    ui::Label(*ui::Rect("Hint", group->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 120}), "Hold to run, drag to steer",
              56.0f, ui::colors::kWhite, rt::HorizontalAlign::Center, false);
    rt::Slider* bar =
        ui::Bar(*ui::Rect("Bar", group->transform(), {0.5f, 0.2f}, {0, 0}, {760, 56}), {0.0f, 0.0f, 0.0f, 0.25f},
                ui::colors::kGold);
    ui::Label(*ui::Rect("Loading", group->transform(), {0.5f, 0.15f}, {0, -40}, {700, 90}), "Loading...", 48.0f);

    auto* manager = root.AddComponent<LoadingManager>();
    manager->canvas = canvas;
    manager->groupProgress = group;
    manager->slider = bar;
    manager->imgBlur = imgBlur;
    // The game scene is built within a frame, so the bar has nothing to wait
    // for: it fills at once (a final fill that would last a second never
    // starts) and a short fade reveals the home screen, well inside the
    // second and a half a player should wait at launch.
    manager->speedProgress = 120.0f;
    manager->imgBlurFadeInTimes = 0.2f;
    manager->imgBlurFadeOutTimes = 0.35f;
    root.SetActive(true);
    return manager;
}
