#pragma once

class PopupNotification;
class PopupQuit;
class PopupRate;
class PopupSetting;
namespace rt {
class Transform;
}

// The small popups under a canvas root, each returned wired.

// Five stars on a board and "LATER"; the level lists that offer it.
PopupRate* BuildPopupRate(rt::Transform& canvas);
// Music and sound check boxes, "RATE US" and the close control.
PopupSetting* BuildPopupSetting(rt::Transform& canvas);
// "QUIT THE GAME?" with YES and NO.
PopupQuit* BuildPopupQuit(rt::Transform& canvas);
// A dark message strip that slides up from below the middle; touches pass it.
PopupNotification* BuildPopupNotification(rt::Transform& canvas);
