#include "game/prefabs/ScreenHomeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PressArea.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenHome.h"

namespace {

constexpr int kSortOrder = 10;
constexpr glm::vec4 kUpgradeOff{0.36f, 0.40f, 0.47f, 1.0f};  // deep enough for white type
constexpr float kOptionSize = 130.0f;
constexpr float kGearSize = 150.0f;
// How far the road's press area stays from the canvas edges (left, right,
// bottom, top): past the side controls, above the upgrades and their
// affordable markers, below the mode switch, each by a finger's width.
constexpr float kFingerWidth = 40.0f;
constexpr glm::vec4 kRoadClear{40.0f + 180.0f + kFingerWidth, 40.0f + 180.0f + kFingerWidth,
                               90.0f + 300.0f + 36.0f + kFingerWidth, 410.0f + 116.0f + kFingerWidth};

// One upgrade: a big rounded control with its icon, name, level and price.
struct Upgrade {
    rt::Button* button;
    rt::UiImage* background;
    rt::Text* level;
    rt::Text* price;
    rt::GameObject* marker;
};

// `x` is the offset from the bottom centre. The callers use -235 and 235 with a width of 440, so
// the two controls stand 235 x 2 - 440 = 30 apart.
Upgrade BuildUpgrade(rt::Transform& parent, const char* name, const char* title, const char* icon, float x) {
    rt::RectTransform* rect = ui::Rect(name, parent, {0.5f, 0.0f}, {x, 90.0f}, {440.0f, 300.0f});
    rt::Button* button = ui::Button(*rect, ui::colors::kGreen, "");
    // This is the image ui::Button put on the same object. It is returned so the face can be
    // changed later between the looks in sprOn and sprOff.
    auto* background = rect->gameObject().GetComponent<rt::UiImage>();
    ui::Icon(*ui::Rect("Icon", rect->transform(), {0.0f, 1.0f}, {26.0f, -26.0f}, {96.0f, 96.0f}), icon, ui::colors::kWhite);
    // Ends short of the corner badge, which would cover its last letter.
    ui::Label(*ui::Rect("Title", rect->transform(), {1.0f, 1.0f}, {-64.0f, -30.0f}, {250.0f, 80.0f}), title, 46.0f,
              ui::colors::kWhite, rt::HorizontalAlign::Right)
        ->SetAutoSize(true, 34.0f);
    // The level and price texts here are placeholders until the screen writes the real ones.
    rt::Text* level = ui::Label(*ui::Rect("Level", rect->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 90.0f}),
                                "LV.1", 64.0f);
    rt::RectTransform* priceRow = ui::Rect("Price", rect->transform(), {0.5f, 0.0f}, {0.0f, 22.0f}, {380.0f, 84.0f});
    ui::Panel(*priceRow, ui::colors::kShade)->SetRaycastTarget(false);
    ui::Icon(*ui::Rect("Coin", priceRow->transform(), {0.0f, 0.5f}, {18.0f, 0.0f}, {64.0f, 64.0f}), "Coin", ui::colors::kWhite);
    rt::Text* price = ui::Label(*ui::Rect("Value", priceRow->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f},
                                          {270.0f, 84.0f}),
                                "125", 54.0f, ui::colors::kGold, rt::HorizontalAlign::Right);
    // Set 36 outward on both axes, so the badge hangs over the top right corner instead of
    // covering the face.
    rt::RectTransform* marker = ui::Rect("On", rect->transform(), {1.0f, 1.0f}, {36.0f, 36.0f}, {88.0f, 88.0f});
    ui::Icon(*marker, "Circle", ui::colors::kGold);
    ui::Icon(*ui::Rect("Arrow", marker->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}), "ArrowUp", ui::colors::kInk);
    return {button, background, level, price, &marker->gameObject()};
}

// A round control on a side of the screen with an icon and a short caption.
rt::Button* BuildSideButton(rt::Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec4 color, const char* icon, const char* caption) {
    rt::RectTransform* rect = ui::Rect(name, parent, anchor, position, {180.0f, 180.0f});
    rt::Button* button = ui::Button(*rect, color, "");
    // BuildScreenHome looks this child up by the name "Icon" to recolour the disc of the colour
    // button, so a rename has to be made in both places.
    ui::Icon(*ui::Rect("Icon", rect->transform(), {0.5f, 0.5f}, {0.0f, 18.0f}, {100.0f, 100.0f}), icon, ui::colors::kWhite);
    ui::Label(*ui::Rect("Caption", rect->transform(), {0.5f, 0.0f}, {0.0f, 8.0f}, {170.0f, 50.0f}), caption, 34.0f);
    return button;
}

// The toggle shows and hides its green disc by itself; the cross is not tied to it, so it is
// handed out separately for the settings controller.
struct Option {
    rt::Toggle* toggle;
    rt::UiImage* offImage;
};

// A settings switch: its picture on a disc that is green while the setting
// is on, and grey with a red cross over the picture while it is off.
Option BuildOption(rt::Transform& parent, const char* name, const char* icon, float y) {
    rt::RectTransform* rect = ui::Rect(name, parent, {0.5f, 1.0f}, {0.0f, y}, {kOptionSize, kOptionSize});
    // The grey disc is always there and takes the touches; the green one lies over it and hides it
    // while the switch is on.
    auto* face = ui::Image(*rect, ui::colors::kGrey, "Circle");
    auto* toggle = rect->gameObject().AddComponent<rt::Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetTransition(rt::Selectable::Transition::Scale);
    rt::UiImage* on = ui::Icon(*ui::Stretched("On", rect->transform()), "Circle", ui::colors::kGreen);
    toggle->SetGraphic(on);
    ui::Icon(*ui::Rect("Icon", rect->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f}), icon);
    rt::UiImage* off =
        ui::Image(*ui::Rect("Off", rect->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), ui::colors::kRed,
                  "Cross");
    // Without this the cross, which is drawn last, would catch the touch meant for the switch.
    off->SetRaycastTarget(false);
    return {toggle, off};
}

// Builds the panel, its three switches and the gear that opens it. The controller gets the panel's
// rect with a folded and an unfolded height, while the fading of the switches is wired here, on
// the gear's toggle.
SettingsController* BuildSettings(rt::Transform& parent) {
    // Folds down from the top-left corner; the switches fade in while it is open.
    rt::RectTransform* panel = ui::Rect("Settings", parent, {0.0f, 1.0f}, {40.0f, -40.0f}, {kGearSize, kGearSize});
    ui::Panel(*panel, ui::colors::kShade)->SetRaycastTarget(false);
    auto* settings = panel->gameObject().AddComponent<SettingsController>();
    settings->rtf = panel;
    settings->width = kGearSize;
    settings->minHeight = kGearSize;
    // Room for the gear, three rows of 130 + 20 and a margin: 150 + 3 x 150 + 10 = 610. A fourth
    // switch needs a 4 here and one more row below.
    settings->maxHeight = kGearSize + 3.0f * (kOptionSize + 20.0f) + 10.0f;

    rt::CanvasGroup* options = ui::Group("Options", panel->transform());
    // The rows hang from the top edge, 150 apart: -160, -310 and -460. The last one ends at -590,
    // inside the open height of 610.
    const Option vibration = BuildOption(options->transform(), "Vibration", "Vibrate", -kGearSize - 10.0f);
    const Option music = BuildOption(options->transform(), "Music", "Music", -kGearSize - 10.0f - (kOptionSize + 20.0f));
    const Option sound =
        BuildOption(options->transform(), "Sound", "Speaker", -kGearSize - 10.0f - 2.0f * (kOptionSize + 20.0f));
    settings->tglVibration = vibration.toggle;
    settings->imgVibration = vibration.offImage;
    settings->tglMusic = music.toggle;
    settings->imgMusic = music.offImage;
    settings->tglSound = sound.toggle;
    settings->imgSound = sound.offImage;

    // Anchored to the top edge, so the gear stays in place while the panel grows downwards.
    rt::RectTransform* gear = ui::Rect("Gear", panel->transform(), {0.5f, 1.0f}, {0.0f, 0.0f}, {kGearSize, kGearSize});
    // Fully transparent: it only gives the toggle a touch area and a target graphic, and the
    // visible gear is its child.
    auto* gearFace = ui::Image(*gear, {1.0f, 1.0f, 1.0f, 0.0f});
    auto* toggle = gear->gameObject().AddComponent<rt::Toggle>();
    toggle->SetTargetGraphic(gearFace);
    toggle->SetTransition(rt::Selectable::Transition::Scale);
    rt::UiImage* icon =
        ui::Image(*ui::Rect("Icon", gear->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), ui::colors::kWhite,
                  "Gear");
    icon->SetRaycastTarget(false);
    settings->tglSettings = toggle;
    settings->imgSetting = icon;
    // Both states use the same picture and differ in tint alone: gold when open, white when
    // folded.
    settings->spriteSettingOn = {"Gear", ui::colors::kGold};
    settings->spriteSettingOff = {"Gear", ui::colors::kWhite};

    rt::Ref<rt::CanvasGroup> optionsRef = options;
    // A duration of zero hides the switches at once, matching the folded panel, instead of fading
    // them out as the screen appears.
    FrameworkUtility::SetActive(options, false, 0.0f);
    // The duration is copied when the listener is added, so a later change to settings->duration
    // does not reach this fade.
    toggle->onValueChanged().AddListener([optionsRef, duration = settings->duration](bool isOn) {
        FrameworkUtility::SetActive(optionsRef.get(), isOn, duration);
    });
    return settings;
}

}  // namespace

ScreenHome* BuildScreenHome(rt::Transform* parent) {
    rt::Canvas* canvas = ui::MakeCanvas("ScreenHome", kSortOrder, parent);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);
    auto* screen = root.AddComponent<ScreenHome>();
    rt::CanvasGroup* group = ui::Group("Group", root.transform());
    screen->cvGroup = group;
    rt::Transform& content = group->transform();

    // The play group holds the hint; the level starts on a press of the road
    // between the controls, kept clear of each by a finger's width, so a
    // tap a little off the shop control is never taken for play.
    rt::CanvasGroup* play = ui::Group("Play", content);
    screen->cvg_Play = play;
    rt::RectTransform* road = ui::Stretched("Road", play->transform());
    road->SetSizeDelta({-(kRoadClear.x + kRoadClear.y), -(kRoadClear.z + kRoadClear.w)});
    road->SetAnchoredPosition({0.5f * (kRoadClear.x - kRoadClear.y), 0.5f * (kRoadClear.z - kRoadClear.w)});
    ui::Image(*road, {1.0f, 1.0f, 1.0f, 0.0f});
    auto* press = road->gameObject().AddComponent<rt::PressArea>();
    press->SetTransition(rt::Selectable::Transition::None);
    press->onPress().AddListener([screen] { screen->OnEvtPlayDown(); });
    screen->playArea = press;
    rt::RectTransform* hand =
        ui::Rect("Hand", play->transform(), {0.5f, 0.0f}, {60.0f, 640.0f}, {170.0f, 170.0f});
    ui::Icon(*hand, "Hand", ui::colors::kWhite);
    // The hand bobs on its anchored position: its anchor point moves to the
    // bottom edge only once the canvas is laid out, and a local move begun
    // before that would keep it by the top.
    const rt::Ref<rt::RectTransform> handRef = hand;
    rt::Tween::To([handRef] { return handRef ? handRef->anchoredPosition().y : 0.0f; },
                  [handRef](const float& y) {
                      if (handRef) handRef->SetAnchoredPosition({handRef->anchoredPosition().x, y});
                  },
                  40.0f, 0.6f)
        .SetTarget(hand)
        .SetRelative()
        .SetLoops(-1, rt::LoopType::Yoyo)
        .SetEase(rt::Ease::InOutSine)
        .SetRealTime();
    // Dark ink: white letters melt into the light road behind them.
    ui::Label(*ui::Rect("TapToPlay", play->transform(), {0.5f, 0.0f}, {0.0f, 500.0f}, {1000.0f, 130.0f}), "TAP TO PLAY",
              104.0f, ui::colors::kInk);
    ui::Label(*ui::Rect("Hint", play->transform(), {0.5f, 0.0f}, {0.0f, 420.0f}, {1000.0f, 70.0f}),
              "HOLD TO RUN, DRAG TO STEER", 42.0f, {0.13f, 0.16f, 0.24f, 0.75f});

    rt::RectTransform* levelPill = ui::Rect("Level", content, {0.5f, 1.0f}, {0.0f, -220.0f}, {640.0f, 170.0f});
    ui::Panel(*levelPill, ui::colors::kShade)->SetRaycastTarget(false);
    screen->tmpLevel = ui::Label(*ui::Stretched("Text", levelPill->transform()), "LEVEL 1", 120.0f);

    rt::RectTransform* mode = ui::Rect("Mode", content, {0.5f, 1.0f}, {0.0f, -410.0f}, {480.0f, 116.0f});
    screen->btnMode = ui::Button(*mode, ui::colors::kBlue, "");
    screen->imgMode =
        ui::Image(*ui::Rect("Icon", mode->transform(), {0.0f, 0.5f}, {24.0f, 0.0f}, {76.0f, 76.0f}), ui::colors::kGold,
                  "Star");
    screen->imgMode->SetRaycastTarget(false);
    screen->tmpMode = ui::Label(*ui::Rect("Text", mode->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f}, {350.0f, 100.0f}),
                                "NORMAL MODE", 42.0f);
    screen->tmpMode->SetAutoSize(true, 30.0f);
    screen->normalModeIcon = {"Star", ui::colors::kGold};
    screen->hardModeIcon = {"Fist", ui::colors::kRed};

    screen->btnShop = BuildSideButton(content, "Shop", {0.0f, 0.5f}, {40.0f, 140.0f}, ui::colors::kOrange, "Bag", "SHOP");
    // A dark face, so the disc in the crowd's colour stands out whatever it is.
    screen->btnChangeColor =
        BuildSideButton(content, "ChangeColor", {1.0f, 0.5f}, {-40.0f, 140.0f}, ui::colors::kInk, "Circle", "COLOR");
    screen->imgChangeColor = screen->btnChangeColor->transform().Find("Icon")->gameObject().GetComponent<rt::UiImage>();
    // Under the shop, clear of the settings panel as it folds down.
    screen->btnDailyReward =
        BuildSideButton(content, "DailyReward", {0.0f, 0.5f}, {40.0f, -80.0f}, ui::colors::kGreen, "Calendar", "DAILY");

    // Under the colour step, level with the daily reward.
    screen->btnRace = BuildSideButton(content, "Race", {1.0f, 0.5f}, {-40.0f, -80.0f}, {0.45f, 0.30f, 0.85f, 1.0f},
                                      "Gem", "RACE");
    // The gems the race has paid, with their picture: they buy the shop's outfit sets.
    rt::RectTransform* gems =
        ui::Rect("Gems", screen->btnRace->transform(), {0.5f, 0.0f}, {0.0f, -76.0f}, {200.0f, 68.0f});
    ui::Panel(*gems, ui::colors::kInk)->SetRaycastTarget(false);
    ui::Icon(*ui::Rect("Gem", gems->transform(), {0.0f, 0.5f}, {8.0f, 0.0f}, {54.0f, 54.0f}), "Gem");
    screen->tmpGem = ui::Label(*ui::Rect("Value", gems->transform(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {120.0f, 60.0f}),
                               "0", 42.0f, ui::colors::kWhite, rt::HorizontalAlign::Right);
    screen->tmpGem->SetAutoSize(true, 26.0f);
    screen->sprOn = {"Button", ui::colors::kGreen};
    screen->sprOff = {"Button", kUpgradeOff};
    const Upgrade health = BuildUpgrade(content, "Health", "HEALTH", "Heart", -235.0f);
    const Upgrade strength = BuildUpgrade(content, "Strength", "STRENGTH", "Fist", 235.0f);
    screen->btnHealth = health.button;
    screen->imgHealth = health.background;
    screen->tmpHealth = health.level;
    screen->tmpHealthPrice = health.price;
    screen->goHealthOn = health.marker;
    screen->btnStrength = strength.button;
    screen->imgStrength = strength.background;
    screen->tmpStrength = strength.level;
    screen->tmpStrengthPrice = strength.price;
    screen->goStrengthOn = strength.marker;

    screen->settingsController = BuildSettings(content);

    root.SetActive(true);
    return screen;
}
