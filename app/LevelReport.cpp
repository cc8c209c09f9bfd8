/*
 * Gathers a level's figures when events fire and writes them out later as text. A success or
 * failure only fills outcome_ and marks it pending; the line is written at the next level start,
 * where the ended, won and time totals also grow. A second result before that start replaces the
 * first, so a loss followed by a win counts once, as won.
 */
#include "app/LevelReport.h"

#include "game/data/CurrencyType.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"

#include <fmt/format.h>

#include <ostream>

namespace {

int LivingMembers(const Player* player) {
    int count = 0;
    if (!player) return count;
    for (const auto& entity : player->entitiesList)
        if (entity && !entity->IsDead()) ++count;
    return count;
}

}  // namespace

std::int64_t LevelReport::Gold() {
    return DataManager::Instance()->GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold);
}

void LevelReport::Begin() {
    // What the screen tells the player belongs to the record of the play.
    DataManager::OnNotifyPlayer.AddListener([this](const std::string& text) { out_ << "notice: " << text << "\n" << std::flush; });
    goldAtBegin_ = Gold();
    // Begin runs before the report is added as a level handler, so the current level is read here
    // instead of awaited from OnLevelLoad.
    levelShown_ = GameManager::Instance()->GetCurrentLevel();
}

void LevelReport::Update() {
    GameManager* game = GameManager::Instance();
    // Counting stops once the fight begins, so crowdOnRoad_ keeps its last value from the road for
    // Settle.
    if (game && game->IsLevelStart() && !game->IsLevelFight()) crowdOnRoad_ = LivingMembers(game->GetPlayer());
}

void LevelReport::OnLevelLoad(int) {
    levelShown_ = GameManager::Instance()->GetCurrentLevel();
    crowdOnRoad_ = 0;
}

// The result of the level before is final once the player starts again: its
// reward has been claimed and its coins have landed in the wallet.
void LevelReport::OnLevelStart(int) {
    // Read once, so one level's closing amount is the next one's opening amount: starts at 500 and
    // then 626 print gold=+126, and 626 becomes the new baseline.
    const std::int64_t gold = Gold();
    if (pending_) {
        ++levelsEnded_;
        won_ += outcome_.won ? 1 : 0;
        seconds_ += outcome_.seconds;
        out_ << fmt::format("level {} {}{} {} crowd={} coins={} factor={:.1f} gold={:+d} time={:.1f}s\n",
                            outcome_.level, outcome_.mode,
                            outcome_.bonus    ? " bonus"
                            : outcome_.castle ? " castle"
                                              : "",
                            outcome_.won ? "won" : "lost", outcome_.crowd, outcome_.coins, outcome_.factor,
                            gold - goldAtLevelStart_, outcome_.seconds)
             << std::flush;
        pending_ = false;
    }
    goldAtLevelStart_ = gold;
}

void LevelReport::Settle(bool won) {
    GameManager* game = GameManager::Instance();
    const FightController* fight = game->fightController.get();
    outcome_.won = won;
    outcome_.level = levelShown_;
    outcome_.bonus = game->cachedIsBonusLevel;
    outcome_.mode = DataManager::Instance()->GetData<DataPlayer>()->Mode() == 0 ? "NORMAL" : "HARD";
    outcome_.castle = game->IsLevelCastle();
    // A castle's battle takes Update's last road count, any other fight takes entityRemained, and
    // outside a fight the living members are counted now.
    if (outcome_.castle && game->IsLevelFight())
        outcome_.crowd = crowdOnRoad_;
    else
        outcome_.crowd = fight && game->IsLevelFight() ? fight->entityRemained : LivingMembers(game->GetPlayer());
    outcome_.coins = game->coinCollected;
    outcome_.factor = game->coinFactor;
    outcome_.seconds = game->levelTime;
    pending_ = true;
}

void LevelReport::PrintSummary() {
    // Losses are derived: 5 ended and 3 won give lost=2. A result still pending is not among them.
    out_ << fmt::format("summary levels={} won={} lost={} gold={:+d} play={:.1f}s next_level={}\n", levelsEnded_,
                        won_, levelsEnded_ - won_, Gold() - goldAtBegin_, seconds_,
                        GameManager::Instance()->GetCurrentLevel())
         << std::flush;
}
