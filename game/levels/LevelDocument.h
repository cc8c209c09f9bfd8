#pragma once

// One level of the game as it is stored in content/levels/<MODE>_<NN>.json.
//
// The file mirrors the Level template it becomes: a road with its marking,
// fences and the points of the boss area, the neutral-runner markers of the
// MapEntity, the obstacles of the MapObstacle, the pickups and the optional
// key. Keys use the names of the runtime fields they end up in, so the
// builder copies values across without a translation table.
//
// Units are metres and degrees. The road runs along +Z from the origin, where
// the crowd's first member lands; x is across the road, 0 on its centre line,
// y is up. A vector is a JSON array [x, y, z]; a transform is
// {"position": [x, y, z], "rotation": [pitch, yaw, roll]} in Euler degrees.
// Markers, items, keys and obstacles stand on the road (y 0); their templates
// lift what they show.
//
// {
//   "levelName":    "NORMAL_07",          file stem; shown to analytics
//   "isBonusLevel": false,                bonus levels have no boss fight
//   "road": {
//     "startZ": -20, "length": 256, "width": 14,   surface z in [startZ, startZ + length], x in ±width/2
//     "lane": {"startZ": 0, "endZ": 196, "lines": [x, ...]},   dashed dividers of the five lanes, along z
//     "cachedFencesTransform": [{"position", "rotation", "length"}, ...],   fence pieces: centre, and length
//                                                               along the piece's forward axis
//     "gateContainer", "cachedGateTransform",                   glass gate behind the boss; its frame
//     "cachedMergeLineTransform",                               end of the run; progress runs to its z - 10
//     "cachedBossStageTransform", "cachedPlayerFightTransform", foot of the stage; fighter's landing point
//     "cachedBossFightTransform", "cachedCameraFightTransform", boss; camera pose of the duel
//     "cachedBonusAreaTransform", "cachedCastleFightTransform", first bonus cube pivot; castle point
//     "endLine": transform                                      bonus levels only, see below
//   },
//   "mapEntity":   {"entityTempTFList": [[x, y, z], ...]},     one grey runner per marker
//   "mapObstacle": {"cachedObstacleList": [
//       {"kind": "O7", "position", "rotation", "location": "None|Left|Mid|Right",
//        ...the tuning fields of the kind's class, see below}, ...]},
//   "items": [{"kind": "ItemCoin|ItemJump|ItemSpeedUp", "position": [x, y, z]}, ...],
//   "key":   {"position": [x, y, z]}                             optional; the level's ItemKey
//   "castle": {"key": "3"}                                        castle levels only, see below
// }
//
// Obstacle kinds are the 24 authored obstacle templates O1..O24 (pool kinds
// Obstacle_O1..Obstacle_O24, value 10 + n); ObstacleKinds() lists the class
// each is built on, what it looks like, the ground it can hurt and whether it
// kills. The parts of a mechanism or saw that kill carry a killing kind of
// their own in the template; O24 is the one kind with nothing that kills.
// The tuning fields per class are:
//   BounceObstacle    bounceHeight, bounceTimes, bounceScale, bounceScaleTimes
//   RotateOstacle     rotateStartValue, rotateEndValue (Euler), rotateTimes, delay,
//                     rotateMode (Fast|FastBeyond360|LocalAxisAdd), loopType (Restart|Yoyo|Incremental)
//   SawBladeObstacle  rangeValue, rangeFactor, rotateValue (Euler), rotateTimes, delay, moveSpeed
//   BoxingObstacle, ThornObstacle   targetStartPos, targetEndPos (local vectors), punchDuration
//   the other classes have none. A kind authored for a right-side placement
//   is mirrored by "location": "Left".
//
// Bonus levels end the run at "endLine" (tagged "EndLine": the crowd cheers and
// wins); no "MergeLine" trigger is built there, cachedMergeLineTransform then only
// sets the progress range. The fight points are still given so the road is
// complete, but no boss is created.
//
// Castle levels end in a battle of two crowds in front of a castle instead of
// the boss fight. The merge line is where the crowd reaches the castle; the
// crowd then runs to the foot of the battlefield (cachedBossStageTransform),
// leaps into its line 10 m before cachedPlayerFightTransform, the enemies
// march out of the castle (which stands at cachedCastleFightTransform) to
// their line at cachedBossFightTransform, and the castle's "key" names its row
// of the castle enemy table (content/config/LevelAsset.json), the size of the
// garrison. There is no stage, no glass gate and no bonus area to reach.

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct LevelTransform {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    bool operator==(const LevelTransform&) const = default;
};

struct LevelFence {
    LevelTransform transform;  // centre of the piece
    float length = 0.0f;       // along the piece's forward axis
    bool operator==(const LevelFence&) const = default;
};

struct LevelLane {
    float startZ = 0.0f;
    float endZ = 0.0f;
    std::vector<float> lines;  // x of each dashed divider
    bool operator==(const LevelLane&) const = default;
};

struct LevelRoad {
    float startZ = 0.0f;
    float length = 0.0f;
    float width = 0.0f;
    LevelLane lane;
    std::vector<LevelFence> cachedFencesTransform;
    LevelTransform gateContainer;
    LevelTransform cachedGateTransform;
    LevelTransform cachedMergeLineTransform;
    LevelTransform cachedBossStageTransform;
    LevelTransform cachedPlayerFightTransform;
    LevelTransform cachedBossFightTransform;
    LevelTransform cachedCameraFightTransform;
    LevelTransform cachedBonusAreaTransform;
    LevelTransform cachedCastleFightTransform;
    std::optional<LevelTransform> endLine;

    float EndZ() const { return startZ + length; }
    // Where the run stops: the end line on bonus levels, else the merge line.
    float FinishZ() const { return endLine ? endLine->position.z : cachedMergeLineTransform.position.z; }
    bool operator==(const LevelRoad&) const = default;
};

// The obstacle classes a kind can be built on.
enum class ObstacleClass {
    StaticObstacle,
    Obstacle24,
    DestroyObstacle,
    BombObstacle,
    BounceObstacle,
    RotateOstacle,
    SawBladeObstacle,
    BoxingObstacle,
    MaceObstacle,
    Obstacle23rd,
    ThornObstacle,
};

// What the file knows about an obstacle template: its class, what it looks
// like, and the ground it can hurt, in the template's own space (right-side
// placement, yaw 0). Blocking kinds always occupy their footprint; timed kinds
// only now and then (a sweep, a swing, a punch), so the crowd passes them by
// timing; harmless kinds kill nobody.
struct LevelObstacleKind {
    enum class Danger { Blocking, Timed, Harmless };

    std::string_view kind;  // "O1".."O24"
    ObstacleClass obstacleClass;
    std::string_view look;
    float minX, maxX, minZ, maxZ;  // the fixed part
    float partRadius;              // saws and punchers: half size of the tuned moving part
    Danger danger;

    bool Lethal() const { return danger != Danger::Harmless; }
};

// A box on the ground, in road space.
struct LevelArea {
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool Overlaps(const LevelArea& other) const {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
    bool Contains(float x, float z, float margin = 0.0f) const {
        return x > minX - margin && x < maxX + margin && z > minZ - margin && z < maxZ + margin;
    }
};

struct BounceTuning {
    float bounceHeight = 0.0f;
    float bounceTimes = 0.0f;
    float bounceScale = 0.0f;
    float bounceScaleTimes = 0.0f;
    bool operator==(const BounceTuning&) const = default;
};

enum class LevelRotateMode { Fast, FastBeyond360, LocalAxisAdd };
enum class LevelLoopType { Restart, Yoyo, Incremental };

struct RotateTuning {
    glm::vec3 rotateStartValue{0.0f};
    glm::vec3 rotateEndValue{0.0f};
    float rotateTimes = 0.0f;
    float delay = 0.0f;
    LevelRotateMode rotateMode = LevelRotateMode::Fast;
    LevelLoopType loopType = LevelLoopType::Restart;
    bool operator==(const RotateTuning&) const = default;
};

struct SawBladeTuning {
    float rangeValue = 0.0f;
    float rangeFactor = 0.0f;
    glm::vec3 rotateValue{0.0f};
    float rotateTimes = 0.0f;
    float delay = 0.0f;
    float moveSpeed = 0.0f;
    bool operator==(const SawBladeTuning&) const = default;
};

// BoxingObstacle and ThornObstacle.
struct BoxingTuning {
    glm::vec3 targetStartPos{0.0f};
    glm::vec3 targetEndPos{0.0f};
    float punchDuration = 0.5f;
    bool operator==(const BoxingTuning&) const = default;
};

using ObstacleTuning = std::variant<std::monostate, BounceTuning, RotateTuning, SawBladeTuning, BoxingTuning>;

struct LevelObstacle {
    // Same values as the runtime's ObstacleLocation, so a static_cast carries it over.
    enum class Location { None = 0, Left = 1, Mid = 2, Right = 3 };

    std::string kind;  // "O1".."O24"
    LevelTransform transform;
    Location location = Location::None;
    ObstacleTuning tuning;
    bool operator==(const LevelObstacle&) const = default;
};

struct LevelItem {
    enum class Kind { ItemCoin, ItemJump, ItemSpeedUp };
    Kind kind = Kind::ItemCoin;
    glm::vec3 position{0.0f};
    bool operator==(const LevelItem&) const = default;
};

struct LevelMapEntity {
    std::vector<glm::vec3> entityTempTFList;
    bool operator==(const LevelMapEntity&) const = default;
};

struct LevelMapObstacle {
    std::vector<LevelObstacle> cachedObstacleList;
    bool operator==(const LevelMapObstacle&) const = default;
};

struct LevelCastle {
    std::string key;  // row of the castle enemy table
    bool operator==(const LevelCastle&) const = default;
};

struct LevelDocument {
    std::string levelName;
    bool isBonusLevel = false;
    LevelRoad road;
    LevelMapEntity mapEntity;
    LevelMapObstacle mapObstacle;
    std::vector<LevelItem> items;
    std::optional<glm::vec3> key;
    std::optional<LevelCastle> castle;

    // Reads a level file. Every field that is missing, of the wrong type, or
    // not part of the format adds a fault "<fileName>: <field path>: <what>";
    // the document holds what could be read.
    static LevelDocument Parse(const nlohmann::json& json, std::string_view fileName, std::vector<std::string>& faults);
    // Reads and parses a level file; nothing when it cannot be read or is not
    // JSON. Faults as for Parse, with the file's name.
    static std::optional<LevelDocument> Load(const std::filesystem::path& path, std::vector<std::string>& faults);
    // The file text's tree, keys in the order above; Parse(ToJson()) gives the document back.
    nlohmann::ordered_json ToJson() const;

    static std::span<const LevelObstacleKind> ObstacleKinds();
    static const LevelObstacleKind* FindObstacleKind(std::string_view kind);
    static std::string_view ClassName(ObstacleClass obstacleClass);
    // The ground an obstacle can hurt (its kind's footprint with the moving part's
    // reach from the tuning, mirrored for a left placement, turned by the yaw and
    // moved to its position); empty for an unknown kind.
    static std::optional<LevelArea> FootprintOf(const LevelObstacle& obstacle);
    static std::string_view ItemKindName(LevelItem::Kind kind);

    bool operator==(const LevelDocument&) const = default;
};
