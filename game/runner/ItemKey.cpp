#include "game/runner/ItemKey.h"

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/services/AudioManager.h"

void ItemKey::OnShow() {
    Item::OnShow();
    rt::Tweens::Kill(&transform());
    glm::vec3 position = transform().localPosition();
    position.y = 0.0f;
    transform().SetLocalPosition(position);
    isCollided = false;
}

void ItemKey::AffectPlayer(PlayerEntity* player) {
    (void)player;
    if (isCollided) return;
    isCollided = true;
    rt::Haptics::Play(rt::HapticKind::SoftImpact);
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_KEY);
    DataManager* data = DataManager::Instance();
    if (DataPlayer* dataPlayer = data->GetData<DataPlayer>()) dataPlayer->SetKeyCollect(dataPlayer->KeyCollect() + 1);
    if (DataLevel* dataLevel = data->GetData<DataLevel>()) dataLevel->UpdateKeyCollectedAtLevel();
    rt::Tween::LocalMoveY(&transform(), kRiseHeight, kRiseSeconds)
        .SetEase(rt::Ease::OutQuart)
        .OnComplete([this] { OnHide(); });
}
