/*
 * Forwards calls to the player's crowd, the map, the fight, the shop and the popups through the
 * GameManager and UIManager singletons. Each call looks its target up afresh and the class keeps
 * no state, so a map or player replaced between calls is picked up. A query whose target is null
 * answers 0, an empty list or false.
 */
#include "game/ui/ScreenLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Player.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupReward.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ShopCategory.h"

#if __has_include("game/fight/FightController.h")
#include "game/fight/FightController.h"
#define SCREENS_HAVE_FIGHT 1
#endif

// The callback runs on both paths: handed to the player's spin, or called here directly when there
// is no player. A caller can therefore hang its next step on it.
void ScreenLinks::SpinPlayer(std::function<void()> onCompleted) {
    if (Player* player = GameManager::Instance()->GetPlayer()) {
        player->Spin(std::move(onCompleted));
        return;
    }
    if (onCompleted) onCompleted();
}

void ScreenLinks::RandomSkin() {
    if (Player* player = GameManager::Instance()->GetPlayer()) player->RandomSkin();
}

int ScreenLinks::CrowdSize() {
    const Player* player = GameManager::Instance()->GetPlayer();
    return player ? static_cast<int>(player->entitiesList.size()) : 0;
}

void ScreenLinks::ReloadMapAsset() {
    if (MapController* map = GameManager::Instance()->GetMap()) map->ReloadMapAsset();
}

int ScreenLinks::FightEntityRemained() {
#ifdef SCREENS_HAVE_FIGHT
    if (const FightController* fight = GameManager::Instance()->fightController.get()) return fight->entityRemained;
#endif
    return 0;
}

// Returns a copy, so the caller may filter or shuffle it without touching the shop's own list. No
// shop or no chest category gives an empty list.
std::vector<AccessoryType> ScreenLinks::ChestCandidates() {
    const ScreenShop* shop = UIManager::Instance()->GetScreen<ScreenShop>();
    return shop && shop->chestCategory ? shop->chestCategory->accessoriesList : std::vector<AccessoryType>{};
}

void ScreenLinks::ShowShop() { UIManager::Instance()->ShowScreen<ScreenShop>(); }

void ScreenLinks::ShowRewardPopup(AccessoryType type) {
    if (PopupReward* popup = UIManager::Instance()->ShowPopup<PopupReward>()) popup->SetType(type);
}

// The popup is opened as a side effect; the result only tells whether there was one.
bool ScreenLinks::ShowKeyBox() { return UIManager::Instance()->ShowPopup<PopupOpenBox>() != nullptr; }

void ScreenLinks::ShowQuitPopup() { UIManager::Instance()->ShowPopup<PopupQuit>(); }

void ScreenLinks::ShowNotification(const std::string& text) {
    if (PopupNotification* popup = UIManager::Instance()->ShowPopup<PopupNotification>()) popup->SetNotification(text);
}

void ScreenLinks::TintEffect(rt::Transform* effect, const glm::vec4& color) {
    if (effect)
        if (auto* colored = effect->gameObject().GetComponent<ColoredParticleSystem>()) colored->SetColor(color);
}
