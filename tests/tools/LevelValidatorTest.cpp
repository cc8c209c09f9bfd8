/*
 * Proves that the validator accepts generated levels and reports a fault, with file and field,
 * once something in them is broken. Most cases are rows of one table run through a single test
 * body: generate a level as JSON, confirm it is valid, work out the expected fault, apply the edit
 * and search the new faults. The expected text is built before the edit because its indices are
 * taken from the unbroken level. The remaining tests write a temporary folder of levels and lists,
 * or call the crowd estimate and the list parser directly. The generated levels use the same
 * content seed, so the kinds and indices that the cases rely on stay put until the generator
 * changes.
 */
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelValidator.h"
#include "game/levels/MapAssetDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Json = nlohmann::json;

// The level is written to text and parsed again, so the cases damage what a reader of the file
// would get, as plain JSON that can hold values a level document could not.
Json LevelJson(std::string_view mode, int index) {
    return Json::parse(
        LevelGenerator::Text(LevelGenerator::GenerateLevel(mode, index, LevelGenerator::kContentSeed).ToJson()));
}

// Index of the first obstacle of a class in the level's list.
std::size_t FirstOfClass(const Json& level, ObstacleClass obstacleClass) {
    // Reading a missing key of a const JSON object is not allowed, so the level must still have
    // both keys.
    const Json& list = level["mapObstacle"]["cachedObstacleList"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The lookup result is used unchecked, so the kinds up to the match must be known ones.
        // Call this before giving an obstacle an unknown kind.
        if (LevelDocument::FindObstacleKind(list[i]["kind"].get<std::string>())->obstacleClass == obstacleClass)
            return i;
    }
    // This marks the test as failed but does not leave the function, so an index still has to be
    // returned.
    ADD_FAILURE() << "no obstacle of that class";
    return 0;
}

// Returns a reference into the level, so assignments and added obstacles change the level itself.
Json& Obstacles(Json& level) { return level["mapObstacle"]["cachedObstacleList"]; }

// The position is the middle of the wall. O2 is 4 m wide and 1 m deep, so a wall at x -5 covers x
// -7 to -3, and its depth reaches 0.5 m either side of z. The cases below work out their gaps from
// this.
Json Wall(float x, float z) {
    return Json{{"kind", "O2"}, {"position", {x, 0, z}}, {"rotation", {0, 0, 0}}, {"location", "None"}};
}

// Puts one fault on a line, for the message of a failed check.
std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "  " + fault + "\n";
    return text;
}

// One edit to a valid level and the fault it must cause. The edit may cause further faults as
// well; they do not fail the case.
struct BrokenCase {
    const char* name;
    std::string_view mode;
    int index;
    // Changes the level in place. It runs once, after the untouched level has passed validation.
    std::function<void(Json&)> breakIt;
    // The start of a fault that must be reported. In it "{n}" stands for the
    // index of the first added obstacle, "{saw}" and "{rotate}" for the first
    // saw and rotating obstacle, "{jump}" for the first jump pad's item index.
    std::string fault;
};

// Finds the first pad in list order, which is also the one the JumpIntoAnObstacle case puts a wall
// behind, so the index in the fault and the pad agree.
std::size_t FirstJumpPad(const Json& level) {
    for (std::size_t i = 0; i < level["items"].size(); ++i)
        if (level["items"][i]["kind"] == "ItemJump") return i;
    ADD_FAILURE() << "no jump pad";
    return 0;
}

// Must be given the level before it is broken. The list size is then the index that the first
// added obstacle will get: with 12 obstacles in the list, "{n}" becomes 12.
std::string Expected(std::string fault, const Json& level) {
    // The value comes as a function so that it is looked up just when its placeholder occurs.
    // Otherwise a level without a saw or jump pad would fail the test through a search nobody
    // asked for.
    auto fill = [&](const std::string& name, std::function<std::size_t()> value) {
        // Replaces the first occurrence, so a fault may hold each placeholder once. Different ones
        // can be combined, as "{saw}" and "{n}" are below.
        if (std::size_t at = fault.find(name); at != std::string::npos)
            fault.replace(at, name.size(), std::to_string(value()));
    };
    fill("{n}", [&] { return level["mapObstacle"]["cachedObstacleList"].size(); });
    fill("{saw}", [&] { return FirstOfClass(level, ObstacleClass::SawBladeObstacle); });
    fill("{rotate}", [&] { return FirstOfClass(level, ObstacleClass::RotateOstacle); });
    fill("{jump}", [&] { return FirstJumpPad(level); });
    return fault;
}

// The shipped castle enemy table: the levels are checked against it.
const LevelValidator::CastleTable& ShippedCastles() {
    // Read from disk at the first call and kept until the program ends, so the tests can pass its
    // address to the validator freely.
    static const LevelValidator::CastleTable table = [] {
        std::vector<std::string> faults;
        std::optional<LevelValidator::CastleTable> read = LevelValidator::ReadCastleTable(
            std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config" / "LevelAsset.json", faults);
        // The lambda returns a table, so the fatal ASSERT form, which returns nothing, would not
        // compile here.
        EXPECT_TRUE(read && faults.empty()) << Joined(faults);
        // If reading failed, an empty table lets the tests go on after the failure has been
        // recorded.
        return read.value_or(LevelValidator::CastleTable{});
    }();
    return table;
}

// GoogleTest finds this by its name and argument type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenLevel : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, NamesFileAndField) {
    const BrokenCase& broken = GetParam();
    Json level = LevelJson(broken.mode, broken.index);
    std::string file = LevelGenerator::LevelName(broken.mode, broken.index) + ".json";
    // Without this check, a fault already present in the generated level could pass for the result
    // of the edit.
    ASSERT_EQ(LevelValidator::ValidateJson(level, file, &ShippedCastles()), std::vector<std::string>{})
        << "the unbroken level is valid";
    // Has to come before the edit: afterwards the list is longer and "{n}" would point past the
    // first added obstacle.
    std::string expected = Expected(broken.fault, level);
    broken.breakIt(level);
    std::vector<std::string> faults = LevelValidator::ValidateJson(level, file, &ShippedCastles());
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // It lets a case leave out the end of a message, such as a computed crowd or z.
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const std::string& fault) { return fault.rfind(expected, 0) == 0; });
    EXPECT_TRUE(found) << "expected: " << expected << "\ngot:\n" << Joined(faults);
}

// NORMAL_07 starts with rows of static kinds and has a saw; NORMAL_05 is a bonus level.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevel,
    testing::Values(
        BrokenCase{"UnknownKind", "NORMAL", 7, [](Json& l) { Obstacles(l)[3]["kind"] = "O99"; },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[3].kind: unknown kind 'O99'"},
        BrokenCase{"NotAnObject", "NORMAL", 7, [](Json& l) { l = Json::array(); },
                   "NORMAL_07.json: (root): expected an object"},
        BrokenCase{"UnknownTopLevelField", "NORMAL", 7, [](Json& l) { l["obstacles"] = Json::array(); },
                   "NORMAL_07.json: obstacles: not a field here"},
        BrokenCase{"NoLaneMarking", "NORMAL", 7, [](Json& l) { l["road"]["lane"]["lines"] = Json::array(); },
                   "NORMAL_07.json: road.lane.lines: no lane marking"},
        BrokenCase{"MissingField", "NORMAL", 7, [](Json& l) { l["road"].erase("width"); },
                   "NORMAL_07.json: road.width: missing"},
        BrokenCase{"WrongType", "NORMAL", 7, [](Json& l) { l["isBonusLevel"] = "no"; },
                   "NORMAL_07.json: isBonusLevel: expected true or false"},
        BrokenCase{"ShortVector", "NORMAL", 7,
                   [](Json& l) {
                       // Two numbers in braces become a JSON array of length two, one short of a
                       // position.
                       l["items"][0]["position"] = {1, 2};
                   },
                   "NORMAL_07.json: items[0].position: expected [x, y, z]"},
        BrokenCase{"UnknownItem", "NORMAL", 7, [](Json& l) { l["items"][2]["kind"] = "ItemGem"; },
                   "NORMAL_07.json: items[2].kind: unknown value 'ItemGem'"},
        BrokenCase{"TuningOfAnotherClass", "NORMAL", 7, [](Json& l) { Obstacles(l)[0]["bounceHeight"] = 2.0; },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[0].bounceHeight: not a field here"},
        BrokenCase{"MissingTuning", "NORMAL", 7,
                   [](Json& l) {
                       // Removing the tuning field leaves the kind alone, so the index matches the
                       // "{saw}" worked out earlier.
                       std::size_t saw = FirstOfClass(l, ObstacleClass::SawBladeObstacle);
                       Obstacles(l)[saw].erase("moveSpeed");
                   },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{saw}].moveSpeed: missing"},
        BrokenCase{"BadTuningValue", "NORMAL", 7,
                   [](Json& l) { Obstacles(l)[FirstOfClass(l, ObstacleClass::SawBladeObstacle)]["rotateTimes"] = 0; },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{saw}].rotateTimes: must be positive"},
        BrokenCase{
            "UnknownLoopType", "NORMAL", 6,
            [](Json& l) { Obstacles(l)[FirstOfClass(l, ObstacleClass::RotateOstacle)]["loopType"] = "PingPong"; },
            "NORMAL_06.json: mapObstacle.cachedObstacleList[{rotate}].loopType: unknown value 'PingPong'"},
        BrokenCase{"NameDiffersFromFile", "NORMAL", 7, [](Json& l) { l["levelName"] = "NORMAL_08"; },
                   "NORMAL_07.json: levelName: 'NORMAL_08' differs from the file name"},
        BrokenCase{"FenceOnOneSide", "NORMAL", 7,
                   [](Json& l) {
                       Json& fences = l["road"]["cachedFencesTransform"];
                       // Goes from the last fence to the first because erasing moves the later
                       // entries down. With 4 fences, i takes the values 3, 2, 1, 0, and the
                       // unsigned index never drops below zero inside the loop.
                       for (std::size_t i = fences.size(); i-- > 0;)
                           if (fences[i]["position"][0].get<float>() > 0) fences.erase(i);
                   },
                   "NORMAL_07.json: road.cachedFencesTransform: needs fences on both sides of the road"},
        BrokenCase{"StageBeforeMergeLine", "NORMAL", 7,
                   [](Json& l) { l["road"]["cachedBossStageTransform"]["position"][2] = 100.0; },
                   "NORMAL_07.json: road.cachedBossStageTransform.position: must lie beyond cachedMergeLineTransform"},
        BrokenCase{"CastleWithoutKey", "NORMAL", 8, [](Json& l) { l["castle"]["key"] = ""; },
                   "NORMAL_08.json: castle.key: names no row of the castle enemy table"},
        BrokenCase{"CastleFieldUnknown", "NORMAL", 8, [](Json& l) { l["castle"]["garrison"] = 5; },
                   "NORMAL_08.json: castle.garrison: not a field here"},
        BrokenCase{"CastleKeyNotInTheTable", "NORMAL", 8, [](Json& l) { l["castle"]["key"] = "99"; },
                   "NORMAL_08.json: castle.key: '99' is not a row of the castle enemy table"},
        // Row 20 holds 48: fewer than the 50 HARD_08 hands out, more than its rows leave.
        BrokenCase{"GarrisonBeatsTheCrowdTheRowsLeave", "HARD", 8, [](Json& l) { l["castle"]["key"] = "20"; },
                   "HARD_08.json: castle.key: a garrison of 48 beats the "},
        BrokenCase{"CastleOnBonusLevel", "NORMAL", 5, [](Json& l) { l["castle"] = Json{{"key", "3"}}; },
                   "NORMAL_05.json: castle: a bonus level has no castle"},
        BrokenCase{"GarrisonLineOnTheCrowds", "HARD", 3,
                   [](Json& l) {
                       Json& road = l["road"];
                       road["cachedBossFightTransform"]["position"][2] =
                           road["cachedPlayerFightTransform"]["position"][2].get<float>() + 2.0f;
                   },
                   "HARD_03.json: road.cachedBossFightTransform.position: the garrison's line must lie 10 m beyond"},
        BrokenCase{"KeepOffTheRoad", "NORMAL", 3,
                   [](Json& l) { l["road"]["length"] = l["road"]["length"].get<float>() - 10.0f; },
                   "NORMAL_03.json: road.cachedCastleFightTransform.position: the keep runs off the road"},
        BrokenCase{"EndLineOnNormalLevel", "NORMAL", 7,
                   [](Json& l) { l["road"]["endLine"] = l["road"]["cachedMergeLineTransform"]; },
                   "NORMAL_07.json: road.endLine: only bonus levels end at an end line"},
        BrokenCase{"BonusLevelWithoutEndLine", "NORMAL", 5, [](Json& l) { l["road"].erase("endLine"); },
                   "NORMAL_05.json: road.endLine: a bonus level ends at an end line"},
        BrokenCase{"KillerOnBonusLevel", "NORMAL", 5, [](Json& l) { Obstacles(l).push_back(Wall(-4.0f, 60.0f)); },
                   "NORMAL_05.json: mapObstacle.cachedObstacleList[{n}].kind: O2 kills"},
        BrokenCase{"ObstacleAtTheStart", "NORMAL", 7, [](Json& l) { Obstacles(l).push_back(Wall(0.0f, 20.0f)); },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{n}].position: reaches nearer the start"},
        BrokenCase{"RunnerOffTheRoad", "NORMAL", 7, [](Json& l) { l["mapEntity"]["entityTempTFList"][4][0] = 9.0; },
                   "NORMAL_07.json: mapEntity.entityTempTFList[4]: x 9.00 is off the road"},
        BrokenCase{"NoCoins", "NORMAL", 7,
                   [](Json& l) {
                       // Copies everything but the coins into a new list, so the jump pads and
                       // other items keep their order and the missing coins are the change under
                       // test.
                       Json kept = Json::array();
                       for (const Json& item : l["items"])
                           if (item["kind"] != "ItemCoin") kept.push_back(item);
                       l["items"] = kept;
                   },
                   "NORMAL_07.json: items: no coins"},
        BrokenCase{"RowWithoutAWayThrough", "NORMAL", 7,
                   [](Json& l) {
                       // In the free stretch before the merge line, so the new walls are the row.
                       float z = l["road"]["cachedMergeLineTransform"]["position"][2].get<float>() - 8.0f;
                       // The four walls cover x -7 to -3, -3 to 1, 1 to 5 and 4.5 to 8.5, so there
                       // is no opening from -7 to 8.5.
                       for (float x : {-5.0f, -1.0f, 3.0f, 6.5f}) Obstacles(l).push_back(Wall(x, z));
                   },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{n}]: its row leaves no way through at z"},
        BrokenCase{"RowTooNarrowForTheCrowdItFollows", "NORMAL", 7,
                   [](Json& l) {
                       // One 2.6 m way, enough for a runner, past every grey runner of the level.
                       float z = l["road"]["cachedMergeLineTransform"]["position"][2].get<float>() - 8.0f;
                       // The walls cover x -7 to 1 and 3.6 to 7.6, which leaves the way from 1 to
                       // 3.6. Moving one of them changes that width, and a way too narrow for a
                       // single runner would raise the other row fault instead.
                       for (float x : {-5.0f, -1.0f, 5.6f}) Obstacles(l).push_back(Wall(x, z));
                   },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{n}]: its row at z "},
        BrokenCase{"FirstRowTooNarrowOnceTheStartCrowdGrows", "HARD", 7,
                   [](Json& l) {
                       // 200 more runners at the start make the crowd wider than the first row's way allows.
                       for (int i = 0; i < 200; ++i)
                           l["mapEntity"]["entityTempTFList"].push_back(
                               {-5.7 + 0.6 * (i % 20), 0, 16.0 + 0.6 * (i / 20)});
                   },
                   "HARD_07.json: mapObstacle.cachedObstacleList[0]: its row at z "},
        BrokenCase{"MoversSweepTheRoadFromFenceToFence", "NORMAL", 6,
                   [](Json& l) {
                       // Two crossed-bar spinners side by side, each sweeping half the road.
                       Json spinner = Obstacles(l)[FirstOfClass(l, ObstacleClass::RotateOstacle)];
                       spinner["kind"] = "O12";
                       float z = l["road"]["cachedMergeLineTransform"]["position"][2].get<float>() - 11.0f;
                       for (float x : {-3.5f, 3.5f}) {
                           // The same copy is moved and added twice. Adding stores a copy of its
                           // own, so the second position does not change the first spinner.
                           spinner["position"] = {x, 0, z};
                           Obstacles(l).push_back(spinner);
                       }
                   },
                   "NORMAL_06.json: mapObstacle.cachedObstacleList[{n}]: its row of movers at z "},
        BrokenCase{"WaysTooFarApartToSteer", "NORMAL", 7,
                   [](Json& l) {
                       // Way through the first wall at the left edge, through the next at the right edge.
                       Obstacles(l) = Json::array();
                       // These walls cover x -4 to 7, so the way through is left of -4.
                       for (float x : {-2.0f, 2.0f, 5.0f}) Obstacles(l).push_back(Wall(x, 100.0f));
                       // These cover x -7 to 4, so the way is right of 4, which is 8 m from the
                       // first. The walls are 0.5 m deep on either side of z 100 and 106, leaving
                       // 105.5 - 100.5 = 5 m to steer in. The list was emptied first, so the
                       // second row starts at index 3.
                       for (float x : {-5.0f, -2.0f, 2.0f}) Obstacles(l).push_back(Wall(x, 106.0f));
                   },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[3]: its way through lies 8.00 m aside of the last "
                   "wall's, too far to steer in 5.00 m"},
        BrokenCase{
            "RunnerInsideAnObstacle", "NORMAL", 7,
            [](Json& l) {
                const Json& wall = Obstacles(l)[0];
                // Runner and obstacle positions are both [x, y, z] arrays, so the value can be
                // copied as it is.
                l["mapEntity"]["entityTempTFList"][0] = wall["position"];
            },
            "NORMAL_07.json: mapEntity.entityTempTFList[0]: stands in the reach of mapObstacle.cachedObstacleList[0]"},
        BrokenCase{"MoverStackedOnAWall", "NORMAL", 7,
                   [](Json& l) {
                       std::size_t saw = FirstOfClass(l, ObstacleClass::SawBladeObstacle);
                       // The wall goes to the end of the list, so the saw keeps its index and the
                       // wall gets the old list size, as the fault expects.
                       Json wall = Wall(0.0f, Obstacles(l)[saw]["position"][2].get<float>());
                       Obstacles(l).push_back(wall);
                   },
                   "NORMAL_07.json: mapObstacle.cachedObstacleList[{saw}]: moves into the reach of "
                   "mapObstacle.cachedObstacleList[{n}]"},
        BrokenCase{"JumpIntoAnObstacle", "NORMAL", 7,
                   [](Json& l) {
                       for (const Json& item : l["items"]) {
                           if (item["kind"] != "ItemJump") continue;
                           float x = item["position"][0].get<float>(), z = item["position"][2].get<float>();
                           // The wall stands one jump beyond the pad and 1 m nearer the middle of
                           // the road. It still covers the landing point: for a pad at x 3 it is
                           // centred on 2 and covers 0 to 4.
                           Obstacles(l).push_back(Wall(x > 0 ? x - 1.0f : x + 1.0f, z + LevelValidator::kJumpDistance));
                           // Stops after the first pad, the one that "{jump}" names.
                           return;
                       }
                   },
                   "NORMAL_07.json: items[{jump}].position: a jump from here lands in the reach of "
                   "mapObstacle.cachedObstacleList[{n}]"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// Everything on a road is placed against its width; a road too narrow (0 m)
// is one fault, not one line for each lane line, runner and obstacle.
TEST(LevelValidator, ARoadTooNarrowToSteerIsOneFault) {
    Json level = LevelJson("NORMAL", 7);
    level["road"]["width"] = 0.0;
    // Compares the whole list instead of searching it, because the point is that no second fault
    // appears.
    EXPECT_EQ(LevelValidator::ValidateJson(level, "NORMAL_07.json", &ShippedCastles()),
              std::vector<std::string>{"NORMAL_07.json: road.width: narrower than 6 m leaves no room to steer"});
}

// Gives each test a folder of its own with four valid levels, two per mode, and the two lists that
// name them. A test then adds or overwrites files to bring in the faults it wants.
class LevelFolder : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("crowdrun_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Seed and test name can repeat between runs, so files left by an earlier run that was cut
        // short are removed before new ones are written.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (int index = 1; index <= 2; ++index) {
            for (std::string_view mode : MapAssetDocument::kModes) {
                LevelDocument level = LevelGenerator::GenerateLevel(mode, index, LevelGenerator::kContentSeed);
                // The file is named after the level because a level name that differs from its
                // file name is a fault.
                Write(level.levelName + ".json", LevelGenerator::Text(level.ToJson()));
            }
        }
        WriteList("NORMAL", {"NORMAL_01.json", "NORMAL_02.json"});
        WriteList("HARD", {"HARD_01.json", "HARD_02.json"});
    }
    // GoogleTest also calls this after a failed ASSERT in the test body, so the folder goes away
    // then too.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a validator reads it. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    // Replaces the whole list of that mode, so levels left out of the argument become unlisted.
    void WriteList(std::string_view mode, std::vector<std::string> levels) {
        Write(MapAssetDocument::FileName(mode), LevelGenerator::Text(MapAssetDocument{std::move(levels)}.ToJson()));
    }

    std::filesystem::path folder_;
};

TEST_F(LevelFolder, ValidFolderHasNoFaults) {
    EXPECT_EQ(LevelValidator::ValidateFolder(folder_), std::vector<std::string>{});
}

TEST_F(LevelFolder, CastleKeysAreRowsOfTheTableWithAGarrisonTheCrowdCanBeat) {
    const std::filesystem::path table = folder_ / "castles.json";
    Write("castles.json",
          R"({"dataList": [{"key": "1", "id": 1, "enemyTotal": 10}, {"key": "2", "id": 2, "enemyTotal": 400}]})");
    Json level = LevelJson("NORMAL", 3);
    // The test depends on the generator giving this level row 1, whose garrison of 10 the crowd
    // can beat. If the generator picks another key, the test stops here instead of failing
    // obscurely later.
    ASSERT_EQ(level["castle"]["key"], "1");
    Write("NORMAL_03.json", level.dump());
    Json strong = LevelJson("HARD", 3);
    // Row 2 holds 400, the garrison that must turn out too strong.
    ASSERT_EQ(strong["castle"]["key"], "2");
    Write("HARD_03.json", strong.dump());
    Json unknown = LevelJson("NORMAL", 8);
    unknown["castle"]["key"] = "9";
    Write("NORMAL_08.json", unknown.dump());
    // The list holds the grey runners; the one added is the member the player starts with.
    const std::size_t crowd = strong["mapEntity"]["entityTempTFList"].size() + 1;
    // Even if no runner were lost on the way, the crowd would be smaller than the garrison, so the
    // fault does not depend on how the rows are judged.
    ASSERT_LT(crowd, 400u);
    std::vector<std::string> faults = LevelValidator::ValidateCastles(folder_, table);
    // Exactly two faults also means that NORMAL_03 and the four levels from the setup raise none.
    ASSERT_EQ(faults.size(), 2u) << Joined(faults);
    EXPECT_EQ(faults[0].rfind("HARD_03.json: castle.key: a garrison of 400 beats the ", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1], "NORMAL_08.json: castle.key: '9' is not a row of the castle enemy table");
}

// The crowd a player brings: every runner before a row joins it; a wall lets
// through what its widest way holds of the crowd's width, a row of movers
// takes half of what a wall would.
TEST(LevelValidator, CrowdAtTheLineIsWhatTheRowsLeave) {
    LevelDocument level = LevelGenerator::GenerateLevel("NORMAL", 7, LevelGenerator::kContentSeed);
    // These are references into the level, so clearing and filling them changes what the estimate
    // sees. The generated road, with its merge line, is kept.
    auto& runners = level.mapEntity.entityTempTFList;
    auto& obstacles = level.mapObstacle.cachedObstacleList;
    runners.clear();
    obstacles.clear();
    // With no runners and no obstacles, the first member arrives alone.
    ASSERT_EQ(LevelValidator::CrowdAtTheLine(level), 1);
    auto add = [&](const char* kind, float x, float z) {
        LevelObstacle obstacle;
        obstacle.kind = kind;
        obstacle.transform.position = {x, 0.0f, z};
        obstacles.push_back(obstacle);
    };
    // Together with the first member this makes 25. The crowd widths in this test, 3 m for 25 and
    // 2.68 m for 20, both equal 0.6 m times the square root of the count.
    for (int i = 0; i < 24; ++i) runners.push_back({-2.4f + 1.2f * static_cast<float>(i % 5), 0.0f, 20.0f});
    // A wall leaving 1.7 m (from x 1 to 2.7) meets 25 members running 3 m wide: 15 get through.
    for (float x : {-5.0f, -1.0f, 4.7f}) add("O2", x, 100.0f);
    // The 15 who came through the wall become 20 before the next row.
    for (int i = 0; i < 5; ++i) runners.push_back({0.0f, 0.0f, 120.0f + static_cast<float>(i)});
    // Thorn strips leaving 2 m in the middle meet 20 members 2.68 m wide: half of the 25 % outside are lost.
    for (float x : {-3.5f, 3.5f}) add("O19", x, 140.0f);
    for (int i = 0; i < 3; ++i) runners.push_back({0.0f, 0.0f, 150.0f + static_cast<float>(i)});
    // Of the 20, about 25.4 % are outside the 2 m way and half of those are lost: 20 x 0.127 is
    // about 2.5, leaving 17.5, which counts as 18. The last 3 runners then join, which makes 21.
    EXPECT_EQ(LevelValidator::CrowdAtTheLine(level), 18 + 3);
    // Runners past the merge line are never met.
    runners.push_back({0.0f, 0.0f, level.road.cachedMergeLineTransform.position.z + 2.0f});
    EXPECT_EQ(LevelValidator::CrowdAtTheLine(level), 21);
}

TEST_F(LevelFolder, ListsMustNameEveryLevelFileOnce) {
    // One list causes three faults: it takes a level that the other list already has, names a file
    // that does not exist, and drops NORMAL_02.json, which is still in the folder.
    WriteList("NORMAL", {"NORMAL_01.json", "HARD_01.json", "NORMAL_09.json"});
    // This file is reported twice, once as unreadable and once as unlisted.
    Write("HARD_03.json", "{ not json");
    std::vector<std::string> faults = LevelValidator::ValidateFolder(folder_);
    std::vector<std::string> expected{
        "HARD_03.json: (file): not valid JSON",
        "MapAsset_NORMAL.json: levelsList[1]: 'HARD_01.json' is already listed in MapAsset_HARD.json",
        "MapAsset_NORMAL.json: levelsList[2]: no level file 'NORMAL_09.json'",
        "HARD_03.json: (file): not listed in any map asset",
        "NORMAL_02.json: (file): not listed in any map asset",
    };
    // Equality fixes the order too: faults inside level files come first, then list entries, then
    // files that no list names.
    EXPECT_EQ(faults, expected) << Joined(faults);
}

TEST(MapAssetDocument, ListsOnlyPlainJsonNamesBesideTheList) {
    const Json list{{"levelsList",
                     {"NORMAL_01.json", "../config/LevelConfig.json", "/etc/hosts.json", "sub/NORMAL_02.json",
                      "sub\\NORMAL_02.json", "..", ".json", "NORMAL_02.txt", "NORMAL_02.json"}}};
    std::vector<std::string> faults;
    // The parser gets JSON and a file name for its messages but no folder, so names are judged by
    // their form and not by whether the files exist.
    const MapAssetDocument document = MapAssetDocument::Parse(list, "MapAsset_NORMAL.json", faults);
    // Rejected names are left out and the rest keep their order, so positions can shift:
    // NORMAL_02.json is entry 8 in the JSON but entry 1 here.
    EXPECT_EQ(document.levelsList, (std::vector<std::string>{"NORMAL_01.json", "NORMAL_02.json"}));
    // Nine names less the two accepted leave seven, one fault for each rejected name.
    EXPECT_EQ(faults.size(), 7u) << Joined(faults);
}

}  // namespace
