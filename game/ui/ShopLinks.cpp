/*
 * Forwards calls from the shop and popups to the screens, the gold counter, the crowd and the
 * analytics reporter. Each method looks its target up afresh and keeps no state, so a target that
 * comes or goes between calls is noticed. When one is absent, actions do nothing and queries
 * return null or a fallback.
 */
#include "game/ui/ShopLinks.h"

#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads its map inline
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AnalyticsReporter.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenWinGame.h"

#include "engine/core/Runtime.h"

namespace {

// Can be null, so each caller tests it before use.
Player* Crowd() { return GameManager::Instance()->GetPlayer(); }

}  // namespace

void ShopLinks::ShowHome() { UIManager::Instance()->ShowScreen<ScreenHome>(); }

void ShopLinks::RefreshHomeColorControl() {
    if (ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>()) home->UpdateBtnChangeColor();
}

void ShopLinks::SetWinScreenActive(bool isActive) {
    if (ScreenWinGame* win = UIManager::Instance()->GetScreen<ScreenWinGame>())
        FrameworkUtility::SetActive(win->cvGroup.get(), isActive, 0.0f);
}

rt::Transform* ShopLinks::GoldAnchor() {
    PopupCurrency* currency = UIManager::Instance()->GetPopup<PopupCurrency>();
    // Null both when the popup is absent and when it has no anchor.
    rt::RectTransform* anchor = currency ? currency->RtInGUI() : nullptr;
    return anchor ? &anchor->transform() : nullptr;
}

int ShopLinks::LevelSet() {
    // Asked without making one: the reporter lives beside the screens, not in tests of them.
    if (auto* reporter = rt::Runtime::Get().scenes().FindComponent<AnalyticsReporter>()) return reporter->levelSet;
    // Without a reporter, level set 1 is assumed.
    return 1;
}

const NewSkinAssetData* ShopLinks::PlayerSkin() {
    // The crowd's own skin comes first; the game manager's is used when there is no crowd or it
    // has no skin set.
    if (Player* crowd = Crowd(); crowd && crowd->skinData) return crowd->skinData;
    return GameManager::Instance()->SkinData();
}

void ShopLinks::RandomSkin() {
    if (Player* crowd = Crowd()) crowd->RandomSkin();
}

void ShopLinks::WearOnLeader(AccessoryType type) {
    if (Player* crowd = Crowd(); crowd && crowd->firstEntity) crowd->firstEntity->ChangeAccessory(type);
}

void ShopLinks::TakeHatOffLeader() {
    Player* crowd = Crowd();
    // Any missing link, be it crowd, leader or outfit, turns the call into a no-op.
    PlayerEntity* leader = crowd ? crowd->firstEntity.get() : nullptr;
    if (CharacterOutfit* outfit = leader ? leader->GetCharacterOutfit() : nullptr) outfit->DestroyHat();
}
