#include "game/prefabs/ScreenInGameLayout.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenInGame.h"

namespace {

// Lower than the 20 of the win and lose screens and the 25 of ScreenRunLayout, so those canvases
// go over this one.
constexpr int kSortOrder = 10;
constexpr int kKeySlots = 3;
constexpr float kKeySize = 84.0f;
constexpr float kKeyPitch = 104.0f;
constexpr glm::vec4 kKeyPanel{0.13f, 0.16f, 0.24f, 0.85f};
constexpr glm::vec4 kEmptySlot{1.0f, 1.0f, 1.0f, 0.28f};

void BuildProgress(ScreenInGame& screen, rt::Transform& content) {
    // Right of the back control in the top-left corner, clear of it. Held to
    // the left edge: in a landscape window the canvas widens about its
    // middle, where the boss's stage shows at the end of the road.
    rt::RectTransform* progress = ui::Rect("Progress", content, {0.0f, 1.0f}, {210.0f, -130.0f}, {780.0f, 150.0f});
    screen.groupProgress = progress->gameObject().AddComponent<rt::CanvasGroup>();
    screen.sliderProgress = ui::Bar(*ui::Rect("Bar", progress->transform(), {0.5f, 0.5f}, {30.0f, 0.0f},
                                              {600.0f, 54.0f}),
                                    ui::colors::kShade, ui::colors::kGold);
    rt::RectTransform* badge = ui::Rect("Level", progress->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    ui::Icon(*badge, "Circle", ui::colors::kBlue);
    screen.tmpLevel = ui::Label(*ui::Stretched("Text", badge->transform()), "1", 70.0f);
    rt::RectTransform* finish = ui::Rect("Finish", progress->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    ui::Icon(*finish, "Circle", ui::colors::kInk);
    ui::Icon(*ui::Rect("Star", finish->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}), "Star", ui::colors::kGold);
}

// The three key slots on a dark panel under the progress bar: an empty
// slot is a faint key, a taken key a gold one over it.
void BuildKeys(ScreenInGame& screen, rt::Transform& content) {
    // Under the bar, held to the left edge with it.
    const glm::vec2 size{kKeySlots * kKeyPitch + 40.0f, kKeySize + 24.0f};
    rt::RectTransform* keys = ui::Rect("Keys", content, {0.0f, 1.0f}, {570.0f - 0.5f * size.x, -262.0f}, size);
    ui::Panel(*keys, kKeyPanel);
    for (int i = 0; i < kKeySlots; ++i) {
        const float x = kKeyPitch * (static_cast<float>(i) - 1.0f);
        rt::RectTransform* slot =
            ui::Rect("Slot " + std::to_string(i + 1), keys->transform(), {0.5f, 0.5f}, {x, 0.0f}, {kKeySize, kKeySize});
        ui::Icon(*slot, "Key", kEmptySlot);
        rt::RectTransform* key = ui::Stretched("Key", slot->transform());
        ui::Icon(*key, "Key", ui::colors::kGold);
        screen.keysList.emplace_back(&key->gameObject());
    }
}

void BuildHint(ScreenInGame& screen, rt::Transform& content) {
    rt::RectTransform* hint = ui::Rect("HoldDrag", content, {0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 420.0f});
    // The arrows, the hand and both lines of text are children of this object, so switching it
    // alone shows or hides the whole hint.
    screen.holdDrag_GO = &hint->gameObject();
    // Dark ink, as on the home screen: white melts into the light road.
    ui::Icon(*ui::Rect("Left", hint->transform(), {0.0f, 1.0f}, {40.0f, -60.0f}, {110.0f, 110.0f}), "ArrowLeft", ui::colors::kInk);
    ui::Icon(*ui::Rect("Right", hint->transform(), {1.0f, 1.0f}, {-40.0f, -60.0f}, {110.0f, 110.0f}), "ArrowRight", ui::colors::kInk);
    // Starts 150 left of centre; the relative move of 300 below carries it to 150 right and back,
    // 0.9 seconds each way, without end.
    rt::RectTransform* hand = ui::Rect("Hand", hint->transform(), {0.5f, 1.0f}, {-150.0f, -20.0f}, {190.0f, 190.0f});
    ui::Icon(*hand, "Hand", ui::colors::kWhite);
    // The hand drags from side to side while the hint is up.
    rt::Tween::LocalMoveX(&hand->transform(), 300.0f, 0.9f)
        .SetRelative()
        .SetLoops(-1, rt::LoopType::Yoyo)
        .SetEase(rt::Ease::InOutSine)
        .SetRealTime();
    ui::Label(*ui::Rect("Hold", hint->transform(), {0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 100.0f}), "HOLD TO RUN",
              80.0f, ui::colors::kInk);
    ui::Label(*ui::Rect("Drag", hint->transform(), {0.5f, 0.0f}, {0.0f, 20.0f}, {900.0f, 70.0f}), "DRAG TO STEER",
              48.0f, {0.13f, 0.16f, 0.24f, 0.75f});
}

}  // namespace

ScreenInGame* BuildScreenInGame(rt::Transform* parent) {
    rt::Canvas* canvas = ui::MakeCanvas("ScreenInGame", kSortOrder, parent);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);
    auto* screen = root.AddComponent<ScreenInGame>();
    rt::CanvasGroup* group = ui::Group("Group", root.transform());
    screen->cvGroup = group;
    rt::Transform& content = group->transform();

    BuildProgress(*screen, content);
    BuildKeys(*screen, content);
    BuildHint(*screen, content);
    rt::RectTransform* reset = ui::Rect("Reset", content, {0.0f, 1.0f}, {40.0f, -40.0f}, {140.0f, 140.0f});
    screen->btnReset = ui::Button(*reset, ui::colors::kInk, "");
    ui::Icon(*ui::Rect("Icon", reset->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f}), "ArrowLeft", ui::colors::kWhite);

    // Over the whole HUD, as the race's pause question is.
    const ui::Question question = ui::QuitQuestion(content, "QUIT THE LEVEL?", "Your crowd stops where it is.");
    screen->groupQuit = question.group;
    screen->btnQuit = question.quit;
    screen->btnGoOn = question.goOn;
    FrameworkUtility::SetActive(question.group, false, 0.0f);

    root.SetActive(true);
    return screen;
}
