#include "game/prefabs/ScreenFightLayout.h"

#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenFight.h"

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kHigh{0.25f, 0.85f, 0.35f, 1.0f};
constexpr vec4 kMiddle{1.0f, 0.75f, 0.15f, 1.0f};
constexpr vec4 kLow{0.95f, 0.22f, 0.22f, 1.0f};
constexpr vec4 kTrack{0.1f, 0.12f, 0.18f, 0.8f};
constexpr vec4 kTrail{0.8f, 0.1f, 0.12f, 1.0f};
constexpr vec4 kRipple{1.0f, 1.0f, 1.0f, 0.7f};
constexpr float kBarHeight = 56.0f;

// Parts of one side on their way to ScreenFight. `icon` is the disc that takes the tint, not the
// symbol drawn on it.
struct Side {
    rt::GameObject* group;
    rt::Slider* bar;
    rt::Slider* trail;
    rt::UiImage* fill;
    rt::UiImage* icon;
};

// A bar group at the top: icon beside a track, the red trail under the fill.
// `right` mirrors it to the right edge, the fill draining towards the icon.
Side BuildSide(rt::Transform& root, const char* name, bool right, std::string_view iconSprite, std::string_view caption) {
    const float edge = right ? 1.0f : 0.0f;
    const float inward = right ? -1.0f : 1.0f;
    rt::RectTransform* group = ui::Rect(name, root, {edge, 1.0f}, {inward * 40.0f, -150.0f}, {480.0f, 120.0f});
    rt::RectTransform* trackRect =
        ui::Rect("Track", group->transform(), {edge, 0.5f}, {inward * 110.0f, 0.0f}, {ScreenFightLayout::kBarWidth, kBarHeight});
    rt::Slider* trail = ui::Bar(*trackRect, kTrack, kTrail);
    rt::RectTransform* barRect = ui::Stretched("Health", trackRect->transform());
    rt::Slider* bar = ui::Bar(*barRect, vec4(0.0f), kHigh);
    if (right) {
        trail->SetDirection(rt::Slider::Direction::RightToLeft);
        bar->SetDirection(rt::Slider::Direction::RightToLeft);
    }
    rt::UiImage* fill = bar->fillRect()->gameObject().GetComponent<rt::UiImage>();
    // The side's colour tints a white disc; the drawn heart or fist sits on it
    // untinted, as a tint over its own colours would turn it murky.
    rt::RectTransform* iconRect = ui::Rect("Icon", group->transform(), {edge, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    rt::UiImage* icon = ui::Image(*iconRect, vec4(1.0f), "Circle");
    icon->SetRaycastTarget(false);
    rt::RectTransform* symbol = ui::Rect("Symbol", iconRect->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f});
    ui::Image(*symbol, vec4(1.0f), iconSprite)->SetRaycastTarget(false);
    // Whose bar it is, under the track on the icon's side, in dark ink over the pale sky.
    ui::Label(*ui::Rect("Name", group->transform(), {edge, 0.0f}, {inward * 110.0f, -40.0f},
                        {ScreenFightLayout::kBarWidth, 60.0f}),
              caption, 44.0f, ui::colors::kInk, right ? rt::HorizontalAlign::Right : rt::HorizontalAlign::Left);
    return {&group->gameObject(), bar, trail, fill, icon};
}

}  // namespace

ScreenFight* ScreenFightLayout::Build(rt::Transform& canvas) {
    rt::CanvasGroup* group = ui::Group("ScreenFight", canvas);
    // The fight is played by tapping anywhere: nothing here catches touches.
    group->SetBlocksRaycasts(false);
    rt::Transform& root = group->transform();
    auto* screen = group->gameObject().AddComponent<ScreenFight>();
    screen->cvGroup = group;
    screen->hpColorList = {kHigh, kMiddle, kLow};
    screen->circleColor = kRipple;

    const Side player = BuildSide(root, "Player", false, "Heart", "YOU");
    const Side boss = BuildSide(root, "Boss", true, "Fist", "BOSS");
    screen->player_GO = player.group;
    screen->slider_Player = player.bar;
    screen->slider_Player_Red = player.trail;
    screen->fill_Player = player.fill;
    screen->icon_Player = player.icon;
    screen->boss_GO = boss.group;
    screen->slider_Boss = boss.bar;
    screen->slider_Boss_Red = boss.trail;
    screen->fill_Boss = boss.fill;
    screen->icon_Boss = boss.icon;

    rt::RectTransform* guide = ui::Rect("Guide", root, {0.5f, 0.3f}, {0.0f, 0.0f}, {600.0f, 600.0f});
    screen->guide = &guide->gameObject();
    rt::RectTransform* ripple = ui::Rect("HandTap", guide->transform(), {0.5f, 0.5f}, {-30.0f, 60.0f}, {80.0f, 80.0f});
    screen->imgHandTap = ui::Image(*ripple, kRipple, "Circle");
    screen->imgHandTap->SetRaycastTarget(false);
    screen->tfHandTap = &ripple->transform();
    rt::RectTransform* hand = ui::Rect("Hand", guide->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
    ui::Image(*hand, vec4(1.0f), "Hand")->SetRaycastTarget(false);
    screen->tfHand = &hand->transform();
    rt::RectTransform* caption = ui::Rect("TapText", guide->transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 100.0f});
    // Dark ink: it stands over the pale sky and stage, not on a panel.
    screen->tmpGuide = ui::Label(*caption, ScreenFight::kTapText, 72.0f, ui::colors::kInk);
    return screen;
}
