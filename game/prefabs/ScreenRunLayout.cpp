/*
 * Builds the lane race HUD as one canvas with a root group, under which each card is a canvas
 * group of its own. Each card's builder stores the widgets that will change or be clicked in the
 * ScreenRun it is given and returns its group, which Build keeps so the cards can be shown
 * separately. The ScreenRun must therefore exist before the builders run. The canvas object is
 * inactive throughout and goes active once the fields are filled.
 */
#include "game/prefabs/ScreenRunLayout.h"

#include "engine/core/GameObject.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenRun.h"

#include <string>

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kGem{0.30f, 0.85f, 0.95f, 1.0f};
constexpr vec4 kMarkerOff{1.0f, 1.0f, 1.0f, 0.25f};
constexpr float kMarkerSize = 96.0f;
// Centre to centre, not the space between: stars 96 wide stand 20 apart, and seven of them span 6
// * 116 + 96 = 792, which has to fit the 900 wide panel of the complete card.
constexpr float kMarkerGap = 116.0f;

// A row of stage stars, centred; each lit star sits over its dim place.
std::vector<rt::Ref<rt::GameObject>> BuildMarkers(rt::Transform& parent, float y) {
    std::vector<rt::Ref<rt::GameObject>> markers;
    // Half the distance between the outer centres, to the left: with seven markers -0.5 * 116 * 6
    // = -348, so the last one lands at +348.
    const float first = -0.5f * kMarkerGap * (ScreenRunLayout::kStageMarkers - 1);
    for (int i = 0; i < ScreenRunLayout::kStageMarkers; ++i) {
        const vec2 at{first + kMarkerGap * static_cast<float>(i), y};
        const std::string name = "Stage" + std::to_string(i + 1);
        // Made before the lit star at the same spot, so the lit one is drawn over it.
        ui::Icon(*ui::Rect(name + "Off", parent, {0.5f, 0.5f}, at, {kMarkerSize, kMarkerSize}), "Star", kMarkerOff);
        rt::UiImage* on = ui::Icon(*ui::Rect(name, parent, {0.5f, 0.5f}, at, {kMarkerSize, kMarkerSize}), "Star",
                                   ui::colors::kGold);
        // Only the lit stars are returned, in stage order, so entry 0 is stage 1. Switching one
        // off uncovers the dim star beneath, which needs no handling.
        markers.emplace_back(&on->gameObject());
    }
    return markers;
}

// A gem amount: the cyan gem and its number.
rt::Text* GemAmount(rt::Transform& parent, vec2 anchor, vec2 position, float size) {
    // Widths follow the size: the gem takes 1.0 and the number 2.1, leaving 0.1 between them. At
    // size 80 the row is 256 wide and fits the 270 gem pill; a larger size needs a wider pill.
    rt::RectTransform* row = ui::Rect("Gems", parent, anchor, position, {size * 3.2f, size});
    ui::Icon(*ui::Rect("Gem", row->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {size, size}), "Gem", kGem);
    return ui::Label(*ui::Rect("Value", row->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {size * 2.1f, size}), "0",
                     size * 0.75f, ui::colors::kWhite, rt::HorizontalAlign::Left);
}

rt::CanvasGroup* BuildLoading(ScreenRun& screen, rt::Transform& root) {
    rt::CanvasGroup* group = ui::Group("Loading", root);
    // First child of the group, so the texts and markers added after it are drawn on top.
    ui::Image(*ui::Stretched("Shade", group->transform()), {0.12f, 0.36f, 0.72f, 0.96f});
    ui::Label(*ui::Rect("Title", group->transform(), {0.5f, 0.78f}, {0.0f, 0.0f}, {1000.0f, 160.0f}), "LANE RACE",
              130.0f);
    screen.tmpGoal = ui::Label(*ui::Rect("Goal", group->transform(), {0.5f, 0.64f}, {0.0f, 0.0f}, {1000.0f, 120.0f}),
                               "REACH TOP 5", 84.0f, ui::colors::kGold);
    screen.tmpRunner = ui::Label(*ui::Rect("Runners", group->transform(), {0.5f, 0.46f}, {0.0f, 0.0f}, {1000.0f, 260.0f}),
                                 "Runners\n0/8", 96.0f);
    // Placed by a fixed distance below the middle, while the texts above sit at fractions of the
    // canvas height; on a much shorter canvas the two would close up.
    screen.goStageList = BuildMarkers(group->transform(), -420.0f);
    return group;
}

rt::CanvasGroup* BuildRun(ScreenRun& screen, rt::Transform& root) {
    rt::CanvasGroup* group = ui::Group("Run", root);
    // The runner pill in the middle and the gem pill at the left keep a gap between them.
    rt::RectTransform* pill = ui::Rect("RunnersLeft", group->transform(), {0.5f, 1.0f}, {0.0f, -140.0f}, {380.0f, 150.0f});
    ui::Panel(*pill, ui::colors::kShade)->SetRaycastTarget(false);
    ui::Icon(*ui::Rect("Icon", pill->transform(), {0.0f, 0.5f}, {24.0f, 0.0f}, {96.0f, 96.0f}), "Play", ui::colors::kWhite);
    screen.tmpRunnerLeft = ui::Label(*ui::Rect("Text", pill->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f}, {230.0f, 130.0f}),
                                     "8/8", 90.0f);
    // The icon, the text and the margins use 374 of the pill's 380, so a count longer than "8/8"
    // has to shrink, down to 56, rather than spread.
    screen.tmpRunnerLeft->SetAutoSize(true, 56.0f);
    rt::RectTransform* gems = ui::Rect("GemPill", group->transform(), {0.0f, 1.0f}, {30.0f, -150.0f}, {270.0f, 110.0f});
    ui::Panel(*gems, ui::colors::kShade)->SetRaycastTarget(false);
    screen.tmpGem = GemAmount(gems->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, 80.0f);
    rt::RectTransform* pause = ui::Rect("Pause", group->transform(), {1.0f, 1.0f}, {-40.0f, -150.0f}, {140.0f, 140.0f});
    screen.btnPause = ui::Button(*pause, ui::colors::kBlue, "II", 70.0f);
    return group;
}

rt::CanvasGroup* BuildPause(ScreenRun& screen, rt::Transform& root) {
    const ui::Question question = ui::QuitQuestion(root, "QUIT THE RACE?", "Your runners stop where they are.");
    // Yes answers the question in the title, so it is the quitting button, and No is the one that
    // goes on with the race.
    screen.btnYes = question.quit;
    screen.btnNo = question.goOn;
    return question.group;
}

rt::CanvasGroup* BuildCountdown(ScreenRun& screen, rt::Transform& root) {
    rt::CanvasGroup* group = ui::Group("Countdown", root);
    // The number is only for show: touches pass through it to what lies beneath.
    group->SetBlocksRaycasts(false);
    rt::RectTransform* disc = ui::Rect("Disc", group->transform(), {0.5f, 0.55f}, {0.0f, 0.0f}, {420.0f, 420.0f});
    ui::Icon(*disc, "Circle", ui::colors::kShade);
    screen.tmpCountdown = ui::Label(*ui::Stretched("Number", disc->transform()), "3", 300.0f);
    return group;
}

rt::CanvasGroup* BuildRevive(ScreenRun& screen, rt::Transform& root) {
    rt::CanvasGroup* group = ui::Group("Revive", root);
    rt::RectTransform* board = ui::Dialog(group->transform(), {900.0f, 860.0f}, "KEEP RUNNING?");
    screen.sliderReviveTimes =
        ui::Bar(*ui::Rect("Time", board->transform(), {0.5f, 0.66f}, {0.0f, 0.0f}, {700.0f, 56.0f}),
                {0.0f, 0.0f, 0.0f, 0.2f}, ui::colors::kOrange);
    rt::RectTransform* revive = ui::Rect("ReviveButton", board->transform(), {0.5f, 0.0f}, {0.0f, 250.0f}, {620.0f, 170.0f});
    // The leading spaces push the word to the right, clear of the camera icon laid over the
    // button's left end.
    screen.btnRevive = ui::Button(*revive, ui::colors::kGreen, "   REVIVE", 70.0f);
    ui::Icon(*ui::Rect("Video", revive->transform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {110.0f, 110.0f}), "VideoCamera");
    // Both buttons are measured from the board's bottom edge: this one fills 60 to 200 and the
    // revive button starts at 250.
    screen.btnNoThanks = ui::Button(*ui::Rect("NoThanks", board->transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {460.0f, 140.0f}),
                                    ui::colors::kBlue, "NO THANKS", 60.0f);
    return group;
}

rt::CanvasGroup* BuildComplete(ScreenRun& screen, rt::Transform& root) {
    rt::CanvasGroup* group = ui::Group("Complete", root);
    rt::RectTransform* board = ui::Dialog(group->transform(), {980.0f, 900.0f}, "STAGE COMPLETE");
    // The dialog makes its own title, so the text is looked up by name. This relies on ui::Dialog
    // giving the board a child called "Title" that carries a Text; rename it there and this line
    // breaks.
    screen.tmpCompleteTitle = board->transform().Find("Title")->gameObject().GetComponent<rt::Text>();
    rt::RectTransform* stars = ui::Rect("Stages", board->transform(), {0.5f, 0.66f}, {0.0f, 0.0f}, {900.0f, 140.0f});
    ui::Panel(*stars, ui::colors::kInk)->SetRaycastTarget(false);
    // Height 0 because the parent is the star panel itself, not the whole card as in the loading
    // group.
    screen.goStageCompleteList = BuildMarkers(stars->transform(), 0.0f);
    rt::RectTransform* pay = ui::Rect("Pay", board->transform(), {0.5f, 0.42f}, {0.0f, 0.0f}, {420.0f, 130.0f});
    ui::Panel(*pay, ui::colors::kInk)->SetRaycastTarget(false);
    screen.tmpCurrency = GemAmount(pay->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, 100.0f);
    screen.btnPlay = ui::Button(*ui::Rect("Play", board->transform(), {0.5f, 0.0f}, {0.0f, 70.0f}, {560.0f, 170.0f}),
                                ui::colors::kGreen, "NEXT RACE", 70.0f);
    return group;
}

}  // namespace

ScreenRun* ScreenRunLayout::Build() {
    rt::Canvas* canvas = ui::MakeCanvas("ScreenRun", kSortOrder);
    rt::GameObject& holder = canvas->gameObject();
    holder.SetActive(false);
    rt::CanvasGroup* group = ui::Group("ScreenRun", holder.transform());
    // The component sits on the group, one level below the canvas object, unlike the lose screen,
    // where it is on the canvas object itself.
    auto* screen = group->gameObject().AddComponent<ScreenRun>();
    screen->cvGroup = group;
    rt::Transform& root = group->transform();
    screen->groupLoading = BuildLoading(*screen, root);
    screen->groupRun = BuildRun(*screen, root);
    screen->groupUnPause = BuildCountdown(*screen, root);
    screen->groupRevive = BuildRevive(*screen, root);
    screen->groupComplete = BuildComplete(*screen, root);
    // Built last, so the quit question is drawn over the other cards.
    screen->groupPause = BuildPause(*screen, root);
    // Applied to the canvas object, the top of the tree, so that the whole HUD under it is kept
    // across scene loads.
    rt::GameObject::DontDestroyOnLoad(&holder);
    holder.SetActive(true);
    return screen;
}
