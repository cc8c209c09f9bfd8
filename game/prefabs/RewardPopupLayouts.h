#pragma once

class PopupDailyReward;
class PopupOpenBox;
class PopupReward;
namespace rt {
class Transform;
}

// The reward popups under a canvas root, each returned wired.

// The outfit won: its picture, the free claim, the video claim and "NO, THANKS".
PopupReward* BuildPopupReward(rt::Transform& canvas);
// The key box: three key icons, nine boxes in a 3 x 3 grid (the lock covers
// them when no key is left), the more-keys video control and "CONTINUE".
PopupOpenBox* BuildPopupOpenBox(rt::Transform& canvas);
// The daily calendar: seven day cards, the claim and the x2 video claim.
PopupDailyReward* BuildPopupDailyReward(rt::Transform& canvas);
