#pragma once

#include "game/levels/LevelDocument.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Checks level files before they ship. Each fault names the file and the
// field, e.g. "NORMAL_07.json: mapObstacle.cachedObstacleList[3].kind: unknown
// kind 'O99'". Beyond the format it holds the rules that keep a level
// playable: the boss area in order behind the merge line, everything on the
// road and before the finish, a free start, a gap through every row of
// blocking obstacles within steering reach of the way through the wall
// before, no wall that takes more than a share of the largest crowd the level
// can have gathered before it, no row of movers sweeping the road from fence
// to fence, moving obstacles standing clear of the others, runners and
// pickups out of harm's way, jump pads that land on free road, no killing
// obstacle on a bonus level, and on a castle level a battlefield in order
// (the crowd's line, the garrison's line, the castle) on the road and a
// garrison the crowd a player brings can beat.
class LevelValidator {
public:
    static constexpr float kNarrowestRoad = 6.0f;  // metres; narrower leaves no room to steer
    static constexpr float kMinGap = 2.5f;         // narrowest way through a row, metres
    static constexpr float kCrowdStartZ = 15.0f;   // where the first member stands when the run begins
    static constexpr float kClearStartZ = 30.0f;   // no obstacle reaches nearer the start
    static constexpr float kJumpDistance = 60.0f;  // a jump pad throws a member this far forward
    static constexpr float kEdgeMargin = 0.5f;     // runners and pickups keep this far from the road's edge
    static constexpr float kReachMargin = 0.4f;    // ... and this far from an obstacle's reach
    // How far aside the next way through a wall may lie per metre of road
    // between the walls: at the crowd's 5 m/s, 3 m/s of steering.
    static constexpr float kSteerPerMetre = 0.6f;
    // A crowd packs about this far apart each way, so n members run about
    // kMemberPitch * sqrt(n) wide.
    static constexpr float kMemberPitch = 0.6f;
    // The most of a crowd a single wall may take: the members outside its
    // widest way when the largest crowd the level can gather meets it.
    static constexpr float kMaxCrowdLoss = 0.35f;
    // A row of movers leaves at least this much road that none of them sweeps.
    static constexpr float kRunnerWay = 1.0f;

    // A row of movers is passed by timing; a player is caught out of time at
    // this share of them, where only the strip no mover sweeps lets a crowd through.
    static constexpr float kMoverShare = 0.5f;

    // The crowd a player brings to the merge line: the first member and the
    // grey runners, less what each row on the way takes of it: the members
    // outside its widest way (by CrowdWidth), for a row of movers kMoverShare of them.
    static int CrowdAtTheLine(const LevelDocument& level);
    // How wide a crowd of `members` runs on a road of `roadWidth`.
    static float CrowdWidth(int members, float roadWidth);
    // The widest stretch across a road of `roadWidth` that the spans (from x,
    // to x) leave free.
    static float WidestWay(std::vector<std::pair<float, float>> spans, float roadWidth);

    // The largest level the game takes, far beyond the authored ones.
    struct Limits {
        static constexpr std::size_t kLaneLines = 32;
        static constexpr std::size_t kFences = 400;
        static constexpr std::size_t kMarkers = 2000;
        static constexpr std::size_t kObstacles = 1000;
        static constexpr std::size_t kItems = 2000;
        static constexpr float kRoadLength = 5000.0f;  // metres
        static constexpr float kRoadWidth = 100.0f;
    };

    // The castle enemy table (a file like content/config/LevelAsset.json): the
    // garrison of each castle, by key.
    using CastleTable = std::map<std::string, int, std::less<>>;
    static std::optional<CastleTable> ReadCastleTable(const std::filesystem::path& path,
                                                      std::vector<std::string>& faults);

    // With a castle table, a castle level's key must be a row of it, with a
    // garrison smaller than the crowd a player brings (CrowdAtTheLine).
    static std::vector<std::string> Validate(const LevelDocument& level, std::string_view fileName,
                                             const CastleTable* castles = nullptr);
    // Parse faults first, then the rules of Validate.
    static std::vector<std::string> ValidateJson(const nlohmann::json& json, std::string_view fileName,
                                                 const CastleTable* castles = nullptr);
    static std::vector<std::string> ValidateFile(const std::filesystem::path& path);
    // Every level file of the folder, and the two map assets: each lists
    // existing level files, no file twice, and every level file is listed.
    static std::vector<std::string> ValidateFolder(const std::filesystem::path& folder);
    // Every castle level of the folder against the castle enemy table: its key
    // is a row of the table, and its garrison is smaller than the crowd a
    // player brings to the castle, so each castle can be won.
    static std::vector<std::string> ValidateCastles(const std::filesystem::path& folder,
                                                    const std::filesystem::path& castleTable);
};
