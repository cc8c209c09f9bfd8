// The lane race in its own scene, entered from the home screen of the real
// game and played headless.
#include "RaceWorld.h"

namespace {

TEST_F(RaceWorld, Smoke) {
    ReachHome();
    StartRace();
    CrowdRunController* race = Controller();
    const int before = race->RunnersLeft();
    for (int i = 0; i < 30; ++i) {
        Seconds(1.0f);
        std::printf("t=%d left=%d player=%d z=%.1f x=%.1f complete=%d\n", i, race->RunnersLeft(),
                    race->playerEntity->IsDead() ? 0 : 1, race->playerEntity->GetPosition().z,
                    race->playerEntity->GetPosition().x, race->isComplete ? 1 : 0);
    }
    EXPECT_LT(race->RunnersLeft(), before);
}

}  // namespace
