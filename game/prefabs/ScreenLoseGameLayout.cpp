/*
 * Lays out the lose screen in code: one canvas, a group under it, and the title, coin row and two
 * buttons inside that group. The widgets that change or take clicks reach the ScreenLoseGame
 * component through its fields. The canvas object stays inactive from before that component is
 * added until the last field is set.
 */
#include "game/prefabs/ScreenLoseGameLayout.h"

#include "engine/core/GameObject.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenLoseGame.h"

namespace {
// Over the run HUD at 10, level with the win screen, under the lane race HUD at 25.
constexpr int kSortOrder = 20;
}

ScreenLoseGame* BuildScreenLoseGame(rt::Transform* parent) {
    rt::Canvas* canvas = ui::MakeCanvas("ScreenLoseGame", kSortOrder, parent);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);
    auto* screen = root.AddComponent<ScreenLoseGame>();
    rt::CanvasGroup* group = ui::Group("Group", root.transform());
    screen->cvGroup = group;
    group->gameObject().AddComponent<rt::UiImage>()->SetColor(ui::colors::kShade);
    rt::Transform& content = group->transform();

    // On a solid panel, so the red title never sits on the red barriers.
    ui::Panel(*ui::Rect("TitlePanel", content, {0.5f, 1.0f}, {0.0f, -310.0f}, {1000.0f, 290.0f}), ui::colors::kTitlePanel)
        ->SetRaycastTarget(false);
    // Sized to leave the panel a margin at each end.
    ui::Label(*ui::Rect("Title", content, {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 170.0f}), "LEVEL FAILED", 112.0f,
              ui::colors::kRed);
    // The title's offset less its height, -330 - 170 = -500, so the two lines stack without
    // overlapping.
    ui::Label(*ui::Rect("Subtitle", content, {0.5f, 1.0f}, {0.0f, -500.0f}, {1000.0f, 80.0f}), "BETTER LUCK NEXT TIME",
              52.0f, {1.0f, 1.0f, 1.0f, 0.9f});

    rt::RectTransform* coins = ui::Rect("Coins", content, {0.5f, 0.5f}, {0.0f, 200.0f}, {520.0f, 150.0f});
    ui::Panel(*coins, ui::colors::kShade)->SetRaycastTarget(false);
    ui::Icon(*ui::Rect("Coin", coins->transform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {110.0f, 110.0f}), "Coin", ui::colors::kWhite);
    // Right-aligned, so a longer amount grows towards the coin and keeps its margin at the panel's
    // edge.
    screen->tmpCoin = ui::Label(*ui::Rect("Value", coins->transform(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {340.0f, 130.0f}),
                                "+0", 96.0f, ui::colors::kGold, rt::HorizontalAlign::Right);

    rt::RectTransform* revive = ui::Rect("Revive", content, {0.5f, 0.5f}, {0.0f, -170.0f}, {760.0f, 220.0f});
    // No caption of its own: the camera and the word are laid over it, 140 + 500 wide with 50 at
    // each end of the 760.
    screen->btnReviveByAds = ui::Button(*revive, ui::colors::kGreen, "");
    ui::Icon(*ui::Rect("Video", revive->transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {140.0f, 140.0f}), "VideoCamera", ui::colors::kWhite);
    ui::Label(*ui::Rect("Caption", revive->transform(), {1.0f, 0.5f}, {-50.0f, 0.0f}, {500.0f, 160.0f}), "REVIVE",
              100.0f);

    rt::RectTransform* reset = ui::Rect("Reset", content, {0.5f, 0.5f}, {0.0f, -470.0f}, {600.0f, 150.0f});
    screen->btnReset = ui::Button(*reset, ui::colors::kBlue, "TRY AGAIN", 64.0f);

    root.SetActive(true);
    return screen;
}
