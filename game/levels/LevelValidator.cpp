#include "game/levels/LevelValidator.h"

#include "game/levels/JsonFile.h"
#include "game/levels/MapAssetDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace {

// Short names for the public limits, so the rules below and callers of LevelValidator work from
// the same values.
constexpr float kMinGap = LevelValidator::kMinGap;
constexpr float kCrowdStartZ = LevelValidator::kCrowdStartZ;
constexpr float kClearStartZ = LevelValidator::kClearStartZ;
constexpr float kJumpDistance = LevelValidator::kJumpDistance;
constexpr float kEdgeMargin = LevelValidator::kEdgeMargin;
constexpr float kReachMargin = LevelValidator::kReachMargin;
constexpr float kSteerPerMetre = LevelValidator::kSteerPerMetre;
constexpr float kMaxCrowdLoss = LevelValidator::kMaxCrowdLoss;
constexpr float kRunnerWay = LevelValidator::kRunnerWay;
constexpr float kMoverShare = LevelValidator::kMoverShare;

// Two decimals for the fault texts. A value too long for the buffer is cut off by snprintf, not
// written past its end.
std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Rounds to a whole percent, so 0.256 reads "26 %". A loss just above a limit can therefore print
// the same number as the limit itself.
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + " %"; }

// The index is the obstacle's zero-based place in the document's own list, so a fault leads
// straight to the JSON entry.
std::string ObstaclePath(std::size_t index) { return "mapObstacle.cachedObstacleList[" + std::to_string(index) + "]"; }

class LevelRules {
public:
    LevelRules(const LevelDocument& level, std::string_view fileName, std::vector<std::string>& faults,
               const LevelValidator::CastleTable* castles = nullptr)
        : level_(level), road_(level.road), file_(fileName), faults_(faults), castles_(castles) {
        // Footprints are worked out once here and reused by the spatial rules. An obstacle of
        // unknown kind or without a footprint gets no reach, so those rules pass over it; the
        // stored index still counts it, which keeps the fault paths right.
        const auto& obstacles = level.mapObstacle.cachedObstacleList;
        for (std::size_t i = 0; i < obstacles.size(); ++i) {
            const LevelObstacleKind* kind = LevelDocument::FindObstacleKind(obstacles[i].kind);
            std::optional<LevelArea> area = LevelDocument::FootprintOf(obstacles[i]);
            if (kind && area) reaches_.push_back({i, kind, *area});
        }
    }

    void Check() {
        // The rules below compare things pairwise: a level far beyond any
        // authored size is refused before they run.
        if (!CheckSizes()) return;
        CheckName();
        // Everything on the road is placed against its width: on a road too
        // narrow to steer each placement would be named off the road, a line
        // apiece for one fault.
        if (road_.width < LevelValidator::kNarrowestRoad) {
            Fault("road.width", "narrower than 6 m leaves no room to steer");
            return;
        }
        CheckRoad();
        CheckBossArea();
        CheckContents();
        CheckObstacles();
        CheckGaps();
        CheckSteering();
        CheckCrowdThroughWalls();
        CheckMoversLeaveAWay();
        CheckTimedObstaclesStandClear();
        CheckThingsOutOfReach();
        CheckJumpLandings();
        CheckCastle();
        CheckGarrison();
    }

    // With a castle enemy table: the castle's key is a row of it, and its
    // garrison is smaller than the crowd a player brings to the castle (the
    // battle pairs the two crowds off one to one, and a draw is lost).
    void CheckGarrison() {
        // An empty key is left to CheckCastle, which reports it, so it does not also show up as a
        // missing row.
        if (!level_.castle || !castles_ || level_.castle->key.empty()) return;
        const auto garrison = castles_->find(level_.castle->key);
        if (garrison == castles_->end()) {
            Fault("castle.key", "'" + level_.castle->key + "' is not a row of the castle enemy table");
            return;
        }
        // The crowd after its losses on the way, not the count of runners placed in the level.
        const int crowd = CrowdAtTheLine();
        // Equality is a fault too, since a draw is lost: a garrison of 40 needs a crowd of at
        // least 41.
        if (garrison->second >= crowd)
            Fault("castle.key", "a garrison of " + std::to_string(garrison->second) + " beats the " +
                                    std::to_string(crowd) + " members a player brings to the castle");
    }

    // Walks the road from the start with the crowd a player keeps: every grey
    // runner before the line joins it, and every row on the way lets through
    // the share of it that the row's widest way holds (CrowdWidth), the rest
    // running into the row. A row of movers is passed by timing: a player
    // meets kMoverShare of them out of time, where only the strip that no
    // mover sweeps lets the crowd through.
    int CrowdAtTheLine() const {
        // Only what lies before the merge line counts; runners placed on it or beyond it do not
        // join this crowd.
        const float lineZ = road_.cachedMergeLineTransform.position.z;
        std::vector<float> runners;
        for (const glm::vec3& marker : level_.mapEntity.entityTempTFList)
            if (marker.z < lineZ) runners.push_back(marker.z);
        // The walk below passes over the runners once with a single iterator, which needs them in
        // road order.
        std::sort(runners.begin(), runners.end());
        // What one row does to the crowd, in the same form for walls and movers so that both can
        // be walked in one sorted list.
        struct Cost {
            float z;
            float widest;
            float share;  // of the members outside the widest way, how many it takes
        };
        // A wall takes every member outside its widest way (share 1), a row of movers only
        // kMoverShare of them. The two kinds come from separate lists and may alternate along the
        // road, hence the sort by near edge.
        std::vector<Cost> costs;
        for (const Row& wall : Walls()) costs.push_back({wall.minZ, WidestWay(wall.spans), 1.0f});
        for (const Row& movers : MoverRows()) costs.push_back({movers.minZ, WidestWay(movers.spans), kMoverShare});
        std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.z < b.z; });
        auto next = runners.begin();
        // The first member is there from the start, before any runner joins.
        int crowd = 1;
        for (const Cost& cost : costs) {
            // The costs are sorted, so the first row at or past the line ends the walk.
            if (cost.z >= lineZ) break;
            // Runners before the row join before it takes its share, so they are exposed to it as
            // well. One standing exactly at the row's near edge joins only after it.
            for (; next != runners.end() && *next < cost.z; ++next) ++crowd;
            const float width = LevelValidator::CrowdWidth(crowd, road_.width);
            // With a crowd 8 m wide and a widest way of 6 m, a wall loses 1 - 6/8 = 0.25 of it; a
            // mover share of 0.5 would halve that to 0.125. The clamp makes a way wider than the
            // crowd cost nothing.
            const float lost = cost.share * (1.0f - std::clamp(cost.widest / width, 0.0f, 1.0f));
            // Rounded up in the crowd's favour and kept at one or more: 20 members losing 0.25
            // leave 15, losing 0.125 leave 18 (17.5 rounded up).
            crowd = std::max(1, static_cast<int>(std::ceil(static_cast<float>(crowd) * (1.0f - lost))));
        }
        // Runners between the last row and the line join without any further loss.
        return crowd + static_cast<int>(runners.end() - next);
    }

private:
    // An obstacle with its kind and the area it covers on the road. The kind is only pointed to,
    // not owned.
    struct Reach {
        std::size_t index;
        const LevelObstacleKind* kind;
        LevelArea area;
    };

    // Records the fault and returns, so the calling check goes on unless it returns or skips ahead
    // itself.
    void Fault(const std::string& path, const std::string& what) {
        faults_.push_back(std::string(file_) + ": " + path + ": " + what);
    }

    // The road is centred on x 0, so its edges lie at minus and plus this value.
    float HalfWidth() const { return road_.width * 0.5f; }

    // Reports every excess and not just the first, then returns false if it added any. Sizes equal
    // to a limit still pass.
    bool CheckSizes() {
        using Limits = LevelValidator::Limits;
        // The list may already hold faults from parsing, so success is judged by growth and not by
        // the list being empty.
        const std::size_t before = faults_.size();
        auto count = [&](const char* path, std::size_t size, std::size_t bound) {
            if (size > bound) Fault(path, std::to_string(size) + " entries, more than " + std::to_string(bound));
        };
        count("road.lane.lines", road_.lane.lines.size(), Limits::kLaneLines);
        count("road.cachedFencesTransform", road_.cachedFencesTransform.size(), Limits::kFences);
        count("mapEntity.entityTempTFList", level_.mapEntity.entityTempTFList.size(), Limits::kMarkers);
        count("mapObstacle.cachedObstacleList", level_.mapObstacle.cachedObstacleList.size(), Limits::kObstacles);
        count("items", level_.items.size(), Limits::kItems);
        if (road_.length > Limits::kRoadLength)
            Fault("road.length", "longer than " + Metres(Limits::kRoadLength) + " m");
        if (road_.width > Limits::kRoadWidth) Fault("road.width", "wider than " + Metres(Limits::kRoadWidth) + " m");
        // The absolute value bounds the start in both directions; CheckRoad later rules out a
        // start ahead of z 0.
        if (std::abs(road_.startZ) > Limits::kRoadLength)
            Fault("road.startZ", "farther than " + Metres(Limits::kRoadLength) + " m from the origin");
        return faults_.size() == before;
    }

    void CheckName() {
        // Without a file name there is nothing to compare with.
        if (file_.empty()) return;
        // Folder and extension are dropped: "NORMAL_07.json" must hold the levelName "NORMAL_07".
        std::string stem = std::filesystem::path(file_).stem().string();
        if (level_.levelName != stem) Fault("levelName", "'" + level_.levelName + "' differs from the file name");
    }

    void CheckRoad() {
        if (road_.length <= 0.0f) Fault("road.length", "must be positive");
        if (road_.startZ > 0.0f) Fault("road.startZ", "the crowd lands at z 0, so the road must start there or behind");
        const LevelLane& lane = road_.lane;
        if (lane.startZ >= lane.endZ) Fault("road.lane", "endZ must lie beyond startZ");
        if (lane.startZ < road_.startZ || lane.endZ > road_.EndZ()) Fault("road.lane", "runs off the road");
        if (lane.lines.empty()) Fault("road.lane.lines", "no lane marking");
        for (std::size_t i = 0; i < lane.lines.size(); ++i) {
            if (std::abs(lane.lines[i]) >= HalfWidth())
                Fault("road.lane.lines[" + std::to_string(i) + "]", "lies off the road");
        }
        bool left = false, right = false;
        for (std::size_t i = 0; i < road_.cachedFencesTransform.size(); ++i) {
            const LevelFence& fence = road_.cachedFencesTransform[i];
            std::string path = "road.cachedFencesTransform[" + std::to_string(i) + "]";
            if (fence.length <= 0.0f) Fault(path + ".length", "must be positive");
            float x = fence.transform.position.x;
            if (std::abs(x) < HalfWidth()) Fault(path + ".position", "stands on the road");
            left |= x < 0.0f;
            right |= x > 0.0f;
        }
        if (!left || !right) Fault("road.cachedFencesTransform", "needs fences on both sides of the road");
    }

    // The run ends at the merge line; behind it the leader walks to the stage,
    // leaps to the fighter's point, faces the boss, and the beaten boss flies
    // through the gate onto the bonus cubes. Each point must lie beyond the last.
    void CheckBossArea() {
        struct Point {
            const char* name;
            const LevelTransform& transform;
        };
        // Listed in the order the finale passes through them. Each entry is compared with the one
        // before it, so two points at the same z are a fault as well.
        const Point chain[] = {
            {"cachedMergeLineTransform", road_.cachedMergeLineTransform},
            {"cachedBossStageTransform", road_.cachedBossStageTransform},
            {"cachedPlayerFightTransform", road_.cachedPlayerFightTransform},
            {"cachedBossFightTransform", road_.cachedBossFightTransform},
            {"gateContainer", road_.gateContainer},
            {"cachedBonusAreaTransform", road_.cachedBonusAreaTransform},
        };
        float mergeZ = road_.cachedMergeLineTransform.position.z;
        if (mergeZ <= kClearStartZ) Fault("road.cachedMergeLineTransform.position", "leaves no run before the fight");
        for (std::size_t i = 1; i < std::size(chain); ++i) {
            if (chain[i].transform.position.z <= chain[i - 1].transform.position.z)
                Fault(std::string("road.") + chain[i].name + ".position",
                      std::string("must lie beyond ") + chain[i - 1].name);
        }
        // The bonus area closes the chain above, so once the chain is in order this test also
        // bounds the other points at the road's far end. The remaining three are not part of the
        // chain and need their own test.
        const Point onRoad[] = {
            {"cachedBonusAreaTransform", road_.cachedBonusAreaTransform},
            {"cachedGateTransform", road_.cachedGateTransform},
            {"cachedCameraFightTransform", road_.cachedCameraFightTransform},
            {"cachedCastleFightTransform", road_.cachedCastleFightTransform},
        };
        for (const Point& point : onRoad) {
            float z = point.transform.position.z;
            if (z < road_.startZ || z > road_.EndZ())
                Fault(std::string("road.") + point.name + ".position", "lies off the end of the road");
        }
        // cachedGateTransform is a separate point from gateContainer, so the chain does not place
        // it.
        if (road_.cachedGateTransform.position.z <= road_.cachedBossFightTransform.position.z)
            Fault("road.cachedGateTransform.position", "must lie beyond cachedBossFightTransform");
        // The end line and the bonus flag must come together; either without the other is a fault.
        if (level_.isBonusLevel && !road_.endLine) Fault("road.endLine", "a bonus level ends at an end line");
        if (!level_.isBonusLevel && road_.endLine) Fault("road.endLine", "only bonus levels end at an end line");
        // The end line may coincide with the merge line but not lie behind it, and it needs the
        // same clear start as the merge line.
        if (road_.endLine && (road_.endLine->position.z <= kClearStartZ || road_.endLine->position.z > mergeZ))
            Fault("road.endLine.position", "must lie between the start and the merge line");
    }

    // The spot must be on the road, away from its edge, between the start and the finish.
    void CheckOnRunway(const glm::vec3& position, const std::string& path, float fromZ) {
        // Exactly kEdgeMargin from the edge still passes. Along the road the start counts as
        // inside the run and the finish does not.
        if (std::abs(position.x) > HalfWidth() - kEdgeMargin)
            Fault(path, "x " + Metres(position.x) + " is off the road");
        if (position.z < fromZ || position.z >= road_.FinishZ())
            Fault(path, "z " + Metres(position.z) + " is outside the run (" + Metres(fromZ) + " to " +
                            Metres(road_.FinishZ()) + ")");
    }

    void CheckContents() {
        const auto& markers = level_.mapEntity.entityTempTFList;
        if (markers.empty()) Fault("mapEntity.entityTempTFList", "no neutral runners");
        // Runners, items and the key may stand from kCrowdStartZ on, while obstacles must keep
        // clear up to kClearStartZ.
        for (std::size_t i = 0; i < markers.size(); ++i)
            CheckOnRunway(markers[i], "mapEntity.entityTempTFList[" + std::to_string(i) + "]", kCrowdStartZ);
        bool coin = false, pickup = false;
        for (std::size_t i = 0; i < level_.items.size(); ++i) {
            const LevelItem& item = level_.items[i];
            coin |= item.kind == LevelItem::Kind::ItemCoin;
            // Any item that is not a coin counts as a pickup, so a new item kind would satisfy
            // this rule without a change here.
            pickup |= item.kind != LevelItem::Kind::ItemCoin;
            CheckOnRunway(item.position, "items[" + std::to_string(i) + "].position", kCrowdStartZ);
        }
        if (!coin) Fault("items", "no coins");
        if (!pickup) Fault("items", "no jump pad or speed item");
        // The key is optional, so its absence is no fault.
        if (level_.key) CheckOnRunway(*level_.key, "key.position", kCrowdStartZ);
    }

    void CheckObstacles() {
        const auto& obstacles = level_.mapObstacle.cachedObstacleList;
        if (obstacles.empty()) Fault("mapObstacle.cachedObstacleList", "no obstacles");
        // Goes through the reaches and not the raw list, so an obstacle without a footprint has
        // its tuning skipped here too.
        for (const Reach& reach : reaches_) {
            std::string path = ObstaclePath(reach.index);
            const LevelObstacle& obstacle = obstacles[reach.index];
            // Only the obstacle's centre must be on the road; its footprint may hang over the
            // edge.
            if (std::abs(obstacle.transform.position.x) > HalfWidth())
                Fault(path + ".position", "x " + Metres(obstacle.transform.position.x) + " is off the road");
            // Here the whole footprint counts, so a deep obstacle has to be placed farther along
            // than a shallow one.
            if (reach.area.minZ < kClearStartZ)
                Fault(path + ".position", "reaches nearer the start than z " + Metres(kClearStartZ));
            if (reach.area.maxZ > road_.FinishZ()) Fault(path + ".position", "reaches past the finish");
            if (level_.isBonusLevel && reach.kind->Lethal())
                Fault(path + ".kind",
                      std::string(reach.kind->kind) + " kills, and a bonus level has no killing obstacles");
            CheckTuning(obstacle.tuning, path);
        }
    }

    void Positive(float value, const std::string& path) {
        // Written as a negated comparison so that NaN fails as well; "value <= 0" would let it
        // pass.
        if (!(value > 0.0f)) Fault(path, "must be positive");
    }
    // For values where zero has a use, such as no delay or no movement range.
    void NotNegative(float value, const std::string& path) {
        if (value < 0.0f) Fault(path, "must not be negative");
    }

    void CheckTuning(const ObstacleTuning& tuning, const std::string& path) {
        // The variant holds one tuning at a time and get_if gives null for the others, so at most
        // one branch runs. A tuning type not named here passes unchecked.
        if (const auto* bounce = std::get_if<BounceTuning>(&tuning)) {
            NotNegative(bounce->bounceHeight, path + ".bounceHeight");
            Positive(bounce->bounceTimes, path + ".bounceTimes");
            Positive(bounce->bounceScale, path + ".bounceScale");
            Positive(bounce->bounceScaleTimes, path + ".bounceScaleTimes");
        } else if (const auto* rotate = std::get_if<RotateTuning>(&tuning)) {
            Positive(rotate->rotateTimes, path + ".rotateTimes");
            NotNegative(rotate->delay, path + ".delay");
        } else if (const auto* saw = std::get_if<SawBladeTuning>(&tuning)) {
            NotNegative(saw->rangeValue, path + ".rangeValue");
            Positive(saw->rangeFactor, path + ".rangeFactor");
            Positive(saw->rotateTimes, path + ".rotateTimes");
            NotNegative(saw->delay, path + ".delay");
            Positive(saw->moveSpeed, path + ".moveSpeed");
        } else if (const auto* boxing = std::get_if<BoxingTuning>(&tuning)) {
            Positive(boxing->punchDuration, path + ".punchDuration");
        }
    }

    // Blocking obstacles must leave a way through: at every z, the road between
    // the fences keeps a free stretch of at least kMinGap. The widest free
    // stretch only changes where a footprint begins or ends, so one look
    // between each pair of neighbouring edges covers the road.
    void CheckGaps() {
        // Blocks at z 10 to 12 and 11 to 14 give the edges 10, 11, 12 and 14, so the road is
        // looked at in the middle of each piece: 10.5, 11.5 and 13. Only at 11.5 do both blocks
        // narrow it.
        std::vector<const Reach*> blocking;
        std::vector<float> edges;
        for (const Reach& reach : reaches_) {
            if (reach.kind->danger != LevelObstacleKind::Danger::Blocking) continue;
            blocking.push_back(&reach);
            edges.push_back(reach.area.minZ);
            edges.push_back(reach.area.maxZ);
        }
        std::sort(edges.begin(), edges.end());
        // A row can be too narrow in several pieces. Remembering the first obstacle of each
        // reported piece keeps those with the same first obstacle down to one fault.
        std::set<std::size_t> reported;
        for (std::size_t e = 1; e < edges.size(); ++e) {
            // Equal or nearly equal edges enclose no real stretch of road, only a sliver under a
            // millimetre.
            if (edges[e] - edges[e - 1] < 1e-3f) continue;
            float z = (edges[e] + edges[e - 1]) * 0.5f;
            std::vector<std::pair<float, float>> spans;
            std::size_t first = 0;
            for (const Reach* reach : blocking) {
                // Only footprints that truly span this z count; one that merely touches it does
                // not.
                if (z <= reach->area.minZ || z >= reach->area.maxZ) continue;
                // The fault names the first obstacle in list order that covers this z.
                if (spans.empty()) first = reach->index;
                spans.push_back({reach->area.minX, reach->area.maxX});
            }
            if (spans.empty()) continue;
            float widest = WidestWay(spans);
            // The insert runs only for a gap that is too narrow, so a wide enough piece does not
            // use up the obstacle's one report.
            if (widest < kMinGap && reported.insert(first).second)
                Fault(ObstaclePath(first), "its row leaves no way through at z " + Metres(z) + " (widest gap " +
                                               Metres(std::max(widest, 0.0f)) + " m)");
        }
    }

    // Supplies this level's road width to the public function, so the rules and outside callers
    // measure a way in the same manner.
    float WidestWay(std::vector<std::pair<float, float>> spans) const {
        return LevelValidator::WidestWay(std::move(spans), road_.width);
    }

    // Free stretches of at least kMinGap left across the road by `spans`.
    std::vector<std::pair<float, float>> Ways(std::vector<std::pair<float, float>> spans) const {
        // Sweeps from the left edge with x as the farthest point covered so far. On a 10 m road
        // with spans -5 to -2 and 1 to 3, and a least gap of 2.5 m, the way -2 to 1 is kept and
        // the 2 m from 3 to 5 are dropped.
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<float, float>> ways;
        float x = -HalfWidth();
        for (const auto& [from, to] : spans) {
            if (from - x >= kMinGap) ways.push_back({x, from});
            // The maximum matters when one span lies inside another: the inner one must not pull x
            // back to the left.
            x = std::max(x, to);
        }
        if (HalfWidth() - x >= kMinGap) ways.push_back({x, HalfWidth()});
        return ways;
    }

    // A row is a run of obstacles of one danger whose reaches overlap along
    // the road; its ways are what stays free across its whole depth. A row of
    // blocking obstacles is a wall.
    struct Row {
        // minZ and maxZ bound the whole row, and first is the lowest list index in it, used to
        // name the row in faults. The spans are unsorted and may overlap.
        float minZ, maxZ;
        std::size_t first;
        std::vector<std::pair<float, float>> spans;
    };

    // Sorted by near edge, reaches that overlap chain into one row: 10 to 12, 11 to 14 and 13 to
    // 15 form a single row although the first and last do not meet. All spans of a row count
    // together, which is stricter than CheckGaps with its look at one z at a time.
    std::vector<Row> RowsOf(LevelObstacleKind::Danger danger) const {
        std::vector<const Reach*> members;
        for (const Reach& reach : reaches_)
            if (reach.kind->danger == danger) members.push_back(&reach);
        std::sort(members.begin(), members.end(),
                  [](const Reach* a, const Reach* b) { return a->area.minZ < b->area.minZ; });
        std::vector<Row> rows;
        for (const Reach* reach : members) {
            // A reach that begins exactly where the row ends starts a new row. Rows therefore come
            // out in road order and do not overlap, which CheckSteering relies on.
            if (rows.empty() || reach->area.minZ >= rows.back().maxZ)
                rows.push_back({reach->area.minZ, reach->area.maxZ, reach->index, {}});
            Row& row = rows.back();
            row.maxZ = std::max(row.maxZ, reach->area.maxZ);
            row.first = std::min(row.first, reach->index);
            row.spans.push_back({reach->area.minX, reach->area.maxX});
        }
        return rows;
    }
    std::vector<Row> Walls() const { return RowsOf(LevelObstacleKind::Danger::Blocking); }
    std::vector<Row> MoverRows() const { return RowsOf(LevelObstacleKind::Danger::Timed); }

    // Between two walls the crowd must be able to steer from a way of the
    // first to a way of the next.
    void CheckSteering() {
        // Walls come in road order, so neighbours in the list are neighbours on the road.
        std::vector<Row> walls = Walls();
        for (std::size_t w = 1; w < walls.size(); ++w) {
            auto before = Ways(walls[w - 1].spans), after = Ways(walls[w].spans);
            if (before.empty() || after.empty()) continue;  // CheckGaps reports a wall without a way
            float nearest = 1e9f;
            // The sideways distance between two ways, or 0 if they overlap. From a way of -5 to -2
            // to one of 1 to 5 it is 1 - (-2) = 3 m; the smallest over all pairs decides.
            for (const auto& a : before)
                for (const auto& b : after)
                    nearest = std::min(nearest, std::max({0.0f, b.first - a.second, a.first - b.second}));
            // Measured from the far edge of one wall to the near edge of the next, the stretch in
            // which the crowd can move aside. Over 10 m, a 3 m shift needs kSteerPerMetre to be at
            // least 0.3.
            float road = walls[w].minZ - walls[w - 1].maxZ;
            if (nearest > kSteerPerMetre * road)
                Fault(ObstaclePath(walls[w].first), "its way through lies " + Metres(nearest) +
                                                        " m aside of the last wall's, too far to steer in " +
                                                        Metres(road) + " m");
        }
    }

    // The largest crowd the level can have gathered before a wall is the first
    // member and every grey runner before it, all alive. Spread as wide as it
    // packs, the members outside the wall's widest way run into it; that share
    // must stay within kMaxCrowdLoss, or the level is lost by the crowd it hands out.
    void CheckCrowdThroughWalls() {
        const auto& markers = level_.mapEntity.entityTempTFList;
        for (const Row& wall : Walls()) {
            float widest = WidestWay(wall.spans);
            if (widest < kMinGap) continue;  // CheckGaps reports a wall without a way for one runner
            // Unlike CrowdAtTheLine, this does not take off losses from earlier rows, so each wall
            // is judged against the widest crowd it could meet.
            int crowd = 1 + static_cast<int>(std::count_if(markers.begin(), markers.end(),
                                                           [&](const glm::vec3& m) { return m.z < wall.minZ; }));
            float width = LevelValidator::CrowdWidth(crowd, road_.width);
            // A way of 3 m for a crowd 4 m wide loses 0.25. A way wider than the crowd would give
            // a negative share, which is raised to 0.
            float lost = std::max(0.0f, 1.0f - widest / width);
            if (lost > kMaxCrowdLoss)
                Fault(ObstaclePath(wall.first),
                      "its row at z " + Metres(wall.minZ) + " lets " + Metres(widest) + " m of a crowd of " +
                          std::to_string(crowd) + " (" + Metres(width) + " m wide) through: " + Percent(lost) +
                          " lost, more than the " + Percent(kMaxCrowdLoss) + " a row may take");
        }
    }

    // Movers are passed by timing, but a runner caught out of time must still
    // find a strip of road that no part of the row ever sweeps: a row of movers
    // whose reaches close the road from fence to fence is a wall.
    void CheckMoversLeaveAWay() {
        for (const Row& movers : MoverRows()) {
            // The limit is kRunnerWay and not kMinGap, because this strip is a refuge for a runner
            // while the crowd passes by timing.
            if (float widest = WidestWay(movers.spans); widest < kRunnerWay)
                Fault(ObstaclePath(movers.first), "its row of movers at z " + Metres(movers.minZ) +
                                                      " sweeps the road from fence to fence (widest way " +
                                                      Metres(std::max(widest, 0.0f)) + " m)");
        }
    }

    // A sweep, swing or punch is passed by timing; stacked on another obstacle
    // there would be no safe moment.
    void CheckTimedObstaclesStandClear() {
        for (const Reach& timed : reaches_) {
            if (timed.kind->danger != LevelObstacleKind::Danger::Timed) continue;
            for (const Reach& other : reaches_) {
                // Comparing addresses skips only the obstacle itself; two entries with equal data
                // are still compared. The other obstacle may be of any danger, not just a timed
                // one.
                if (&other == &timed || !timed.area.Overlaps(other.area)) continue;
                bool bothTimed = other.kind->danger == LevelObstacleKind::Danger::Timed;
                // Both movers of a pair reach this point, once from each side. The pair is
                // reported under the one with the lower index.
                if (bothTimed && other.index < timed.index) continue;  // reported once per pair
                Fault(ObstaclePath(timed.index), "moves into the reach of " + ObstaclePath(other.index));
            }
        }
    }

    // Gives the first lethal reach in list order, or null if there is none. The pointer goes into
    // reaches_, which does not change after construction.
    const Reach* LethalReachAt(float x, float z, float margin) const {
        for (const Reach& reach : reaches_) {
            if (reach.kind->Lethal() && reach.area.Contains(x, z, margin)) return &reach;
        }
        return nullptr;
    }

    void CheckOutOfReach(const glm::vec3& position, const std::string& path) {
        // Only lethal kinds count; a runner or item within the reach of a harmless obstacle is no
        // fault.
        if (const Reach* reach = LethalReachAt(position.x, position.z, kReachMargin))
            Fault(path, "stands in the reach of " + ObstaclePath(reach->index));
    }

    void CheckThingsOutOfReach() {
        const auto& markers = level_.mapEntity.entityTempTFList;
        for (std::size_t i = 0; i < markers.size(); ++i)
            CheckOutOfReach(markers[i], "mapEntity.entityTempTFList[" + std::to_string(i) + "]");
        for (std::size_t i = 0; i < level_.items.size(); ++i)
            CheckOutOfReach(level_.items[i].position, "items[" + std::to_string(i) + "].position");
        if (level_.key) CheckOutOfReach(*level_.key, "key.position");
    }

    // A member thrown by a pad lands kJumpDistance ahead; the crowd lands
    // spread out, so the whole patch around that point must be free.
    void CheckJumpLandings() {
        for (std::size_t i = 0; i < level_.items.size(); ++i) {
            const LevelItem& item = level_.items[i];
            if (item.kind != LevelItem::Kind::ItemJump) continue;
            std::string path = "items[" + std::to_string(i) + "].position";
            float landingZ = item.position.z + kJumpDistance;
            // The landing point must keep at least 5 m before the finish. Past that there is no
            // use looking for obstacles, so the pad gets this one fault only.
            if (landingZ > road_.FinishZ() - 5.0f) {
                Fault(path, "a jump from here lands past the finish");
                continue;
            }
            // The patch is 5 m wide and 10 m deep, longer ahead than behind: a landing at z 60
            // needs z 56 to 66 free of lethal reaches.
            LevelArea landing{item.position.x - 2.5f, item.position.x + 2.5f, landingZ - 4.0f, landingZ + 6.0f};
            for (const Reach& reach : reaches_) {
                if (reach.kind->Lethal() && reach.area.Overlaps(landing)) {
                    Fault(path, "a jump from here lands in the reach of " + ObstaclePath(reach.index));
                    // One obstacle is enough to condemn the pad, so further ones in the same patch
                    // are not listed.
                    break;
                }
            }
        }
    }

    // The crowd gathers at the stage point and leaps into its line 10 to 6 m
    // before the fight point; the garrison comes out of the gate, 8 m before
    // the castle's point, to its line at the boss point; the keep reaches 12 m
    // behind its point. (The boss area's chain already keeps the points in order.)
    void CheckCastle() {
        // With the fight point at z 200 the crowd's line runs from 190 to 194. The stage must then
        // lie before 190 and the boss point at 204 or later; with the boss point at 204 the castle
        // needs a z above 212, and the road must go on 12 m behind it.
        if (!level_.castle) return;
        if (level_.castle->key.empty()) Fault("castle.key", "names no row of the castle enemy table");
        if (level_.isBonusLevel) Fault("castle", "a bonus level has no castle");
        float stageZ = road_.cachedBossStageTransform.position.z;
        float lineFrom = road_.cachedPlayerFightTransform.position.z - 10.0f;
        float lineTo = lineFrom + 4.0f;
        float enemyZ = road_.cachedBossFightTransform.position.z;
        float castleZ = road_.cachedCastleFightTransform.position.z;
        if (lineFrom <= stageZ)
            Fault("road.cachedPlayerFightTransform.position", "the crowd's line must lie beyond cachedBossStageTransform");
        // The two lines stand apart, so the crowds meet in the open between them.
        if (enemyZ < lineTo + 10.0f)
            Fault("road.cachedBossFightTransform.position", "the garrison's line must lie 10 m beyond the crowd's");
        // The gate must lie strictly beyond the garrison's line; at the same z the garrison would
        // have no way to walk.
        if (castleZ - 8.0f <= enemyZ)
            Fault("road.cachedCastleFightTransform.position", "the gate must lie beyond cachedBossFightTransform");
        if (castleZ + 12.0f > road_.EndZ()) Fault("road.cachedCastleFightTransform.position", "the keep runs off the road");
    }

    const LevelDocument& level_;
    // The road of level_, kept under its own name because most rules read it.
    const LevelRoad& road_;
    std::string_view file_;
    std::vector<std::string>& faults_;
    // Null if no table was given, in which case CheckGarrison does nothing.
    const LevelValidator::CastleTable* castles_;
    std::vector<Reach> reaches_;
};

}  // namespace

// Runs none of the rules, so the figure is also available for a level that has faults. The list
// only satisfies the constructor; the walk does not write to it.
int LevelValidator::CrowdAtTheLine(const LevelDocument& level) {
    std::vector<std::string> unused;
    return LevelRules(level, level.levelName, unused).CrowdAtTheLine();
}

// A crowd packed as a square has the root of its count along one side: 25 members are 5 pitches
// wide, 100 are 10, up to the width of the road. A count below one is treated as one.
float LevelValidator::CrowdWidth(int members, float roadWidth) {
    return std::min(roadWidth, kMemberPitch * std::sqrt(static_cast<float>(std::max(members, 1))));
}

// The spans are taken by value because they are sorted in place. On a 10 m road with spans -5 to
// -2 and 1 to 3 the free stretches are 3 m and 2 m, so the result is 3. No spans give the full
// width, a closed road gives 0.
float LevelValidator::WidestWay(std::vector<std::pair<float, float>> spans, float roadWidth) {
    std::sort(spans.begin(), spans.end());
    const float half = roadWidth * 0.5f;
    float widest = 0.0f, x = -half;
    for (const auto& [from, to] : spans) {
        // Overlapping spans make this difference negative, and the maximum then ignores it.
        widest = std::max(widest, from - x);
        x = std::max(x, to);
    }
    return std::max(widest, half - x);
}

// For a document already in memory. The garrison is compared only if a castle table is passed.
std::vector<std::string> LevelValidator::Validate(const LevelDocument& level, std::string_view fileName,
                                                  const CastleTable* castles) {
    std::vector<std::string> faults;
    LevelRules(level, fileName, faults, castles).Check();
    return faults;
}

std::vector<std::string> LevelValidator::ValidateJson(const nlohmann::json& json, std::string_view fileName,
                                                      const CastleTable* castles) {
    std::vector<std::string> faults;
    LevelDocument level = LevelDocument::Parse(json, fileName, faults);
    // The rules run even after parse faults, so one call reports both kinds. If the root is not an
    // object there is no level to judge, and only the faults from Parse come back.
    if (json.is_object()) LevelRules(level, fileName, faults, castles).Check();
    return faults;
}

std::vector<std::string> LevelValidator::ValidateFile(const std::filesystem::path& path) {
    std::vector<std::string> faults;
    // An unreadable file yields just the read faults. Faults carry the file name without its
    // folder, and no castle table is passed here: ValidateCastles makes that comparison.
    if (std::optional<nlohmann::json> json = JsonFile::Read(path, faults))
        return ValidateJson(*json, path.filename().string());
    return faults;
}

std::vector<std::string> LevelValidator::ValidateFolder(const std::filesystem::path& folder) {
    std::vector<std::string> faults;
    // Sets keep the names sorted, so the report does not depend on the order in which the file
    // system lists the folder.
    std::set<std::string> levelFiles, listFiles;
    for (std::string_view mode : MapAssetDocument::kModes) listFiles.insert(MapAssetDocument::FileName(mode));
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception; the test after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // Every JSON file that is not one of the modes' lists is taken for a level, so any other
        // JSON file in the folder would be reported.
        if (entry.path().extension() == ".json" && !listFiles.count(name)) levelFiles.insert(name);
    }
    if (error) {
        faults.push_back(folder.string() + ": (folder): cannot be read");
        return faults;
    }
    for (const std::string& name : levelFiles) {
        std::vector<std::string> levelFaults = ValidateFile(folder / name);
        faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
    }

    // Maps each level to the list that named it first, shared across the modes so that a level in
    // two lists is noticed.
    std::map<std::string, std::string> listedIn;
    for (const std::string& listName : listFiles) {
        std::optional<MapAssetDocument> found = MapAssetDocument::Load(folder / listName, faults);
        // Levels named only by a list that fails to load end up reported below as not listed, next
        // to the load fault itself.
        if (!found) continue;
        const MapAssetDocument& list = *found;
        if (list.levelsList.size() < 2) faults.push_back(listName + ": levelsList: a list holds at least two levels");
        for (std::size_t i = 0; i < list.levelsList.size(); ++i) {
            const std::string& level = list.levelsList[i];
            std::string path = listName + ": levelsList[" + std::to_string(i) + "]: ";
            if (!levelFiles.count(level))
                faults.push_back(path + "no level file '" + level + "'");
            else if (auto [at, fresh] = listedIn.emplace(level, listName); !fresh)
                faults.push_back(path + "'" + level + "' is already listed in " + at->second);
        }
    }
    // The reverse direction: a level file that no list names would not be played in any mode.
    for (const std::string& level : levelFiles) {
        if (!listedIn.count(level)) faults.push_back(level + ": (file): not listed in any map asset");
    }
    return faults;
}

// Returns nothing, with a fault added, if the file or its array cannot be read. An array without
// usable rows gives an empty table instead, and then every castle key counts as unknown.
std::optional<LevelValidator::CastleTable> LevelValidator::ReadCastleTable(const std::filesystem::path& path,
                                                                            std::vector<std::string>& faults) {
    std::optional<nlohmann::json> table = JsonFile::Read(path, faults);
    if (!table) return std::nullopt;
    // contains comes first because operator[] on a json object that is not const would add the
    // missing key. The pointer leads into table, which must stay alive while the rows are read.
    const nlohmann::json* rows = table->is_object() && table->contains("dataList") ? &(*table)["dataList"] : nullptr;
    if (!rows || !rows->is_array()) {
        faults.push_back(path.filename().string() + ": dataList: expected an array of castles");
        return std::nullopt;
    }
    CastleTable garrisons;
    for (const nlohmann::json& row : *rows) {
        // is_object is tested first since value throws on any other type. A row without a text key
        // or a whole number is passed over, so a castle that names it is reported as having no
        // such row.
        if (row.is_object() && row.value("key", nlohmann::json()).is_string() &&
            row.value("enemyTotal", nlohmann::json()).is_number_integer())
            garrisons.emplace(row["key"].get<std::string>(), row["enemyTotal"].get<int>());
    }
    return garrisons;
}

// The garrison rule alone, over a whole folder, since it needs the castle table beside the levels.
// Without a table there is nothing to compare and only its read faults are returned.
std::vector<std::string> LevelValidator::ValidateCastles(const std::filesystem::path& folder,
                                                         const std::filesystem::path& castleTable) {
    std::vector<std::string> faults;
    std::optional<CastleTable> garrisons = ReadCastleTable(castleTable, faults);
    if (!garrisons) return faults;
    std::error_code error;
    // Sorted paths give the faults a steady order from run to run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.insert(entry.path());
    for (const std::filesystem::path& path : files) {
        std::vector<std::string> ignored;  // ValidateFolder reports what does not read
        std::optional<LevelDocument> level = LevelDocument::Load(path, ignored);
        // CheckGarrison is called directly, so the other rules are not reported a second time; a
        // level without a castle passes through it unchanged. The temporary file name lasts until
        // the end of the statement, which is as long as the view of it is used.
        if (level) LevelRules(*level, path.filename().string(), faults, &*garrisons).CheckGarrison();
    }
    return faults;
}
