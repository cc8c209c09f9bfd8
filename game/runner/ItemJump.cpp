/*
 * Makes a member that touches the pad jump; isTriggered holds back no later touch.
 */
#include "game/runner/ItemJump.h"

#include "game/runner/PlayerEntity.h"

void ItemJump::OnShow() {
    Item::OnShow();
    isTriggered = false;
}

void ItemJump::AffectPlayer(PlayerEntity* player) {
    if (player) player->JumpNormal();
    isTriggered = true;
}
