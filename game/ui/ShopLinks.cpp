#include "game/ui/ShopLinks.h"

#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads its map inline
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/runner/CharacterOutfit.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AnalyticsReporter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#if __has_include("game/ui/ScreenHome.h")
#include "game/ui/ScreenHome.h"
#define SHOP_HAS_HOME 1
#endif
#if __has_include("game/ui/PopupCurrency.h")
#include "game/ui/PopupCurrency.h"
#define SHOP_HAS_CURRENCY 1
#endif

namespace {

// Screens are registered under their class names, so the home and win
// screens can be shown and hidden through their base alone.
ScreenBase* ScreenNamed(const std::string& name) {
    const auto& screens = UIManager::Instance()->dicScreens;
    const auto found = screens.find(name);
    return found == screens.end() ? nullptr : found->second.get();
}

Player* Crowd() { return GameManager::Instance()->GetPlayer(); }

}  // namespace

void ShopLinks::ShowHome() {
    if (ScreenBase* home = ScreenNamed("ScreenHome"))
        home->OnShow();
    else
        rt::Log::Error("Invalid screen {}", "ScreenHome");
}

void ShopLinks::RefreshHomeColorControl() {
#ifdef SHOP_HAS_HOME
    if (ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>()) home->UpdateBtnChangeColor();
#endif
}

void ShopLinks::SetWinScreenActive(bool isActive) {
    if (ScreenBase* win = ScreenNamed("ScreenWinGame")) FrameworkUtility::SetActive(win->cvGroup.get(), isActive, 0.0f);
}

rt::Transform* ShopLinks::GoldAnchor() {
#ifdef SHOP_HAS_CURRENCY
    if (PopupCurrency* currency = UIManager::Instance()->GetPopup<PopupCurrency>()) if (rt::RectTransform* anchor = currency->RtInGUI()) return &anchor->transform();
#endif
    return nullptr;
}

int ShopLinks::LevelSet() {
    // Asked without making one: the reporter lives beside the screens, not in tests of them.
    if (auto* reporter = rt::Runtime::Get().scenes().FindComponent<AnalyticsReporter>()) return reporter->levelSet;
    return 1;
}

const NewSkinAssetData* ShopLinks::PlayerSkin() {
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
    PlayerEntity* leader = crowd ? crowd->firstEntity.get() : nullptr;
    if (CharacterOutfit* outfit = leader ? leader->GetCharacterOutfit() : nullptr) outfit->DestroyHat();
}
