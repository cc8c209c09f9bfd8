/*
 * Gives both answers the same order, SaveAllData first and then the action, and routes the back
 * key through btnNo.
 */
#include "game/ui/PopupQuit.h"

#include "game/data/DataManager.h"
#include "game/foundation/UIManager.h"

#include "engine/platform/QuitRequest.h"

void PopupQuit::OnInit() {
    PopupBase::OnInit();
    if (btnYes) btnYes->onClick().AddListener([this] { OnClickYes(); });
    if (btnNo) btnNo->onClick().AddListener([this] { OnClickNo(); });
}

bool PopupQuit::OnBack() { return BackPresses(btnNo.get()); }

void PopupQuit::OnClickYes() {
    // The save has to come first, since the app may close once the request is made.
    DataManager::Instance()->SaveAllData();
    rt::QuitRequest::Request();
}

void PopupQuit::OnClickNo() {
    DataManager::Instance()->SaveAllData();
    UIManager::Instance()->HidePopup<PopupQuit>();
}
