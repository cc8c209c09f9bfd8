#include "game/levels/LevelGenerator.h"

#include "game/levels/LevelValidator.h"
#include "game/levels/MapAssetDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace {

constexpr float kRoadWidth = 14.0f;
constexpr float kHalfWidth = kRoadWidth * 0.5f;
constexpr float kRoadStartZ = -20.0f;
constexpr float kFencePiece = 45.9f;  // one road segment
constexpr float kFirstRowZ = 40.0f;
constexpr float kRunnerSpacing = 1.2f;
constexpr float kCoinSpacing = 1.8f;
constexpr float kSteerPerMetre = LevelValidator::kSteerPerMetre;
constexpr float kPi = 3.14159265358979f;

// The level's own random stream (SplitMix64): the same numbers on every
// machine and library, which a standard distribution does not promise.
class Stream {
public:
    explicit Stream(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    float Range(float min, float max) {
        return min + (max - min) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }
    int Range(int min, int max) {  // [min, max)
        return max <= min ? min : min + static_cast<int>(Next() % static_cast<std::uint64_t>(max - min));
    }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    float Sign() { return Chance(0.5f) ? 1.0f : -1.0f; }
    template <typename T>
    const T& Pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

private:
    std::uint64_t state_;
};

// Authored values sit on a 5 cm grid, so the files hold short numbers.
float Snap(float value) { return std::round(value * 20.0f) / 20.0f; }
glm::vec3 Snap(glm::vec3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// When each obstacle kind first appears: gentle static kinds first, then the
// breakable ones, then movers, then mechanisms. Level numbers that are bonus
// levels are skipped.
const std::map<int, std::vector<std::string>>& Introductions(bool hard) {
    static const std::map<int, std::vector<std::string>> normal{
        {1, {"O1"}},         {2, {"O2", "O4"}},    {3, {"O6", "O3"}},    {4, {"O5", "O24"}},
        {6, {"O8", "O10"}},  {7, {"O7", "O13"}},   {8, {"O15", "O22"}},  {9, {"O11", "O20"}},
        {11, {"O18", "O9"}}, {12, {"O14", "O16"}}, {13, {"O17", "O12"}}, {14, {"O19", "O21", "O23"}},
    };
    static const std::map<int, std::vector<std::string>> hardList{
        {1, {"O1", "O2", "O4"}},    {2, {"O6", "O3", "O5"}},   {3, {"O24", "O8", "O10"}},  {4, {"O7", "O13", "O15"}},
        {6, {"O22", "O11", "O20"}}, {7, {"O18", "O9", "O14"}}, {8, {"O16", "O17", "O12"}}, {9, {"O19", "O21", "O23"}},
    };
    return hard ? hardList : normal;
}

struct Plan {
    bool hard = false;
    int index = 1;
    bool bonus = false;
    bool castle = false;
    float t = 0.0f;  // 0 at the first level, 1 at the last
    float mergeZ = 0.0f;
    float areaLength = 0.0f;  // free road between two rows of obstacles
    float gap = 0.0f;         // way through a blocking row
    float coverage = 0.0f;    // share of the rest of a blocking row that is filled
    int runners = 0;
    int reserve = 0;  // more grey runners in front of a castle, after the last row
    std::vector<std::string> newKinds;
    std::vector<std::string> knownKinds;  // including the new ones
};

Plan MakePlan(bool hard, int index) {
    Plan plan;
    plan.hard = hard;
    plan.index = index;
    plan.bonus = LevelGenerator::IsBonusLevel(index);
    plan.castle = LevelGenerator::IsCastleLevel(index);
    plan.t = static_cast<float>(index - 1) / static_cast<float>(LevelGenerator::kLevelsPerMode - 1);
    for (const auto& [level, kinds] : Introductions(hard)) {
        if (level > index) break;
        plan.knownKinds.insert(plan.knownKinds.end(), kinds.begin(), kinds.end());
        if (level == index) plan.newKinds = kinds;
    }
    if (plan.bonus) {
        plan.mergeZ = hard ? 185.0f : 170.0f;
        plan.areaLength = 26.0f;
        plan.runners = hard ? 100 : 120;
        return plan;
    }
    float t = plan.t;
    plan.mergeZ = hard ? 170.0f + 7.0f * static_cast<float>(index) : 150.0f + 6.0f * static_cast<float>(index);
    plan.areaLength = hard ? Lerp(18.0f, 10.0f, t) : Lerp(24.0f, 12.0f, t);
    plan.gap = hard ? Lerp(4.0f, 3.0f, t) : Lerp(5.0f, 3.5f, t);
    plan.coverage = hard ? Lerp(0.55f, 0.8f, t) : Lerp(0.45f, 0.75f, t);
    plan.runners = hard ? 26 + (7 * index) / 5 : 40 + 2 * index;
    // The rows thin a crowd out long before the castle; a last group waiting
    // in front of it gives the battle a crowd worth a garrison.
    if (plan.castle) plan.reserve = plan.runners / 3;
    return plan;
}

LevelTransform At(float x, float y, float z, glm::vec3 rotation = glm::vec3(0.0f)) {
    return {Snap(glm::vec3(x, y, z)), Snap(rotation)};
}

// Pitch and yaw that turn the forward axis (+z) from `from` towards `to`.
glm::vec3 LookRotation(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
    float pitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180.0f / kPi;
    return {pitch, yaw, 0.0f};
}

LevelRoad MakeRoad(const Plan& plan) {
    float m = plan.mergeZ;
    LevelRoad road;
    road.startZ = kRoadStartZ;
    road.width = kRoadWidth;
    // A castle stands 12 m deep behind its point; the road runs on under it.
    road.length = m + (plan.castle ? 60.0f : 44.0f) - kRoadStartZ;
    road.lane.startZ = 0.0f;
    road.lane.endZ = m;
    for (int i = 1; i < 5; ++i)
        road.lane.lines.push_back(Snap(-kHalfWidth + kRoadWidth * static_cast<float>(i) / 5.0f));

    float fenceEnd = m + 6.0f;
    int pieces = static_cast<int>(std::ceil((fenceEnd - kRoadStartZ) / kFencePiece));
    float pieceLength = (fenceEnd - kRoadStartZ) / static_cast<float>(pieces);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < pieces; ++i) {
            float z = kRoadStartZ + pieceLength * (static_cast<float>(i) + 0.5f);
            road.cachedFencesTransform.push_back({At(side * (kHalfWidth + 0.3f), 0.0f, z), Snap(pieceLength)});
        }
    }

    // Behind the merge line: the foot of the stage, the fighter's landing
    // spot on the stage, the boss, the glass gate the boss is thrown
    // through, and the first bonus cube.
    road.cachedMergeLineTransform = At(0.0f, 0.0f, m);
    road.cachedBossStageTransform = At(0.0f, 0.0f, m + 10.0f);
    road.cachedPlayerFightTransform = At(0.0f, 1.5f, m + 16.0f);
    road.cachedBossFightTransform = At(0.0f, 1.5f, m + 24.0f);
    road.cachedCastleFightTransform = At(0.0f, 0.0f, m + 24.0f);
    road.gateContainer = At(0.0f, 0.0f, m + 32.0f);
    road.cachedGateTransform = At(0.0f, 0.0f, m + 32.0f);
    road.cachedBonusAreaTransform = At(0.0f, 0.0f, m + 36.0f);
    glm::vec3 camera(-11.0f, 8.0f, m + 8.0f);
    glm::vec3 duel(0.0f, 2.5f, m + 20.0f);
    road.cachedCameraFightTransform = At(camera.x, camera.y, camera.z, LookRotation(camera, duel));
    if (plan.bonus) road.endLine = At(0.0f, 0.0f, m);
    if (plan.castle) {
        // The battlefield: the crowd gathers at m + 6 and leaps into its line
        // at m + 12 to m + 16; the garrison marches out of the gate (m + 36)
        // to its line at m + 28; the castle's point is the middle of its keep.
        road.cachedBossStageTransform = At(0.0f, 0.0f, m + 6.0f);
        road.cachedPlayerFightTransform = At(0.0f, 0.0f, m + 22.0f);
        road.cachedBossFightTransform = At(0.0f, 0.0f, m + 28.0f);
        road.gateContainer = At(0.0f, 0.0f, m + 34.0f);
        road.cachedGateTransform = At(0.0f, 0.0f, m + 34.0f);
        road.cachedBonusAreaTransform = At(0.0f, 0.0f, m + 36.0f);
        road.cachedCastleFightTransform = At(0.0f, 0.0f, m + 44.0f);
    }
    return road;
}

// ---------------------------------------------------------------- obstacles

LevelObstacle Obstacle(const std::string& kind, float x, float z) {
    LevelObstacle obstacle;
    obstacle.kind = kind;
    obstacle.transform = At(x, 0.0f, z);
    return obstacle;
}

float HalfWidthOf(const std::string& kind) {
    const LevelObstacleKind* info = LevelDocument::FindObstacleKind(kind);
    return (info->maxX - info->minX) * 0.5f;
}

LevelObstacleKind::Danger DangerOf(const std::string& kind) { return LevelDocument::FindObstacleKind(kind)->danger; }

ObstacleClass ClassOf(const std::string& kind) { return LevelDocument::FindObstacleKind(kind)->obstacleClass; }

void Tune(LevelObstacle& obstacle, const Plan& plan, Stream& random) {
    float t = plan.hard ? std::min(1.0f, plan.t + 0.25f) : plan.t;  // HARD movers start quicker
    const std::string& kind = obstacle.kind;
    switch (ClassOf(kind)) {
        case ObstacleClass::BounceObstacle:
            obstacle.tuning = BounceTuning{Snap(random.Range(1.5f, 2.5f)), Snap(Lerp(0.9f, 0.55f, t)), 0.7f, 0.2f};
            break;
        case ObstacleClass::RotateOstacle: {
            RotateTuning rotate;
            if (kind == "O11") {  // pendulum across the road
                rotate.rotateStartValue = {0.0f, 0.0f, -60.0f};
                rotate.rotateEndValue = {0.0f, 0.0f, 60.0f};
                rotate.rotateTimes = Snap(Lerp(1.6f, 1.1f, t));
                rotate.loopType = LevelLoopType::Yoyo;
            } else if (kind == "O21") {  // hammer lifted back, slamming forward
                rotate.rotateStartValue = {-80.0f, 0.0f, 0.0f};
                rotate.rotateEndValue = {0.0f, 0.0f, 0.0f};
                rotate.rotateTimes = Snap(Lerp(1.4f, 0.9f, t));
                rotate.loopType = LevelLoopType::Yoyo;
            } else {  // spinners on a post
                rotate.rotateEndValue = {0.0f, 360.0f * random.Sign(), 0.0f};
                rotate.rotateTimes = Snap(Lerp(3.2f, 1.8f, t));
                rotate.rotateMode = LevelRotateMode::FastBeyond360;
            }
            obstacle.tuning = rotate;
            break;
        }
        case ObstacleClass::SawBladeObstacle: {
            SawBladeTuning saw;
            saw.rangeValue = kind == "O13" ? 5.0f : 2.5f;
            saw.rangeFactor = 1.0f;
            saw.rotateValue = {0.0f, 0.0f, -360.0f};
            saw.rotateTimes = 0.5f;
            saw.delay = Snap(random.Range(0.0f, 0.5f));
            saw.moveSpeed = Snap(Lerp(4.0f, 7.5f, t));
            obstacle.tuning = saw;
            break;
        }
        case ObstacleClass::BoxingObstacle: {
            // Authored for the right side: the part waits at the road's edge and punches to the middle.
            float reach = kind == "O15" ? 6.0f : 5.5f;
            obstacle.tuning = BoxingTuning{{reach, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, Snap(Lerp(0.5f, 0.3f, t))};
            obstacle.location = random.Chance(0.5f) ? LevelObstacle::Location::Left : LevelObstacle::Location::Right;
            break;
        }
        case ObstacleClass::ThornObstacle:
            obstacle.tuning = BoxingTuning{{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.5f};
            break;
        default: break;
    }
}

// Fills [from, to] across the road with `count` evenly spread obstacles of `kind`.
void Spread(std::vector<LevelObstacle>& row, const std::string& kind, float from, float to, float z, int count) {
    float cell = (to - from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) row.push_back(Obstacle(kind, from + cell * (static_cast<float>(i) + 0.5f), z));
}

int CountFor(const std::string& kind, float width, float coverage) {
    float size = HalfWidthOf(kind) * 2.0f;
    int count = static_cast<int>(std::floor(width * coverage / size + 0.5f));
    while (count > 0 && static_cast<float>(count) * size > width) --count;
    if (count == 0 && width >= size && width > 3.5f) count = 1;
    return count;
}

struct Row {
    std::vector<LevelObstacle> obstacles;
    std::vector<float> gaps;  // x of each way through, for guiding coins
};

// A wall of blocking obstacles with one way through of `plan.gap` metres,
// centred somewhere in [gapFrom, gapTo]. The leading kind takes the wider
// side of the way, `otherKind` the narrower, or `filler` where it does not fit.
void BlockingRow(Row& row, const Plan& plan, const std::string& kind, const std::string& otherKind,
                 const std::string& filler, float z, float gapFrom, float gapTo, Stream& random) {
    float half = plan.gap * 0.5f;
    float gapX = random.Range(std::max(gapFrom, -kHalfWidth + half), std::min(gapTo, kHalfWidth - half));
    float size = HalfWidthOf(kind) * 2.0f;
    if (std::max(gapX - half + kHalfWidth, kHalfWidth - gapX - half) < size) {
        float fit = kHalfWidth - half - size;  // nudge the way aside until the kind fits beside it
        gapX = gapX < 0.0f ? fit : -fit;
    }
    float leftWidth = gapX - half + kHalfWidth, rightWidth = kHalfWidth - gapX - half;
    bool leftWide = leftWidth >= rightWidth;
    const std::string& narrowKind =
        HalfWidthOf(otherKind) * 2.0f <= std::min(leftWidth, rightWidth) ? otherKind : filler;
    const std::string& leftKind = leftWide ? kind : narrowKind;
    const std::string& rightKind = leftWide ? narrowKind : kind;
    if (int left = CountFor(leftKind, leftWidth, plan.coverage))
        Spread(row.obstacles, leftKind, -kHalfWidth, gapX - half, z, left);
    if (int right = CountFor(rightKind, rightWidth, plan.coverage))
        Spread(row.obstacles, rightKind, gapX + half, kHalfWidth, z, right);
    row.gaps.push_back(Snap(gapX));
}

// Movers and mechanisms: the crowd passes them by timing, so each stands clear of the others.
void TimedRow(Row& row, const std::string& kind, Stream& random) {
    if (kind == "O10") {
        row.obstacles.push_back(Obstacle(kind, random.Range(-2.5f, 2.5f), 0.0f));
    } else if (kind == "O12" || kind == "O14" || kind == "O19") {  // a pair, one on each half
        row.obstacles.push_back(Obstacle(kind, -3.5f, 0.0f));
        row.obstacles.push_back(Obstacle(kind, 3.5f, 0.0f));
    } else if (kind == "O18" || kind == "O21") {  // three across
        for (float x : {-4.0f, 0.0f, 4.0f}) row.obstacles.push_back(Obstacle(kind, x, 0.0f));
    } else {
        row.obstacles.push_back(Obstacle(kind, 0.0f, 0.0f));
    }
}

// A runner caught out of time must still find a strip of road that no mover
// of the row sweeps: with the reaches their tuning gives them, a pair that
// closes the road from fence to fence keeps only its first.
void KeepARunnerWay(Row& row) {
    auto closes = [&] {
        std::vector<std::pair<float, float>> spans;
        for (const LevelObstacle& obstacle : row.obstacles) {
            LevelArea area = *LevelDocument::FootprintOf(obstacle);
            spans.push_back({area.minX, area.maxX});
        }
        return LevelValidator::WidestWay(std::move(spans), kRoadWidth) < LevelValidator::kRunnerWay;
    };
    while (row.obstacles.size() > 1 && closes()) row.obstacles.pop_back();
}

void BoxRow(Row& row, Stream& random) {
    float side = random.Sign();
    row.obstacles.push_back(Obstacle("O24", side * random.Range(3.0f, 5.0f), 0.0f));
    row.obstacles.push_back(Obstacle("O24", -side * random.Range(0.0f, 2.5f), random.Range(-1.0f, 1.0f)));
}

// The row's obstacles moved so that their reach begins at `startZ`; returns its far end.
float PlaceRow(Row& row, float startZ) {
    float minZ = 1e9f, maxZ = -1e9f;
    for (const LevelObstacle& obstacle : row.obstacles) {
        LevelArea area = *LevelDocument::FootprintOf(obstacle);
        minZ = std::min(minZ, area.minZ);
        maxZ = std::max(maxZ, area.maxZ);
    }
    float shift = Snap(startZ - minZ);
    for (LevelObstacle& obstacle : row.obstacles)
        obstacle.transform.position.z = Snap(obstacle.transform.position.z + shift);
    return maxZ + shift;
}

std::vector<std::string> BlockingKinds(const Plan& plan) {
    std::vector<std::string> kinds;
    for (const std::string& kind : plan.knownKinds) {
        if (DangerOf(kind) == LevelObstacleKind::Danger::Blocking) kinds.push_back(kind);
    }
    return kinds;
}

// Which kind leads each row: the level's new kinds take turns with the ones
// already known, so a new kind first shows up between familiar ones.
std::vector<std::string> RowKinds(const Plan& plan, int rows, Stream& random) {
    std::vector<std::string> queue;
    for (int repeat = 0; repeat < 2; ++repeat) queue.insert(queue.end(), plan.newKinds.begin(), plan.newKinds.end());
    std::vector<std::string> old;
    for (const std::string& kind : plan.knownKinds) {
        if (std::find(plan.newKinds.begin(), plan.newKinds.end(), kind) == plan.newKinds.end()) old.push_back(kind);
    }
    std::vector<std::string> kinds;
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        bool featureNew = next < queue.size() && (old.empty() || r % 2 == 1);
        kinds.push_back(featureNew ? queue[next++] : random.Pick(old.empty() ? plan.knownKinds : old));
    }
    return kinds;
}

// ------------------------------------------------------------------ rewards

struct Area {
    float from, to;
};

class LevelBuilder {
public:
    LevelBuilder(const Plan& plan, std::uint64_t seed) : plan_(plan), random_(seed) {}

    LevelDocument Build() {
        level_.levelName = LevelGenerator::LevelName(plan_.hard ? "HARD" : "NORMAL", plan_.index);
        level_.isBonusLevel = plan_.bonus;
        level_.road = MakeRoad(plan_);
        if (plan_.castle)
            level_.castle = LevelCastle{LevelGenerator::CastleKey(plan_.hard ? "HARD" : "NORMAL", plan_.index)};
        LayRows();
        FillAreas();
        AddJumpPads();
        return level_;
    }

private:
    void LayRows() {
        float finish = plan_.mergeZ;
        float cursor = kFirstRowZ;
        float from = LevelValidator::kCrowdStartZ + 2.0f;
        std::vector<std::string> kinds = RowKinds(plan_, 64, random_);
        std::vector<std::string> blocking = BlockingKinds(plan_);
        std::string filler = blocking.empty() ? std::string()
                                              : *std::min_element(blocking.begin(), blocking.end(),
                                                                  [](const std::string& a, const std::string& b) {
                                                                      return HalfWidthOf(a) < HalfWidthOf(b);
                                                                  });
        for (std::size_t r = 0;; ++r) {
            Row row;
            if (plan_.bonus) {
                BoxRow(row, random_);
            } else {
                const std::string& kind = kinds[r % kinds.size()];
                switch (DangerOf(kind)) {
                    case LevelObstacleKind::Danger::Blocking: {
                        // The way through stays within steering reach of the last one.
                        float reach = lastGap_ ? kSteerPerMetre * (cursor - lastGap_->z) : kRoadWidth;
                        float near = lastGap_ ? lastGap_->x : 0.0f;
                        bool mixed = plan_.t > 0.35f && random_.Chance(0.5f);
                        BlockingRow(row, plan_, kind, mixed ? random_.Pick(blocking) : kind, filler, 0.0f, near - reach,
                                    near + reach, random_);
                        // A slalom: a second wall 8 m on, its way through 4 to 4.8 m aside.
                        if (plan_.t > 0.3f && random_.Chance(plan_.t * 0.7f)) {
                            float shift = random_.Range(4.0f, 4.8f) * random_.Sign();
                            float first = row.gaps[0];
                            if (std::abs(first + shift) > kHalfWidth - plan_.gap * 0.5f) shift = -shift;
                            BlockingRow(row, plan_, random_.Pick(blocking), random_.Pick(blocking), filler, 8.0f,
                                        first + shift, first + shift, random_);
                        }
                        break;
                    }
                    case LevelObstacleKind::Danger::Timed: TimedRow(row, kind, random_); break;
                    case LevelObstacleKind::Danger::Harmless: BoxRow(row, random_); break;
                }
            }
            for (LevelObstacle& obstacle : row.obstacles) Tune(obstacle, plan_, random_);
            if (!row.obstacles.empty() && DangerOf(row.obstacles.front().kind) == LevelObstacleKind::Danger::Timed)
                KeepARunnerWay(row);
            float depth = PlaceRow(row, 0.0f);
            if (landing_ && cursor < landing_->to && cursor + depth > landing_->from) cursor = landing_->to;
            if (cursor + depth > finish - 18.0f) break;
            float end = PlaceRow(row, cursor);
            float start = cursor;
            areas_.push_back({from, start - 5.0f});
            GuideThroughGaps(row, start, end);
            if (!row.gaps.empty()) lastGap_ = Gap{row.gaps.back(), end};
            MaybeSpeedItem(row, start);
            level_.mapObstacle.cachedObstacleList.insert(level_.mapObstacle.cachedObstacleList.end(),
                                                         row.obstacles.begin(), row.obstacles.end());
            from = end + 3.0f;
            cursor = end + plan_.areaLength * random_.Range(0.85f, 1.15f);
            if (r == 0) ReserveLanding(from);
        }
        areas_.push_back({from, finish - 3.0f});
    }

    // The pad at the start of the second area always lands on road that the
    // later rows leave free; the crowd lands spread, so the free patch is long.
    void ReserveLanding(float areaFrom) {
        float landingZ = areaFrom + LevelValidator::kJumpDistance;
        if (landingZ > plan_.mergeZ - 5.0f) return;
        landing_ = Area{landingZ - 6.0f, landingZ + 8.0f};
    }

    void AddCoin(float x, float z) { level_.items.push_back({LevelItem::Kind::ItemCoin, Snap(glm::vec3(x, 0.0f, z))}); }

    // Coins run through each way of a blocking row and show the player where
    // to steer; on a slalom a line stops where the other wall stands.
    void GuideThroughGaps(const Row& row, float start, float end) {
        for (float gapX : row.gaps) {
            for (float z = start - 3.0f; z <= end + 1.0f; z += kCoinSpacing) {
                bool free = std::none_of(row.obstacles.begin(), row.obstacles.end(), [&](const LevelObstacle& o) {
                    return LevelDocument::FootprintOf(o)->Contains(gapX, z, LevelValidator::kReachMargin + 0.1f);
                });
                if (free) AddCoin(gapX, z);
            }
        }
    }

    // Now and then a speed item right in front of an obstacle: take it and the
    // crowd smashes through instead of steering round.
    void MaybeSpeedItem(const Row& row, float start) {
        bool wanted = plan_.bonus || !speedItemPlaced_ || random_.Chance(0.3f);
        if (!wanted) return;
        const LevelObstacle& target = random_.Pick(row.obstacles);
        level_.items.push_back(
            {LevelItem::Kind::ItemSpeedUp, Snap(glm::vec3(target.transform.position.x, 0.0f, start - 4.0f))});
        speedItemPlaced_ = true;
    }

    void FillAreas() {
        int budget = plan_.runners;
        int clusters = static_cast<int>(areas_.size());
        float side = random_.Sign();
        bool keyWanted = plan_.index % 3 == 0;
        for (int i = 0; i < clusters; ++i) {
            const Area& area = areas_[static_cast<std::size_t>(i)];
            int left = clusters - i;
            int share = budget / left;
            if (i == 0)
                share = std::max(5, budget / 5);  // a start crowd before the first row
            else if (left > 1)
                share = std::max(1, static_cast<int>(static_cast<float>(share) * random_.Range(0.75f, 1.25f)));
            else
                share = budget + plan_.reserve;
            if (i == 0) {
                budget -= Cluster(area, 0.0f, share);
                float x = side * random_.Range(3.5f, 5.0f);
                CoinTrail(area, x, x);
            } else {
                budget -= Cluster(area, side, share);
                CoinTrail(area, -side * random_.Range(1.0f, 4.0f), -side * random_.Range(1.0f, 4.5f));
            }
            if (keyWanted && i == clusters / 2) {
                level_.key = Snap(glm::vec3(-side * 5.8f, 0.0f, area.to - 1.0f));
                keyWanted = false;
            }
            side = -side;
        }
    }

    // A block of grey runners on one side of the road; returns how many fit.
    int Cluster(const Area& area, float side, int count) {
        if (count <= 0) return 0;
        int columns = std::min(plan_.bonus ? 6 : 5, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        int maxRows = std::max(1, static_cast<int>((area.to - area.from - 2.0f) / kRunnerSpacing) + 1);
        int rows = std::min(maxRows, (count + columns - 1) / columns);
        float width = static_cast<float>(columns - 1) * kRunnerSpacing;
        float limit = kHalfWidth - LevelValidator::kEdgeMargin - 0.5f - width * 0.5f;
        float centreX = side == 0.0f ? 0.0f : side * std::min(limit, random_.Range(1.5f, 4.0f));
        float centreZ = (area.from + area.to) * 0.5f;
        int placed = 0;
        for (int r = 0; r < rows && placed < count; ++r) {
            for (int c = 0; c < columns && placed < count; ++c, ++placed) {
                float x = centreX + (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * kRunnerSpacing;
                float z = centreZ + (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * kRunnerSpacing;
                level_.mapEntity.entityTempTFList.push_back(Snap(glm::vec3(x, 0.0f, z)));
            }
        }
        return placed;
    }

    // A straight or slanted line of coins along the area; bonus levels mirror it across the road.
    void CoinTrail(const Area& area, float fromX, float toX) {
        float length = area.to - area.from - 1.0f;
        int coins = std::max(1, std::min(plan_.bonus ? 14 : 8, static_cast<int>(length / kCoinSpacing)));
        for (int i = 0; i < coins; ++i) {
            float f = coins == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(coins - 1);
            float x = Lerp(fromX, toX, f), z = area.from + 0.5f + f * (length - 0.5f);
            AddCoin(x, z);
            if (plan_.bonus) AddCoin(-x, z);
        }
    }

    bool LandsClear(float x, float z) const {
        float landingZ = z + LevelValidator::kJumpDistance;
        if (landingZ > plan_.mergeZ - 5.0f) return false;
        LevelArea landing{x - 3.0f, x + 3.0f, landingZ - 5.0f, landingZ + 7.0f};
        for (const LevelObstacle& obstacle : level_.mapObstacle.cachedObstacleList) {
            if (LevelDocument::FindObstacleKind(obstacle.kind)->Lethal() &&
                LevelDocument::FootprintOf(obstacle)->Overlaps(landing))
                return false;
        }
        return true;
    }

    // Jump pads at the edge of an area, where the throw lands on free road.
    void AddJumpPads() {
        int wanted = plan_.bonus ? 2 : 1 + static_cast<int>(plan_.t * 2.0f);
        float lastZ = -1e9f;
        for (std::size_t i = 1; i < areas_.size() && wanted > 0; ++i) {
            const Area& area = areas_[i];
            float z = area.from;
            float x = (i % 2 ? 1.0f : -1.0f) * 5.5f;
            if (z - lastZ < 50.0f || !LandsClear(x, z)) continue;
            level_.items.push_back({LevelItem::Kind::ItemJump, Snap(glm::vec3(x, 0.0f, z))});
            lastZ = z;
            --wanted;
        }
    }

    const Plan& plan_;
    Stream random_;
    LevelDocument level_;
    std::vector<Area> areas_;
    std::optional<Area> landing_;
    struct Gap {
        float x, z;
    };
    std::optional<Gap> lastGap_;  // the last way through a blocking row, and where that row ends
    bool speedItemPlaced_ = false;
};

std::uint64_t LevelSeed(std::uint64_t seed, bool hard, int index) {
    Stream mix(seed ^ (hard ? 0xA5A5A5A5ULL : 0x5A5A5A5AULL) ^ (static_cast<std::uint64_t>(index) << 32));
    return mix.Next();
}

void Write(const nlohmann::ordered_json& json, std::string& out, int depth);

bool IsFlat(const nlohmann::ordered_json& json) {
    if (json.is_array()) return std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_primitive(); });
    if (json.is_object())
        return std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_primitive() || IsFlat(v); });
    return true;
}

void Write(const nlohmann::ordered_json& json, std::string& out, int depth) {
    if (json.is_primitive() || (IsFlat(json) && json.dump().size() < 110)) {
        // One line, with a space after each separator.
        if (json.is_object()) {
            out += "{";
            bool first = true;
            for (const auto& [key, value] : json.items()) {
                out += first ? "" : ", ";
                out += nlohmann::ordered_json(key).dump() + ": ";
                Write(value, out, depth + 1);
                first = false;
            }
            out += "}";
        } else if (json.is_array()) {
            out += "[";
            for (std::size_t i = 0; i < json.size(); ++i) {
                out += i ? ", " : "";
                Write(json[i], out, depth + 1);
            }
            out += "]";
        } else {
            out += json.dump();
        }
        return;
    }
    std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    std::string close(static_cast<std::size_t>(depth) * 2, ' ');
    bool object = json.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (const auto& [key, value] : json.items()) {
        out += indent;
        if (object) out += nlohmann::ordered_json(key).dump() + ": ";
        Write(value, out, depth + 1);
        out += ++i < json.size() ? ",\n" : "\n";
    }
    out += close + (object ? "}" : "]");
}

}  // namespace

std::string LevelGenerator::LevelName(std::string_view mode, int index) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", index);
    return std::string(mode) + "_" + number;
}

std::string LevelGenerator::CastleKey(std::string_view mode, int index) {
    const int castle = (index - kFirstCastle) / kBonusEvery + 1;
    return std::to_string(2 * castle - (mode == "HARD" ? 0 : 1));
}

std::string LevelGenerator::Text(const nlohmann::ordered_json& json) {
    std::string out;
    Write(json, out, 0);
    return out + "\n";
}

LevelDocument LevelGenerator::GenerateLevel(std::string_view mode, int index, std::uint64_t seed) {
    bool hard = mode == "HARD";
    Plan plan = MakePlan(hard, index);
    return LevelBuilder(plan, LevelSeed(seed, hard, index)).Build();
}

std::vector<LevelGenerator::File> LevelGenerator::Generate(std::uint64_t seed) {
    std::vector<File> files;
    std::vector<MapAssetDocument> lists;
    for (std::string_view mode : MapAssetDocument::kModes) {
        MapAssetDocument list;
        for (int index = 1; index <= kLevelsPerMode; ++index) {
            LevelDocument level = GenerateLevel(mode, index, seed);
            std::string name = level.levelName + ".json";
            files.push_back({name, Text(level.ToJson())});
            list.levelsList.push_back(name);
        }
        lists.push_back(list);
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
        files.push_back({MapAssetDocument::FileName(MapAssetDocument::kModes[i]), Text(lists[i].ToJson())});
    return files;
}
