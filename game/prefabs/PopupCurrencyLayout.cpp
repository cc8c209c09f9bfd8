/*
 * Builds the gold popup on a canvas of its own: two counters stacked at the top right, and the
 * prefab and container for the flying coins. The root stays inactive while the popup's fields are
 * filled and is switched on only at the end.
 */
#include "game/prefabs/PopupCurrencyLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/PopupCurrency.h"

namespace {

// Higher than the home screen's canvas, which uses 10.
constexpr int kSortOrder = 30;
constexpr glm::vec2 kCounterSize{340.0f, 116.0f};
constexpr glm::vec4 kCounterBack{0.13f, 0.16f, 0.24f, 0.85f};

// One flying coin of a flight, given back to the pool when it lands.
const rt::Prefab kFlyingCoin("CurrencyCoin", [](rt::Transform* parent) {
    rt::RectTransform* rect = rt::RectTransform::Create("CurrencyCoin", parent);
    rect->SetSizeDelta({86.0f, 86.0f});
    ui::Icon(*rect, "Coin", ui::colors::kWhite);
    return &rect->gameObject();
});

// Pointers into a counter just built, on their way to the popup's fields; it owns nothing.
struct Counter {
    rt::CanvasGroup* group;
    rt::RectTransform* anchor;
    rt::Text* text;
};

// A rounded pill with the coin (the anchor flights aim at) and the balance.
// It shows only: touches pass through to what is behind.
Counter BuildCounter(rt::Transform& parent, const char* name, float y) {
    // Measured from the parent's top right corner, so negative offsets move the pill inward.
    rt::RectTransform* rect = ui::Rect(name, parent, {1.0f, 1.0f}, {-40.0f, y}, kCounterSize);
    auto* group = rect->gameObject().AddComponent<rt::CanvasGroup>();
    ui::Panel(*rect, kCounterBack)->SetRaycastTarget(false);
    rt::RectTransform* coin = ui::Rect("Coin", rect->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {92.0f, 92.0f});
    ui::Icon(*coin, "Coin", ui::colors::kWhite);
    rt::Text* text = ui::Label(*ui::Rect("Value", rect->transform(), {1.0f, 0.5f}, {-26.0f, 0.0f}, {220.0f, 100.0f}),
                               "0", 60.0f, ui::colors::kWhite, rt::HorizontalAlign::Right);
    text->SetAutoSize(true, 36.0f);  // seven digits and their separators still fit
    return {group, coin, text};
}

}  // namespace

PopupCurrency* BuildPopupCurrency(rt::Transform* parent) {
    rt::Canvas* canvas = ui::MakeCanvas("PopupCurrency", kSortOrder, parent);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);
    auto* popup = root.AddComponent<PopupCurrency>();
    rt::CanvasGroup* group = ui::Group("Group", root.transform());
    popup->SetCanvasGroup(group);

    const Counter gui = BuildCounter(group->transform(), "InGUI", -40.0f);
    popup->groupInGUI = gui.group;
    popup->rtInGUI = gui.anchor;
    popup->tmpInGUI = gui.text;
    // One counter height and a gap of 20 lower: -40 - 116 - 20 = -176.
    const Counter game = BuildCounter(group->transform(), "InGame", -40.0f - kCounterSize.y - 20.0f);
    popup->groupInGame = game.group;
    popup->rtInGame = game.anchor;
    popup->tmpInGame = game.text;

    // The prefab is a constant of this file, so the pointer stays valid while the game runs.
    popup->effectTemplate = &kFlyingCoin;
    popup->effectContainer = &ui::Stretched("Effects", group->transform())->transform();
    // Unequal easing bends the path: halfway through its time, x has covered 0.25 of its way and y
    // 0.875.
    popup->effectEaseX = rt::Ease::InQuad;
    popup->effectEaseY = rt::Ease::OutCubic;

    // Must follow the wiring above, so the popup is never active with fields unset.
    root.SetActive(true);
    return popup;
}
