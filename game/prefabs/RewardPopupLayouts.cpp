/*
 * Builds three popups under a given canvas: the outfit reward, the key boxes and the daily
 * calendar. Each builder starts with Popup, which puts the component on its own canvas group, then
 * lays out a dialog board and stores the controls the component needs in its fields. The open-box
 * popup gets a box template and a container instead of finished boxes, while the calendar gets its
 * seven day cards at once. Click listeners hold a Ref to their owner and test it before calling.
 */
#include "game/prefabs/RewardPopupLayouts.h"

#include "game/prefabs/UiBuilder.h"
#include "game/ui/Box.h"
#include "game/ui/ItemDailyReward.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using ui::Rect;
namespace colors = ui::colors;

constexpr glm::vec4 kPale{0.90f, 0.94f, 1.0f, 1.0f};
constexpr glm::vec4 kClaimedTint{0.20f, 0.78f, 0.35f, 0.85f};
constexpr glm::vec4 kLockedTint{0.35f, 0.38f, 0.45f, 0.80f};

// T has to be a component that offers SetCanvasGroup. The group and the component share one
// object, so popup->transform() is also the parent for the board.
template <class T>
T* Popup(rt::Transform& canvas, const char* name) {
    rt::CanvasGroup* group = ui::Group(name, canvas);
    auto* popup = group->gameObject().AddComponent<T>();
    popup->SetCanvasGroup(group);
    return popup;
}

// A wide button with an icon on its left and a caption.
rt::Button* IconButton(rt::Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       glm::vec4 color, const char* sprite, const char* caption) {
    // The parts add up to the width. At 620 x 170 the icon is 170 - 50 = 120 and the caption 620 -
    // 170 - 10 = 440, so 30 + 120 + 10 + 440 + 20 = 620. A much narrower button would leave the
    // caption no room.
    rt::RectTransform* rect = Rect(name, parent, anchor, position, size);
    // The button's own caption stays empty, because a centred one would run under the icon.
    rt::Button* button = ui::Button(*rect, color, "");
    ui::Icon(*Rect("Icon", rect->transform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {size.y - 50.0f, size.y - 50.0f}), sprite);
    ui::Label(*Rect("Caption", rect->transform(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {size.x - size.y - 10.0f, size.y}),
              caption, 64.0f);
    return button;
}

// Builds every look of a box at once as stacked layers: the opened pale face with its coins, the
// glow, the closed face and the two effects. None is switched off here; Box receives a handle to
// each layer. Later children draw over earlier ones, so the closed face covers the opened one.
rt::GameObject* BuildBox(rt::Transform* parent) {
    rt::RectTransform* root = rt::RectTransform::Create("Box", parent);
    root->SetSizeDelta({280.0f, 280.0f});
    auto* box = root->gameObject().AddComponent<Box>();

    rt::RectTransform* empty = ui::Stretched("OpenedEmpty", root->transform());
    ui::Panel(*empty, kPale);
    ui::Icon(*Rect("Coin", empty->transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {130.0f, 130.0f}), "Coin");
    // Empty until an amount is written into it; the template itself knows no value.
    box->tmpCoin = ui::Label(*Rect("Gold", empty->transform(), {0.5f, 0.0f}, {0.0f, 20.0f}, {260.0f, 80.0f}), "", 60.0f,
                             colors::kInk);
    box->opened_Empty = &empty->gameObject();

    rt::RectTransform* glow = ui::Stretched("Opened", root->transform());
    // On a stretched rect the size delta is added to the parent's size, so the glow is 280 + 60 =
    // 340 wide and shows as a rim of 30 around the box.
    glow->SetSizeDelta({60.0f, 60.0f});
    box->opened = ui::Icon(*glow, "SoftDot", colors::kGold);

    rt::RectTransform* closed = ui::Stretched("Closed", root->transform());
    rt::UiImage* face = ui::Panel(*closed, colors::kOrange);
    ui::Icon(*Rect("Gift", closed->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f}), "Gift");
    box->closed = &closed->gameObject();

    rt::RectTransform* burst = ui::Stretched("FxOpen", root->transform());
    burst->SetSizeDelta({120.0f, 120.0f});
    ui::Icon(*burst, "Star", {1.0f, 1.0f, 1.0f, 0.35f});
    box->fx_Open = &burst->gameObject();

    box->fx_Coin = &Rect("FxCoin", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f})->gameObject();
    ui::Icon(*rt::RectTransform::Of(*box->fx_Coin), "Coin");

    auto* button = root->gameObject().AddComponent<rt::Button>();
    // The button sits on the root, but its target graphic is the closed face, a child.
    button->SetTargetGraphic(face);
    button->SetTransition(rt::Selectable::Transition::Scale);
    box->btnBox = button;
    // Tested on each click, so a Box that is already gone is not called.
    rt::Ref<Box> self = box;
    button->onClick().AddListener([self] {
        if (self) self->OnClick_ButtonBox();
    });
    return &root->gameObject();
}

// The static local is made on the first call and then shared, so BuildPopupOpenBox can keep a
// pointer to it long after returning.
const rt::Prefab& BoxTemplate() {
    static const rt::Prefab prefab("Box", BuildBox);
    return prefab;
}

// Builds one calendar card as layers from back to front: highlight, face, claimed tint, locked
// tint. The day goes into the object's name only; the visible day and value texts start empty. All
// four layers are left switched on, and the card receives handles to show or hide three of them.
ItemDailyReward* BuildDayCard(rt::Transform& parent, int day, PopupDailyReward* popup) {
    rt::RectTransform* root = rt::RectTransform::Create("Day " + std::to_string(day), &parent);
    root->SetSizeDelta({280.0f, 300.0f});
    auto* card = root->gameObject().AddComponent<ItemDailyReward>();

    // Has to come before the face: it is 24 larger than the card, so just a gold rim of 12 shows
    // round the edge.
    rt::RectTransform* highlight = ui::Stretched("HighLight", root->transform());
    highlight->SetSizeDelta({24.0f, 24.0f});
    ui::Panel(*highlight, colors::kGold)->SetRaycastTarget(false);
    card->goHighLight = &highlight->gameObject();

    rt::RectTransform* face = ui::Stretched("Face", root->transform());
    rt::UiImage* faceImage = ui::Panel(*face, kPale);
    card->tmpDay = ui::Label(*Rect("Day", face->transform(), {0.5f, 1.0f}, {0.0f, -16.0f}, {260.0f, 70.0f}), "", 52.0f,
                             colors::kInk);
    card->imgIcon = ui::Icon(*Rect("Icon", face->transform(), {0.5f, 0.5f}, {0.0f, -5.0f}, {120.0f, 120.0f}), "Coin");
    card->tmpValue = ui::Label(*Rect("Value", face->transform(), {0.5f, 0.0f}, {0.0f, 16.0f}, {260.0f, 70.0f}), "",
                               56.0f, colors::kInk);

    rt::RectTransform* claimed = ui::Stretched("Claimed", root->transform());
    // This overlay and the locked one let touches through, so they still reach the face below and
    // the card's button.
    ui::Panel(*claimed, kClaimedTint)->SetRaycastTarget(false);
    ui::Icon(*Rect("Check", claimed->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f}), "Check");
    card->goClaimed = &claimed->gameObject();

    rt::RectTransform* locked = ui::Stretched("Locked", root->transform());
    ui::Panel(*locked, kLockedTint)->SetRaycastTarget(false);
    ui::Icon(*Rect("Lock", locked->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}), "Lock");
    card->goLocked = &locked->gameObject();

    // Tapping today's card claims it, like the claim control below.
    auto* button = root->gameObject().AddComponent<rt::Button>();
    button->SetTargetGraphic(faceImage);
    button->SetTransition(rt::Selectable::Transition::Scale);
    button->SetColors({glm::vec4(1.0f), glm::vec4(0.85f, 0.85f, 0.85f, 1.0f), glm::vec4(1.0f)});
    // Each card makes the same call and passes no day, so the popup itself has to know which day
    // is being claimed.
    rt::Ref<PopupDailyReward> owner = popup;
    button->onClick().AddListener([owner] {
        if (owner) owner->ClaimReward(1);
    });
    card->btnClaim = button;
    return card;
}

}  // namespace

// Wires all three controls here, so a click goes straight to the matching PopupReward method. The
// free claim and the video claim share one position and size, which means just one of them should
// be showing at a time; no choice between them is made here.
PopupReward* BuildPopupReward(rt::Transform& canvas) {
    auto* popup = Popup<PopupReward>(canvas, "PopupReward");
    rt::RectTransform* board = ui::Dialog(popup->transform(), {900.0f, 1150.0f}, "NEW OUTFIT!");
    popup->board_TF = &board->transform();
    rt::RectTransform* frame = Rect("Picture", board->transform(), {0.5f, 1.0f}, {0.0f, -190.0f}, {460.0f, 460.0f});
    ui::Panel(*frame, kPale)->SetRaycastTarget(false);
    rt::RectTransform* icon = ui::Stretched("Icon", frame->transform());
    // A negative delta insets the stretched icon: 460 - 60 = 400, a margin of 30 on each side of
    // the frame.
    icon->SetSizeDelta({-60.0f, -60.0f});
    popup->imgIcon = ui::Icon(*icon, "Gift");

    rt::Ref<PopupReward> owner = popup;
    popup->btnClaimNormal = ui::Button(*Rect("ClaimNormal", board->transform(), {0.5f, 0.0f}, {0.0f, 230.0f},
                                             {620.0f, 170.0f}),
                                       colors::kGreen, "CLAIM", 80.0f);
    popup->btnClaimNormal->onClick().AddListener([owner] {
        if (owner) owner->ClaimNormal();
    });
    popup->btnClaimAds = IconButton(board->transform(), "ClaimAds", {0.5f, 0.0f}, {0.0f, 230.0f}, {620.0f, 170.0f},
                                    colors::kOrange, "VideoCamera", "CLAIM");
    popup->btnClaimAds->onClick().AddListener([owner] {
        if (owner) owner->ClaimAds();
    });
    popup->btnLoseIt = ui::Button(*Rect("LoseIt", board->transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {460.0f, 130.0f}),
                                  colors::kGrey, "NO, THANKS", 56.0f);
    popup->btnLoseIt->onClick().AddListener([owner] {
        if (owner) owner->LoseIt();
    });
    return popup;
}

// Lays out the keys, an empty grid, the lock and the two bottom controls. No box is made here: the
// popup is given the container, the template and the values to work with.
PopupOpenBox* BuildPopupOpenBox(rt::Transform& canvas) {
    auto* popup = Popup<PopupOpenBox>(canvas, "PopupOpenBox");
    rt::RectTransform* board = ui::Dialog(popup->transform(), {1000.0f, 1600.0f}, "OPEN 3 BOXES!");

    rt::RectTransform* keys = Rect("Keys", board->transform(), {0.5f, 1.0f}, {0.0f, -170.0f}, {420.0f, 130.0f});
    for (int i = 0; i < PopupOpenBox::kKeys; ++i) {
        // Centres the row on the middle key: with three keys the offsets are -140, 0 and 140,
        // leaving 20 between icons 120 wide. Another key count would need another offset than 1.
        rt::RectTransform* key =
            Rect("Key " + std::to_string(i + 1), keys->transform(), {0.5f, 0.5f}, {(i - 1) * 140.0f, 0.0f}, {120.0f, 120.0f});
        ui::Icon(*key, "Key");
        popup->keys.emplace_back(&key->gameObject());
    }

    // Fits the cells exactly: 3 x 280 + 2 x 40 = 920 both ways, so cell size, spacing and this
    // size change together.
    rt::RectTransform* grid = Rect("Boxes", board->transform(), {0.5f, 1.0f}, {0.0f, -320.0f}, {920.0f, 920.0f});
    auto* layout = grid->gameObject().AddComponent<rt::GridLayoutGroup>();
    layout->SetCellSize({280.0f, 280.0f});
    layout->SetSpacing({40.0f, 40.0f});
    layout->SetColumns(3);
    layout->SetChildAlignment(rt::HorizontalAlign::Center, rt::VerticalAlign::Middle);
    popup->box_Container = &grid->transform();
    popup->box_Template = &BoxTemplate();
    // Nine amounts for the nine cells of the grid.
    popup->boxValues = {50, 60, 80, 100, 120, 150, 200, 250, 400};

    // Over the grid: with no key left, a touch on a box lands on the lock.
    rt::RectTransform* lock = Rect("Lock", board->transform(), {0.5f, 1.0f}, {0.0f, -320.0f}, {920.0f, 920.0f});
    // Keeps its raycast target, unlike the tints on the day cards, since it has to stop touches.
    // Its position and size must match the grid's, or boxes at the edge would stay open to touch.
    ui::Panel(*lock, {0.13f, 0.16f, 0.24f, 0.45f});
    ui::Icon(*Rect("Padlock", lock->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 260.0f}), "Lock");
    popup->lock_GO = &lock->gameObject();

    rt::Ref<PopupOpenBox> owner = popup;
    rt::Button* more = IconButton(board->transform(), "MoreKeys", {0.0f, 0.0f}, {40.0f, 60.0f}, {440.0f, 170.0f},
                                  colors::kOrange, "VideoCamera", "+3 KEYS");
    more->onClick().AddListener([owner] {
        if (owner) owner->OnClick_BtnKeysAds();
    });
    popup->btnKeysAds = &more->gameObject();

    rt::RectTransform* close = Rect("Continue", board->transform(), {1.0f, 0.0f}, {-40.0f, 60.0f}, {440.0f, 170.0f});
    // Its own canvas group lets the popup fade or block this control apart from the rest of the
    // board.
    popup->btnClose_cvg = close->gameObject().AddComponent<rt::CanvasGroup>();
    ui::Button(*close, colors::kGreen, "CONTINUE", 64.0f)->onClick().AddListener([owner] {
        if (owner) owner->OnClick_BtnClose();
    });
    return popup;
}

// Hands the close, claim and video claim controls to the popup as fields without adding a listener
// to them; only the day cards are given one, in BuildDayCard.
PopupDailyReward* BuildPopupDailyReward(rt::Transform& canvas) {
    auto* popup = Popup<PopupDailyReward>(canvas, "PopupDailyReward");
    rt::RectTransform* board = ui::Dialog(popup->transform(), {1000.0f, 1500.0f}, "DAILY REWARD");
    popup->btnClose = ui::CloseButton(board->transform());

    // Seven cards in three columns make rows of 3, 3 and 1, so the height is 3 x 300 + 2 x 40 =
    // 980.
    rt::RectTransform* grid = Rect("Days", board->transform(), {0.5f, 1.0f}, {0.0f, -180.0f}, {920.0f, 980.0f});
    auto* layout = grid->gameObject().AddComponent<rt::GridLayoutGroup>();
    layout->SetCellSize({280.0f, 300.0f});
    layout->SetSpacing({40.0f, 40.0f});
    layout->SetColumns(3);
    layout->SetChildAlignment(rt::HorizontalAlign::Center, rt::VerticalAlign::Top);
    // Built in day order, so the card of a day sits at index day - 1.
    for (int day = 1; day <= 7; ++day) popup->itemListReward.emplace_back(BuildDayCard(grid->transform(), day, popup));

    popup->btnClaim = ui::Button(*Rect("Claim", board->transform(), {0.0f, 0.0f}, {50.0f, 60.0f}, {420.0f, 170.0f}),
                                 colors::kGreen, "CLAIM", 72.0f);
    popup->btnClaimAds = IconButton(board->transform(), "ClaimAds", {1.0f, 0.0f}, {-50.0f, 60.0f}, {420.0f, 170.0f},
                                    colors::kOrange, "VideoCamera", "x2");
    return popup;
}
