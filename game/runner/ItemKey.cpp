/*
 * Spins the key while it is on the road and, on its first touch, adds it to the player's key count
 * and the level's record before the key swells, rises and hides itself.
 */
#include "game/runner/ItemKey.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"

void ItemKey::OnShow() {
    Item::OnShow();
    // Clears tweens left from an earlier showing before the height and scale are put back: a taken
    // key ends at y = 6 and scale 1.6.
    rt::Tweens::Kill(&transform());
    glm::vec3 position = transform().localPosition();
    position.y = 0.0f;
    transform().SetLocalPosition(position);
    transform().SetLocalScale(glm::vec3(1.0f));
    isCollided = false;
    rt::Tween::LocalRotate(&transform(), glm::vec3(0.0f, 360.0f, 0.0f), kSpinSeconds, rt::RotateMode::FastBeyond360)
        .SetEase(rt::Ease::Linear)
        .SetLoops(-1, rt::LoopType::Restart);
}

void ItemKey::AffectPlayer(PlayerEntity* player) {
    (void)player;
    // The key stays in view for the half second it takes to rise, so further touches must not
    // count it again.
    if (isCollided) return;
    isCollided = true;
    rt::Haptics::Play(rt::HapticKind::SoftImpact);
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_KEY);
    DataManager* data = DataManager::Instance();
    if (DataPlayer* dataPlayer = data->GetData<DataPlayer>()) dataPlayer->SetKeyCollect(dataPlayer->KeyCollect() + 1);
    if (DataLevel* dataLevel = data->GetData<DataLevel>()) dataLevel->UpdateKeyCollectedAtLevel();
    // A burst of gold where it hung.
    PlayerEntity::SpawnEffect(PoolType::FX_5, transform().position() + glm::vec3(0.0f, kShapeHeight, 0.0f),
                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr, 2.0f);
    rt::Tween::Scale(&transform(), kTakenScale, kRiseSeconds).SetEase(rt::Ease::OutBack);
    rt::Tween::LocalMoveY(&transform(), kRiseHeight, kRiseSeconds)
        .SetEase(rt::Ease::OutQuart)
        .OnComplete([this] { OnHide(); });
}
