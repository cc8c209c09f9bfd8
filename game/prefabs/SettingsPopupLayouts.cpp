/*
 * Builds four popups as object trees under a canvas root and stores their controls in the fields
 * of the popup component. Popup makes the root first, with its canvas group and component on one
 * object. Three of the builders then call ui::Dialog for the shade, board and title and place
 * controls on that board, while the notification hangs a bare strip in a group of its own.
 * Positions are offsets from the board edge or corner named by the anchor.
 */
#include "game/prefabs/SettingsPopupLayouts.h"

#include "game/prefabs/UiBuilder.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace {

using ui::Rect;
namespace colors = ui::colors;

// The component shares its object with the stretched canvas group, so popup->transform() is the
// root that contents go under, and the popup holds the group before any child exists.
template <class T>
T* Popup(rt::Transform& canvas, const char* name) {
    rt::CanvasGroup* group = ui::Group(name, canvas);
    auto* popup = group->gameObject().AddComponent<T>();
    popup->SetCanvasGroup(group);
    return popup;
}

// A caption on the left and a big check box on the right.
rt::Toggle* CheckRow(rt::Transform& board, const char* caption, float y) {
    rt::RectTransform* row = Rect(caption, board, {0.5f, 1.0f}, {0.0f, y}, {700.0f, ui::kFingertip});
    ui::Label(*Rect("Caption", row->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {420.0f, 120.0f}), caption, 72.0f,
              colors::kInk, rt::HorizontalAlign::Left);
    rt::RectTransform* box = Rect("Box", row->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {ui::kFingertip, ui::kFingertip});
    // The panel keeps its raycast on and is what a press lands on. The icon and the caption let
    // touches through, so pressing the words does not flip the toggle.
    rt::UiImage* face = ui::Panel(*box, colors::kBlue);
    rt::UiImage* check = ui::Icon(*Rect("Check", box->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}), "Check");
    auto* toggle = box->gameObject().AddComponent<rt::Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetTransition(rt::Selectable::Transition::Scale);
    toggle->SetGraphic(check);
    return toggle;
}

}  // namespace

PopupRate* BuildPopupRate(rt::Transform& canvas) {
    auto* popup = Popup<PopupRate>(canvas, "PopupRate");
    rt::RectTransform* board = ui::Dialog(popup->transform(), {960.0f, 760.0f}, "ENJOYING THE GAME?");
    // The board, not the popup root: moving or scaling it leaves the full-screen shade where it
    // is.
    popup->rate_TF = &board->transform();
    ui::Label(*Rect("Ask", board->transform(), {0.5f, 1.0f}, {0.0f, -170.0f}, {800.0f, 90.0f}), "Tap a star to rate us",
              52.0f, colors::kInk, rt::HorizontalAlign::Center, false);
    for (int i = 0; i < 5; ++i) {
        // Stars sit 170 apart around the middle: i = 0 gives -340, i = 2 gives 0, i = 4 gives 340.
        // At 160 wide that leaves gaps of 10.
        rt::RectTransform* star =
            Rect("Star " + std::to_string(i + 1), board->transform(), {0.5f, 0.5f}, {(i - 2) * 170.0f, 0.0f}, {160.0f, 160.0f});
        auto* button = star->gameObject().AddComponent<rt::Button>();
        // ui::Image rather than ui::Icon, because Icon turns the raycast off and the star could
        // then not be pressed.
        rt::UiImage* picture = ui::Image(*star, {0.0f, 0.0f, 0.0f, 1.0f}, "Star");
        button->SetTargetGraphic(picture);
        button->SetTransition(rt::Selectable::Transition::Scale);
        // Both arrays grow in the same pass, so one index means the same star in each; index 0 is
        // "Star 1".
        popup->btnArray.emplace_back(button);
        popup->imgArray.emplace_back(picture);
    }
    popup->btnLater = ui::Button(*Rect("Later", board->transform(), {0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 150.0f}),
                                 colors::kGrey, "LATER", 64.0f);
    // Offered after these levels, once a level set's players have had a few wins.
    popup->levelsList_1 = {3, 6, 10, 15, 25};
    popup->levelsList_2 = {4, 8, 12, 20, 30};
    return popup;
}

PopupSetting* BuildPopupSetting(rt::Transform& canvas) {
    auto* popup = Popup<PopupSetting>(canvas, "PopupSetting");
    rt::RectTransform* board = ui::Dialog(popup->transform(), {900.0f, 900.0f}, "SETTINGS");
    popup->btnClose = ui::CloseButton(board->transform());
    popup->togMusic = CheckRow(board->transform(), "MUSIC", -190.0f);
    popup->togSound = CheckRow(board->transform(), "SOUND", -390.0f);
    popup->btnRate = ui::Button(*Rect("Rate", board->transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 160.0f}),
                                colors::kOrange, "RATE US", 68.0f);
    return popup;
}

PopupQuit* BuildPopupQuit(rt::Transform& canvas) {
    auto* popup = Popup<PopupQuit>(canvas, "PopupQuit");
    // Just tall enough for the question over the two answers.
    rt::RectTransform* board = ui::Dialog(popup->transform(), {900.0f, 440.0f}, "QUIT THE GAME?");
    popup->btnYes = ui::Button(*Rect("Yes", board->transform(), {0.0f, 0.0f}, {60.0f, 60.0f}, {360.0f, 170.0f}),
                               colors::kRed, "YES", 76.0f);
    popup->btnNo = ui::Button(*Rect("No", board->transform(), {1.0f, 0.0f}, {-60.0f, 60.0f}, {360.0f, 170.0f}),
                              colors::kGreen, "NO", 76.0f);
    return popup;
}

PopupNotification* BuildPopupNotification(rt::Transform& canvas) {
    auto* popup = Popup<PopupNotification>(canvas, "PopupNotification");
    // A second group inside the popup's own, so the message can fade apart from the popup as a
    // whole.
    popup->groupNoti = ui::Group("Message", popup->transform());
    rt::RectTransform* strip =
        Rect("Strip", popup->groupNoti->transform(), {0.5f, 0.5f}, {0.0f, PopupNotification::kStartY}, {940.0f, 170.0f});
    ui::Panel(*strip, {0.13f, 0.16f, 0.24f, 0.92f})->SetRaycastTarget(false);
    popup->rtNoti = strip;
    rt::RectTransform* text = ui::Stretched("Text", strip->transform());
    // On a stretched rect the size is relative to the parent: -60 leaves a margin of 30 at each
    // side of the strip.
    text->SetSizeDelta({-60.0f, 0.0f});
    popup->tmpNoti = ui::Label(*text, "", 64.0f);
    popup->tmpNoti->SetAutoSize(true, 30.0f);
    return popup;
}
