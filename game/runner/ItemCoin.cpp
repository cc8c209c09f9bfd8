/*
 * Spins a coin while it is shown and, on the first touch, credits the gold, plays the feedback and
 * takes the coin off the road. isTriggered holds back further payouts until OnShow clears it.
 */
#include "game/runner/ItemCoin.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/CurrencyType.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"  // GameManager.h reads Ref<MapController> inline
#include "game/runner/Player.h"  // and Ref<Player>
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

void ItemCoin::OnShow() {
    Item::OnShow();
    isTriggered = false;
    // A coin shown again may still carry its last endless spin; killing it keeps two from turning
    // the same transform.
    rt::Tweens::Kill(&transform());
    rt::Tween::LocalRotate(&transform(), glm::vec3(0.0f, 360.0f, 0.0f), kSpinSeconds, rt::RotateMode::FastBeyond360)
        .SetEase(rt::Ease::Linear)
        .SetLoops(-1, rt::LoopType::Restart);
}

void ItemCoin::AffectPlayer(PlayerEntity* player) {
    (void)player;
    // Several members can reach one coin in the same step; it pays once.
    if (isTriggered) return;
    isTriggered = true;
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    AudioManager::Instance()->PlayOnceShot(AudioType::ITEM_COIN);
    GameManager::Instance()->coinCollected += 1;
    // Without wallet data the gold is skipped, but the coin still counts as collected and leaves
    // the road.
    if (DataCurrency* wallet = DataManager::Instance()->GetData<DataCurrency>())
        wallet->Credit(CurrencyType::Gold, kGold, false, "");
    PlayerEntity::SpawnEffect(PoolType::FX_5, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr,
                              2.0f);
    TakeAway();
}
