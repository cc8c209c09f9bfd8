/*
 * Polls the scene each frame and moves through two states per race: a new running controller arms
 * the report, and a visible result card fires it once. The gem and time baselines are taken on
 * arming, so the line shows differences. Totals grow only when a line is written.
 */
#include "app/RaceReport.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/runner/PlayerEntity.h"
#include "game/ui/ScreenRun.h"

#include <cstdio>
#include <ostream>
#include <vector>

namespace {

// Without wallet data the amount is 0.
int Gems() {
    const auto* wallet = DataManager::Instance()->GetData<DataCurrency>();
    return wallet ? wallet->GetCurrency(CurrencyType::Gem) : 0;
}

const ScreenRun* Screen() {
    std::vector<ScreenRun*> screens;
    rt::Runtime::Get().scenes().FindComponents(screens, true);
    return screens.empty() ? nullptr : screens.front();
}

}  // namespace

void RaceReport::Update() {
    const auto* race = rt::Runtime::Get().scenes().FindComponent<CrowdRunController>();
    if (!race || !race->isStart) return;
    // A different controller means a new race; the same one keeps its baselines, so polling again
    // doesn't restart the clock.
    if (race != watched_) {
        watched_ = race;
        reported_ = false;
        gemsAtStart_ = Gems();
        startedAt_ = rt::Time::time();
    }
    const ScreenRun* screen = Screen();
    // The card counts as shown from alpha 0.99, so a fade need not reach exactly 1.
    if (reported_ || !screen || !screen->groupComplete || screen->groupComplete->alpha() < 0.99f) return;
    reported_ = true;
    const bool won = race->playerEntity && !race->playerEntity->IsDead();
    // The player's own entity is counted apart from the lane list: 4 in the list plus a living
    // player gives alive=5.
    const int alive = static_cast<int>(race->laneEntityList.size()) + (won ? 1 : 0);
    const int gems = Gems() - gemsAtStart_;
    char line[160];
    std::snprintf(line, sizeof line, "race stage %d %s alive=%d target=%d gems=%+d time=%.1fs", race->stageId,
                  won ? "won" : "lost", alive, race->stageData.winEntity, gems, rt::Time::time() - startedAt_);
    out_ << line << std::endl;
    ++stagesEnded_;
    if (won) ++won_;
    gems_ += gems;
}

void RaceReport::PrintSummary() {
    out_ << "summary race stages=" << stagesEnded_ << " won=" << won_ << " gems=+" << gems_ << std::endl;
}
