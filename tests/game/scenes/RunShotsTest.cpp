// The third level's run drawn in a window, its key in the crowd's lane: pictures of
// the crowd's number, the key ahead, the key taken and the key panel, into
// the folder named by CROWDRUN_SHOTS (else one removed afterwards).
#include "../DrawingTest.h"
#include "DuelWorld.h"

#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/ItemKey.h"

#include <filesystem>
#include <string>

namespace {

TEST(RunShots, TheCrowdsNumberAndTheKeyOnTheWay) {
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(540, 960);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    std::unique_ptr<rt::App> app = std::move(opened).value();
    app->SetDrawOnlyScreenshots(true);
    TempFolder pictures;
    const std::filesystem::path shots = ShotsFolder(pictures.path() / "shots");
    DuelWorld world(std::move(app));
    world.PressPlay(3);  // the first level with a key
    auto shot = [&](const std::string& name) {
        world.app().RequestScreenshot((shots / ("run_" + name + ".png")).string());
        world.Step();
    };
    const ItemKey* key = world.game().GetMap()->level->key.get();
    ASSERT_TRUE(key && key->gameObject().activeInHierarchy()) << "the level shows its key";
    Player& crowd = *world.game().GetPlayer();

    // Held straight down the road, the key moved into the crowd's lane.
    rt::Transform& keyTF = const_cast<ItemKey*>(key)->transform();
    keyTF.SetPosition({0.0f, keyTF.position().y, keyTF.position().z});
    glm::vec2 finger = DuelWorld::kFinger;
    rt::Input::PointerDown(finger);
    auto steer = [] {};
    world.Seconds(3.0f, steer);
    shot("1_counter");
    EXPECT_TRUE(crowd.crowdCounter->IsShown());
    ASSERT_TRUE(world.RunUntil([&] { return key->transform().position().z - crowd.transform().position().z < 9.0f; },
                               60.0f, steer));
    shot("2_key_ahead");
    ASSERT_TRUE(world.RunUntil([&] { return key->isCollided; }, 10.0f, steer)) << "the crowd missed the key";
    world.Seconds(0.15f, steer);
    shot("3_key_taken");
    world.Seconds(0.6f, steer);
    shot("4_key_panel");
    rt::Input::PointerUp(finger);
}

}  // namespace
