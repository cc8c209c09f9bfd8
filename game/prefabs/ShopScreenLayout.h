#pragma once

class ScreenShop;
namespace rt {
class Transform;
}

// The shop screen under a canvas root: the title bar with the close
// control, a clear window in the middle where the preview character stands
// in front of the camera, the three tabs, one board area per tab (nine
// cards a page, with page arrows), and the buy and video controls. The
// preview is a scene object of its own. Returns the screen, wired.
ScreenShop* BuildScreenShop(rt::Transform& canvas);
