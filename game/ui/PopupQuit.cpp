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
    DataManager::Instance()->SaveAllData();
    rt::QuitRequest::Request();
    // Where the game outlives the request (a browser page with nothing to go
    // back to) the question must not stay on screen with nobody to answer it.
    UIManager::Instance()->HidePopup<PopupQuit>();
}

void PopupQuit::OnClickNo() {
    DataManager::Instance()->SaveAllData();
    UIManager::Instance()->HidePopup<PopupQuit>();
}
