#include "tests/game/services/ads/ServicesWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/DataLevel.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/MapController.h"
#include "game/flow/NewInputManager.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/prefabs/PopupCurrencyLayout.h"
#include "game/prefabs/ScreenInGameLayout.h"
#include "game/prefabs/ScreenLoseGameLayout.h"
#include "game/prefabs/ScreenWinGameLayout.h"
#include "game/runner/Player.h"
#include "game/services/AnalyticsReporter.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes every moment it is told, under its own name, to a shared list.
struct Listener : ILevelHandler {
    Listener(std::string who, std::vector<std::string>& list) : name(std::move(who)), heard(list) {}
    void OnLevelLoad(int level) override { Hear("load", level); }
    void OnLevelStart(int level) override { Hear("start", level); }
    void OnLevelSuccess(int level) override { Hear("success", level); }
    void OnLevelFail(int level) override { Hear("fail", level); }
    void Hear(const std::string& moment, int level) {
        heard.push_back(name + " " + moment + " " + std::to_string(level));
    }

    std::string name;
    std::vector<std::string>& heard;
};

// A listener that is a scene object, as the game's own handlers are; what
// it does when told a level loads is the test's to say.
class ListeningComponent : public rt::Component, public Listener {
public:
    ListeningComponent(std::string who, std::vector<std::string>& list) : Listener(std::move(who), list) {}
    std::function<void()> onLoad;
    void OnLevelLoad(int level) override {
        Listener::OnLevelLoad(level);
        if (onLoad) onLoad();
    }
};

// Stands in for the bootstrap: hands every frame's time to the game manager.
class FrameDriver : public rt::Component {
protected:
    void Frame() override { GameManager::Instance()->OnUpdate(rt::Time::deltaTime()); }
};

struct LevelShape {
    std::string name;
    bool bonus = false;
};

// A bare road whose merge line is at z 60: the progress bar runs to z 50.
LevelDocument BareRoad(const LevelShape& shape) {
    LevelDocument document;
    document.levelName = shape.name;
    document.isBonusLevel = shape.bonus;
    document.road.startZ = -20.0f;
    document.road.length = 100.0f;
    document.road.width = 14.0f;
    document.road.cachedMergeLineTransform.position = {0.0f, 0.0f, 60.0f};
    return document;
}

// `count` ordinary levels named "Road_1", "Road_2", ...
std::vector<LevelShape> Roads(int count) {
    std::vector<LevelShape> shapes;
    for (int i = 1; i <= count; ++i) shapes.push_back({"Road_" + std::to_string(i)});
    return shapes;
}

// The game scene cut down to what the game manager calls: the data and
// analytics, the pool, touch input, a bare fight, the screen manager with
// the run, win and lose screens and the gold counter, the map over the given
// levels, the player's crowd, and a driver handing every frame to the game
// manager.
class LifecycleWorld : public ServicesWorld {
public:
    explicit LifecycleWorld(const std::vector<LevelShape>& levels = Roads(5)) {
        Start();
        rt::GameObject::Create("AnalyticsReporter")->AddComponent<AnalyticsReporter>();
        RegisterMapPrefabs(poolAsset_);
        RegisterRunnerPrefabs(poolAsset_);
        rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>()->poolAsset = &poolAsset_;
        rt::GameObject::Create("NewInputManager")->AddComponent<NewInputManager>();
        game = rt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // A fight without a boss or its screen: entering it changes nothing
        // but the game manager's own state.
        game->fightController = rt::GameObject::Create("FightController")->AddComponent<FightController>();

        inGame = BuildScreenInGame();
        win = BuildScreenWinGame();
        lose = BuildScreenLoseGame();
        ui = rt::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->arrScreens = {inGame, win, lose};
        ui->arrPopups = {BuildPopupCurrency()};
        game->OnInit();
        ui->OnInit();

        for (const LevelShape& shape : levels) {
            templates_.push_back(MapPrefabs::MakeTemplate(BareRoad(shape)));
            asset_.levelsList.push_back(templates_.back().get());
        }
        rt::GameObject* holder = rt::GameObject::Create("MapController");
        holder->SetActive(false);  // both lists set before it picks one
        map = holder->AddComponent<MapController>();
        map->mapAsset_Normal = &asset_;
        map->mapAsset_Wide = &asset_;
        holder->SetActive(true);
        player = rt::GameObject::Create("Player")->AddComponent<Player>();
        rt::GameObject::Create("Master")->AddComponent<FrameDriver>();
        app().Step();
    }
    ~LifecycleWorld() { rt::Time::SetTimeScale(1.0f); }

    DataLevel& Progress() { return *manager().GetData<DataLevel>(); }
    std::string LoadedName() const { return map->level ? map->level->levelName : ""; }

    // The stored level is loaded and started, as the bootstrap and the play control do.
    void Play(int storedId) {
        Progress().SetCurrentLevelId(storedId);
        game->LoadLevel(storedId);
        game->SetIsLevelStart(true);
        game->StartLevel(storedId);
    }

    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    ScreenInGame* inGame = nullptr;
    ScreenWinGame* win = nullptr;
    ScreenLoseGame* lose = nullptr;
    MapController* map = nullptr;
    Player* player = nullptr;

private:
    PoolAsset poolAsset_;
    std::vector<std::unique_ptr<LevelTemplate>> templates_;
    MapAsset asset_;
};

}  // namespace

TEST(GameManagerTest, IdsPastTheLastLevelWrapWhileTheStoredIdAndTheOtherMomentsKeepThem) {
    LifecycleWorld world(Roads(30));
    ASSERT_EQ(world.game->maxLevel, 30);
    std::vector<std::string> heard;
    Listener listener("L", heard);
    world.game->AddLevelHandler(&listener);

    struct Case {
        int id, loaded;
    };
    for (const Case& c : {Case{1, 1}, Case{30, 30}, Case{31, 1}, Case{45, 15}, Case{60, 1}, Case{61, 1}}) {
        heard.clear();
        world.Play(c.id);
        world.game->LoseLevel(c.id, true);
        world.game->WinLevel(c.id);
        const std::string id = std::to_string(c.id);
        EXPECT_EQ(heard, (std::vector<std::string>{"L load " + std::to_string(c.loaded), "L start " + id,
                                                   "L fail " + id, "L success " + id}))
            << c.id;
        EXPECT_EQ(world.LoadedName(), "Road_" + std::to_string(c.loaded)) << c.id;
        EXPECT_EQ(world.Progress().CurrentLevelId(), c.id + 1) << c.id;  // only the win moved it
    }
    world.game->RemoveLevelHandler(&listener);
}

TEST(GameManagerTest, BroadcastsGoInRegistrationOrderAndTwiceToAHandlerRegisteredTwice) {
    LifecycleWorld world;
    std::vector<std::string> heard;
    Listener a("a", heard), b("b", heard);
    world.game->AddLevelHandler(&a);
    world.game->AddLevelHandler(&b);
    world.game->AddLevelHandler(&a);

    world.Play(2);
    world.game->LoseLevel(2, false);
    world.game->WinLevel(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a load 2", "b load 2", "a load 2", "a start 2", "b start 2",
                                               "a start 2", "a fail 2", "b fail 2", "a fail 2", "a success 2",
                                               "b success 2", "a success 2"}));

    // Removing takes the first registration only.
    EXPECT_TRUE(world.game->RemoveLevelHandler(&a));
    heard.clear();
    world.game->LoadLevel(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b load 3", "a load 3"}));
    EXPECT_TRUE(world.game->RemoveLevelHandler(&a));
    EXPECT_FALSE(world.game->RemoveLevelHandler(&a));
    EXPECT_TRUE(world.game->RemoveLevelHandler(&b));
}

TEST(GameManagerTest, AHandlerDestroyedOrRemovedMidBroadcastIsToldNothingMoreAndTheOthersAreToldOnce) {
    LifecycleWorld world;
    std::vector<std::string> heard;
    auto* first = rt::GameObject::Create("first")->AddComponent<ListeningComponent>("first", heard);
    auto* doomed = rt::GameObject::Create("doomed")->AddComponent<ListeningComponent>("doomed", heard);
    auto* leaving = rt::GameObject::Create("leaving")->AddComponent<ListeningComponent>("leaving", heard);
    Listener last("last", heard);
    for (ILevelHandler* handler : std::initializer_list<ILevelHandler*>{first, doomed, leaving, &last})
        world.game->AddLevelHandler(handler);
    // The first one destroys the second as a level loads; the third leaves the list as it is told.
    first->onLoad = [&] { rt::GameObject::Destroy(&doomed->gameObject()); };
    leaving->onLoad = [&] { world.game->RemoveLevelHandler(leaving); };

    world.game->LoadLevel(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first load 1", "doomed load 1", "leaving load 1", "last load 1"}));
    world.app().Step();  // the destroyed one is freed at the frame's end

    heard.clear();
    first->onLoad = nullptr;
    world.game->LoadLevel(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first load 2", "last load 2"}));
    EXPECT_FALSE(world.game->RemoveLevelHandler(leaving));
    EXPECT_TRUE(world.game->RemoveLevelHandler(first));
    EXPECT_TRUE(world.game->RemoveLevelHandler(&last));
}

TEST(GameManagerTest, AWinSavesTheNextLevelAndAfterAFightTheBossCounterTooAsItIsWonAndItsGoldOnceItIsPaid) {
    for (bool fought : {false, true}) {
        LifecycleWorld world;
        world.Play(1);
        world.Seconds(3.5f);
        if (fought) world.game->OnEnterFight(nullptr);
        EXPECT_EQ(world.game->IsLevelFight(), fought);
        EXPECT_EQ(world.inGame->isShowing, !fought) << fought;  // the fight hides the run screen

        world.game->WinLevel(1);
        EXPECT_EQ(world.Progress().CurrentLevelId(), 2) << fought;
        // The win is stored as it is won (its gold owed until the claim), so a
        // game killed on the win screen never plays the level again.
        const nlohmann::json won = *world.Stored("DataLevel");
        EXPECT_EQ(won["currentLevelId"], 2) << fought;
        EXPECT_EQ(won["highestLevelId"], fought ? 2 : 1) << fought;
        EXPECT_FALSE(world.inGame->isShowing) << fought;
        EXPECT_TRUE(world.win->isShowing) << fought;

        // The seconds counter stops at the win; the level clock runs on under the win screen.
        const int seconds = world.game->amountSeconds;
        EXPECT_EQ(seconds, 3) << fought;
        world.Seconds(2.0f);
        EXPECT_EQ(world.game->amountSeconds, seconds) << fought;
        EXPECT_NEAR(world.game->levelTime, 5.5f, 0.05f) << fought;

        world.win->OnClaim(1);
        world.Seconds(1.0f);
        const nlohmann::json stored = *world.Stored("DataLevel");
        EXPECT_EQ(stored["currentLevelId"], 2) << fought;
        EXPECT_EQ(stored["highestLevelId"], fought ? 2 : 1) << fought;
    }
}

TEST(GameManagerTest, AFailureInsideTheWinIsLoggedAndSkipsTheRestWhileTheWinIsKeptAndTheGameGoesOn) {
    struct Refusing : Listener {
        using Listener::Listener;
        void OnLevelSuccess(int) override { throw std::runtime_error("no room for the trophy"); }
    };
    LifecycleWorld world;
    std::vector<std::string> heard;
    Refusing refusing("refusing", heard);
    world.game->AddLevelHandler(&refusing);
    world.Play(2);
    LogCapture log;
    world.game->WinLevel(2);
    EXPECT_EQ(log.Count("[Exception]no room for the trophy"), 1);
    EXPECT_EQ((*world.Stored("DataLevel"))["currentLevelId"], 3);  // passed before the failure, stored after it
    EXPECT_TRUE(world.inGame->isShowing);                          // what came after the failure never ran
    EXPECT_FALSE(world.win->isShowing);

    world.game->NextLevel();
    EXPECT_EQ(world.LoadedName(), "Road_3");
    world.game->RemoveLevelHandler(&refusing);
}

TEST(GameManagerTest, ALossOffersTheReviveOnlyWhenAskedAndARevivedRunGoesOn) {
    for (bool canRevive : {true, false}) {
        LifecycleWorld world;
        world.Play(4);
        world.game->LoseLevel(4, canRevive);

        EXPECT_FALSE(world.inGame->isShowing) << canRevive;
        EXPECT_TRUE(world.lose->isShowing) << canRevive;
        EXPECT_EQ(world.lose->btnReviveByAds->gameObject().activeSelf(), canRevive) << canRevive;
        EXPECT_EQ(world.lose->btnReset->gameObject().activeSelf(), !canRevive) << canRevive;
        EXPECT_EQ(world.Progress().CurrentLevelId(), 4) << canRevive;
        EXPECT_EQ(world.Progress().HighestLevelId(), 1) << canRevive;
        const auto progression = world.Events("analytics");
        ASSERT_EQ(progression.size(), 2u) << canRevive;
        EXPECT_EQ(progression[1].name, "fail") << canRevive;
        EXPECT_EQ(progression[1].parameters, (nlohmann::json{{"level", "4.4"}})) << canRevive;  // "Road_4"

        world.game->ContinueLevel();
        EXPECT_EQ(world.player->reviveCount, 1) << canRevive;
        EXPECT_FALSE(world.lose->isShowing) << canRevive;
        EXPECT_TRUE(world.inGame->isShowing) << canRevive;
    }
}

TEST(GameManagerTest, NextLoadsTheLevelAfterTheWinAndResetReloadsTheStoredOne) {
    LifecycleWorld world;
    world.Play(2);
    world.game->coinCollected = 12;
    world.game->WinLevel(2);
    world.game->NextLevel();
    EXPECT_EQ(world.LoadedName(), "Road_3");
    EXPECT_FALSE(world.game->IsLevelStart());
    EXPECT_EQ(world.game->coinCollected, 0);

    world.Play(3);
    world.game->LoseLevel(3, true);
    world.game->ResetLevel();
    EXPECT_EQ(world.LoadedName(), "Road_3");
    EXPECT_FALSE(world.inGame->isShowing);
    EXPECT_FALSE(world.win->isShowing);
    EXPECT_FALSE(world.lose->isShowing);
}

TEST(GameManagerTest, AWonLevelReportsItsNumberAndSecondsAndTheFirstDayOnlyOnTheFirstDay) {
    struct Expected {
        std::string name;
        std::optional<double> value;
    };
    struct Case {
        const char* what;
        rt::DateTime firstPlay;
        std::vector<Expected> events;
    };
    const double level = 3.7f;  // the third level, named "Road_7"
    const Case cases[] = {
        {"before the first pause",
         rt::DateTime{},
         {{"start", std::nullopt},
          {"complete", std::nullopt},
          {"PASSED_LEVEL_ON_FIRST_DAY", level},
          {"TIME_TO_PASS_LEVEL_3.7", 41.0},
          {"TimePlayPerLevel:3.7", 41.0}}},
        {"first played this morning",
         rt::DateTime{2026, 3, 14, 7, 0, 0},
         {{"start", std::nullopt},
          {"complete", std::nullopt},
          {"PASSED_LEVEL_ON_FIRST_DAY", level},
          {"TIME_TO_PASS_LEVEL_3.7", 41.0},
          {"TimePlayPerLevel:3.7", 41.0}}},
        {"first played yesterday",
         rt::DateTime{2026, 3, 13, 23, 0, 0},
         {{"start", std::nullopt}, {"complete", std::nullopt}, {"TimePlayPerLevel:3.7", 41.0}}},
    };
    for (const Case& c : cases) {
        LifecycleWorld world({{"Road_1"}, {"Road_2"}, {"Road_7"}});
        world.manager().firstTimeOnTheGame = c.firstPlay;
        world.Play(3);
        world.Seconds(41.5f);
        world.game->WinLevel(3);

        const auto events = world.Events("analytics");
        ASSERT_EQ(events.size(), c.events.size()) << c.what;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].name, c.events[i].name) << c.what;
            EXPECT_EQ(events[i].value, c.events[i].value) << c.what << " " << c.events[i].name;
        }
        EXPECT_EQ(events[0].parameters, (nlohmann::json{{"level", "3.7"}})) << c.what;
        EXPECT_EQ(events[1].parameters, (nlohmann::json{{"level", "3.7"}})) << c.what;
    }
}

TEST(GameManagerTest, TheLevelNumberForAnalyticsTakesTheLastDigitOfTheLevelsName) {
    struct Case {
        const char* name;
        float logged;
        long logLines;
    };
    const Case cases[] = {
        {"Road_3", 2.3f, 0},  // the second level, a variant 3
        {"Ro_5", 2.5f, 0},    // four characters are enough
        {"R_5", 2.0f, 0},     // shorter names give the plain number
        {"RoadA", 0.0f, 1},   // no digit: logged, and reported as 0
    };
    for (const Case& c : cases) {
        LifecycleWorld world({{"Road_1"}, {c.name}});
        world.Progress().SetCurrentLevelId(2);
        world.game->LoadLevel(2);
        LogCapture log;
        EXPECT_EQ(world.game->GetLevelToLog(), c.logged) << c.name;
        EXPECT_EQ(log.Count(c.name), c.logLines) << c.name;
    }
}

TEST(GameManagerTest, TheNumberShownKeepsCountingUpPastTheLastLevel) {
    // Bonus levels do not count; like the shipped lists, the last level is one.
    LifecycleWorld world({{"Road_1"}, {"Road_2"}, {"Bonus_3", true}, {"Road_4"}, {"Bonus_5", true}});
    std::vector<std::string> shown;
    for (int id = 1; id <= 16; ++id) {
        world.Progress().SetCurrentLevelId(id);
        world.game->LoadLevel(id);
        shown.push_back(world.game->GetLevelText(id));
        if (shown.back() != "BONUS") {
            EXPECT_EQ(std::to_string(world.game->GetCurrentLevel()), shown.back()) << id;
        }
    }
    // From id 6 on the loaded level wraps: 1, 2, 3, 4, 1, 1, 2, 3, 4, 1, 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "BONUS", "3", "BONUS", "4", "5", "BONUS", "6", "7", "8", "9",
                                               "BONUS", "10", "11", "12"}));
}

TEST(GameManagerTest, TheNumberShownForAHugeIdIsWorkedOutNotCountedUpTo) {
    LifecycleWorld world({{"Road_1"}, {"Road_2"}, {"Bonus_3", true}, {"Road_4"}, {"Bonus_5", true}});
    // Counting the loads one by one, as the player would see them.
    int counted = 0;
    for (int id = 1; id <= 53; ++id) {
        world.Progress().SetCurrentLevelId(id);
        world.game->LoadLevel(id);
        if (world.game->GetLevelText(id) != "BONUS") ++counted;
        ASSERT_EQ(world.game->GetCurrentLevel(), counted) << id;
    }
    // Levels 1, 2 and 4 of the first five ids count, then four of every five
    // (1, 2, 4, 1), then 1 and 2 of the last, unfinished block.
    world.Progress().SetCurrentLevelId(2147483647);
    EXPECT_EQ(world.game->GetCurrentLevel(), 3 + 429496728 * 4 + 2);
}

TEST(GameManagerTest, ProgressRunsFromTheStartToTenMetresBeforeTheMergeLine) {
    LifecycleWorld world;
    world.Play(1);
    ASSERT_FLOAT_EQ(world.game->levelRange, 50.0f);
    for (const auto& [z, progress] : std::vector<std::pair<float, float>>{
             {-5.0f, 0.0f}, {0.0f, 0.0f}, {25.0f, 0.5f}, {50.0f, 1.0f}, {80.0f, 1.0f}}) {
        world.player->transform().SetPosition({0.0f, 0.0f, z});
        EXPECT_FLOAT_EQ(world.game->GetLevelProgress(), progress) << z;
    }
}

TEST(GameManagerTest, ASlowMotionEndsInTheTimeFromBeforeItEvenWhenAnotherCutsItShort) {
    LifecycleWorld world;
    std::vector<std::string> done;
    GameManager& game = *world.game;

    game.SetTimeScale(0.25f, 0.5f, [&] { done.push_back("alone"); });
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.25f);
    world.Seconds(1.9f);  // 0.475 s of game time
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.25f);
    world.Seconds(0.2f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(done, std::vector<std::string>{"alone"});

    // The boss's special attack slows time; the finishing blow's slow motion
    // starts before that one has ended.
    done.clear();
    game.SetTimeScale(0.075f, 0.2f, [&] { done.push_back("first"); });
    world.Seconds(1.0f);
    game.SetTimeScale(0.25f, 0.5f, [&] { done.push_back("second"); });
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.25f);
    world.Seconds(2.1f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(done, std::vector<std::string>{"second"});  // the one cut short never completes

    game.SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.5f);
    game.ResumeTimeScale();
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1.0f);
}
