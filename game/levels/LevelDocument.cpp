/*
 * Converts a level between its JSON form and the LevelDocument structs, and works out how much
 * ground a placed obstacle covers. Load passes the file's JSON to Parse, where one Reader goes
 * through the parse helpers and turns bad fields into entries of the caller's fault list while
 * reading goes on, so callers must check that list too. An obstacle's kind leads through the
 * template table to its class, and the class to a tuning struct whose field table drives reading,
 * key checking and writing alike. ToJson builds the structure back as ordered JSON with rounded
 * numbers.
 */
#include "game/levels/LevelDocument.h"

#include "game/levels/JsonFile.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using Danger = LevelObstacleKind::Danger;
using OC = ObstacleClass;

// The obstacle templates. Footprints are in metres around the template's
// origin for the right-side placement; the road is 14 m wide, so a 12 m sweep
// leaves the edges and a 4 m wall leaves most of the road.
constexpr std::array<LevelObstacleKind, 24> kKinds{{
    {"O1", OC::StaticObstacle, "red cube, 1.5 m", -0.75f, 0.75f, -0.75f, 0.75f, 0.0f, Danger::Blocking},
    {"O2", OC::StaticObstacle, "red wall, 4 m wide, 2 m high", -2.0f, 2.0f, -0.5f, 0.5f, 0.0f, Danger::Blocking},
    {"O3", OC::StaticObstacle, "low bed of spikes, 3 m by 2 m", -1.5f, 1.5f, -1.0f, 1.0f, 0.0f, Danger::Blocking},
    {"O4", OC::StaticObstacle, "red pillar, 1.2 m across", -0.6f, 0.6f, -0.6f, 0.6f, 0.0f, Danger::Blocking},
    {"O5", OC::DestroyObstacle, "glass pane, 3 m wide", -1.5f, 1.5f, -0.25f, 0.25f, 0.0f, Danger::Blocking},
    {"O6", OC::DestroyObstacle, "red barrel", -0.6f, 0.6f, -0.6f, 0.6f, 0.0f, Danger::Blocking},
    {"O7", OC::BombObstacle, "black bomb with a lit fuse", -0.6f, 0.6f, -0.6f, 0.6f, 0.0f, Danger::Blocking},
    {"O8", OC::BounceObstacle, "red ball hopping on the spot", -1.0f, 1.0f, -1.0f, 1.0f, 0.0f, Danger::Blocking},
    {"O9", OC::BounceObstacle, "heavy block that hops and stomps", -1.5f, 1.5f, -1.5f, 1.5f, 0.0f, Danger::Blocking},
    {"O10", OC::RotateOstacle, "9 m bar spinning on a post", -4.5f, 4.5f, -4.5f, 4.5f, 0.0f, Danger::Timed},
    {"O11", OC::RotateOstacle, "hammer swinging across the road from a gantry", -5.5f, 5.5f, -0.75f, 0.75f, 0.0f,
     Danger::Timed},
    {"O12", OC::RotateOstacle, "two crossed 7 m bars spinning on a post", -3.5f, 3.5f, -3.5f, 3.5f, 0.0f,
     Danger::Timed},
    {"O13", OC::SawBladeObstacle, "saw blade running across the road in a slot", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
     Danger::Timed},
    {"O14", OC::SawBladeObstacle, "small saw blade in a short slot", 0.0f, 0.0f, 0.0f, 0.0f, 0.75f, Danger::Timed},
    {"O15", OC::BoxingObstacle, "button on the road; a glove punches in from the side", -1.0f, 1.0f, -1.0f, 1.0f, 1.0f,
     Danger::Timed},
    {"O16", OC::BoxingObstacle, "button on the road; a padded wall shoves in from the side", -1.0f, 1.0f, -1.0f, 1.0f,
     1.5f, Danger::Timed},
    {"O17", OC::MaceObstacle, "button between two maces that swing down onto the road", -6.0f, 6.0f, -1.0f, 1.0f, 0.0f,
     Danger::Timed},
    {"O18", OC::ThornObstacle, "3 m patch of thorns that pump up and down", -1.5f, 1.5f, -1.5f, 1.5f, 0.0f,
     Danger::Timed},
    {"O19", OC::ThornObstacle, "5 m strip of thorns that pump up and down", -2.5f, 2.5f, -0.75f, 0.75f, 0.0f,
     Danger::Timed},
    {"O20", OC::BounceObstacle, "small spiked hopper", -0.8f, 0.8f, -0.8f, 0.8f, 0.0f, Danger::Blocking},
    {"O21", OC::RotateOstacle, "hammer slamming down along the road", -1.0f, 1.0f, -3.0f, 3.0f, 0.0f, Danger::Timed},
    {"O22", OC::DestroyObstacle, "breakable brick wall, 5 m wide", -2.5f, 2.5f, -0.4f, 0.4f, 0.0f, Danger::Blocking},
    {"O23", OC::Obstacle23rd, "two flaps that fold up from both road sides", -6.0f, 6.0f, -1.5f, 1.5f, 0.0f,
     Danger::Timed},
    {"O24", OC::Obstacle24, "pile of light boxes that scatter when touched", -1.5f, 1.5f, -1.5f, 1.5f, 0.0f,
     Danger::Harmless},
}};

// ClassName indexes this by the enum's numeric value, so the order has to follow the declaration
// of ObstacleClass.
constexpr std::array<std::string_view, 11> kClassNames{
    "StaticObstacle",   "Obstacle24",     "DestroyObstacle", "BombObstacle", "BounceObstacle", "RotateOstacle",
    "SawBladeObstacle", "BoxingObstacle", "MaceObstacle",    "Obstacle23rd", "ThornObstacle"};
// Used in both directions by position: reading casts the index of a name to LevelItem::Kind,
// writing indexes with the enum's value. Reordering the names without the enum would make existing
// files load as other items.
constexpr std::array<std::string_view, 3> kItemNames{"ItemCoin", "ItemJump", "ItemSpeedUp"};
// Paired by position with LevelObstacle::Location; None, at index 0, is also what a missing or
// unknown location reads as.
constexpr std::array<std::string_view, 4> kLocationNames{"None", "Left", "Mid", "Right"};
constexpr std::array<std::string_view, 3> kRotateModeNames{"Fast", "FastBeyond360", "LocalAxisAdd"};
constexpr std::array<std::string_view, 3> kLoopTypeNames{"Restart", "Yoyo", "Incremental"};

using Json = nlohmann::json;
using Keys = std::initializer_list<std::string_view>;

// Builds the dotted path a fault is reported under: "road" and "lane" give "road.lane", while the
// empty path of the root gives the bare key without a leading dot.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Walks the tree and writes one fault per bad field; every getter returns a
// usable value so the rest of the file is still read.
class Reader {
public:
    // Holds a view of the name and a reference to the list, so both have to outlive the reader.
    // Parse keeps it as a local, which ends before either of them.
    Reader(std::string_view file, std::vector<std::string>& faults) : file_(file), faults_(faults) {}

    void Fault(const std::string& path, const std::string& what) {
        faults_.push_back(std::string(file_) + ": " + path + ": " + what);
    }

    // Callers skip the fields when this is false, so a value of the wrong type costs one fault
    // instead of one for each field inside it.
    bool IsObject(const Json& json, const std::string& path) {
        if (json.is_object()) return true;
        Fault(path, "expected an object");
        return false;
    }

    // Null means the parent is no object, or the key is absent; only an absent required key is
    // faulted here, since the parent's type is checked by the caller. A key holding a JSON null
    // still counts as present. The pointer leads into the parsed tree and lasts as long as that
    // does.
    const Json* Member(const Json& object, const std::string& path, std::string_view key, bool required) {
        if (!object.is_object()) return nullptr;
        auto found = object.find(std::string(key));
        if (found != object.end()) return &*found;
        if (required) Fault(Join(path, key), "missing");
        return nullptr;
    }

    void RejectUnknown(const Json& object, const std::string& path, Keys known) {
        RejectUnknown(object, path, std::span(known.begin(), known.size()));
    }
    // Without this a misspelt optional key, such as "endline" for "endLine", would pass as simply
    // absent.
    void RejectUnknown(const Json& object, const std::string& path, std::span<const std::string_view> known) {
        if (!object.is_object()) return;
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) Fault(Join(path, key), "not a field here");
        }
    }

    float Number(const Json& json, const std::string& path) {
        // Integers count as numbers too, so 5 and 5.0 both read as 5.
        if (json.is_number()) {
            // 1e39 is finite as a double but no float: it would turn into infinity.
            double value = json.get<double>();
            if (std::abs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
            Fault(path, "beyond the range of a float");
            return 0.0f;
        }
        Fault(path, "expected a number");
        return 0.0f;
    }

    // A missing key is faulted by Member and a wrong value by the overload above, so either
    // mistake gives one fault and a 0.
    float Number(const Json& object, const std::string& path, std::string_view key) {
        const Json* member = Member(object, path, key, true);
        return member ? Number(*member, Join(path, key)) : 0.0f;
    }

    bool Bool(const Json& object, const std::string& path, std::string_view key) {
        const Json* member = Member(object, path, key, true);
        if (!member) return false;
        // Nothing is converted: 0, 1 or the text "true" is faulted and reads as false.
        if (member->is_boolean()) return member->get<bool>();
        Fault(Join(path, key), "expected true or false");
        return false;
    }

    std::string String(const Json& object, const std::string& path, std::string_view key) {
        const Json* member = Member(object, path, key, true);
        if (!member) return {};
        if (member->is_string()) return member->get<std::string>();
        Fault(Join(path, key), "expected a string");
        return {};
    }

    // An array of the wrong length gives one fault and the zero vector. In an array of three, a
    // bad element is faulted at its own index, such as position[1], and only that component
    // becomes 0.
    glm::vec3 Vector(const Json& json, const std::string& path) {
        if (!json.is_array() || json.size() != 3) {
            Fault(path, "expected [x, y, z]");
            return glm::vec3(0.0f);
        }
        return {Number(json[0], Index(path, 0)), Number(json[1], Index(path, 1)), Number(json[2], Index(path, 2))};
    }

    glm::vec3 Vector(const Json& object, const std::string& path, std::string_view key) {
        const Json* member = Member(object, path, key, true);
        return member ? Vector(*member, Join(path, key)) : glm::vec3(0.0f);
    }

    // Accepts position and rotation and no other key. Fences and obstacles hold further keys
    // beside these two, so their parsers read the two vectors themselves.
    LevelTransform Transform(const Json& json, const std::string& path) {
        LevelTransform transform;
        if (!IsObject(json, path)) return transform;
        RejectUnknown(json, path, {"position", "rotation"});
        transform.position = Vector(json, path, "position");
        transform.rotation = Vector(json, path, "rotation");
        return transform;
    }

    LevelTransform Transform(const Json& object, const std::string& path, std::string_view key) {
        const Json* member = Member(object, path, key, true);
        return member ? Transform(*member, Join(path, key)) : LevelTransform{};
    }

    // The index of the member's text in `names`, or `fallback` with a fault.
    template <std::size_t N>
    std::size_t Name(const Json& object, const std::string& path, std::string_view key,
                     const std::array<std::string_view, N>& names, std::size_t fallback) {
        const Json* member = Member(object, path, key, true);
        if (!member) return fallback;
        if (member->is_string()) {
            // The match is exact and case-sensitive: in kLocationNames "Mid" gives 2, while "mid"
            // is faulted and gives the fallback. The result is always a position in the array or
            // the fallback, which is what lets callers cast it to an enum.
            auto found = std::find(names.begin(), names.end(), member->get<std::string>());
            if (found != names.end()) return static_cast<std::size_t>(found - names.begin());
            Fault(Join(path, key), "unknown value '" + member->get<std::string>() + "'");
            return fallback;
        }
        Fault(Join(path, key), "expected a string");
        return fallback;
    }

    // Calls `each(element, elementPath)` for every element of an array member.
    template <typename Each>
    void Array(const Json& object, const std::string& path, std::string_view key, Each each) {
        const Json* member = Member(object, path, key, true);
        if (!member) return;
        std::string arrayPath = Join(path, key);
        if (!member->is_array()) {
            Fault(arrayPath, "expected an array");
            return;
        }
        // Elements come in file order, and the callbacks in this file push one entry for each, a
        // bad one included, so an index in a fault is also the position in the parsed list.
        for (std::size_t i = 0; i < member->size(); ++i) each((*member)[i], Index(arrayPath, i));
    }

private:
    std::string_view file_;
    std::vector<std::string>& faults_;
};

// Starts from a default struct, leaves early when the JSON is no object, faults unknown keys and
// then reads each field on its own, so one bad field leaves the others intact. ParseFence,
// ParseRoad and ParseItem take the same steps.
LevelLane ParseLane(Reader& reader, const Json& json, const std::string& path) {
    LevelLane lane;
    if (!reader.IsObject(json, path)) return lane;
    reader.RejectUnknown(json, path, {"startZ", "endZ", "lines"});
    lane.startZ = reader.Number(json, path, "startZ");
    lane.endZ = reader.Number(json, path, "endZ");
    reader.Array(json, path, "lines",
                 [&](const Json& line, const std::string& at) { lane.lines.push_back(reader.Number(line, at)); });
    return lane;
}

LevelFence ParseFence(Reader& reader, const Json& json, const std::string& path) {
    LevelFence fence;
    if (!reader.IsObject(json, path)) return fence;
    reader.RejectUnknown(json, path, {"position", "rotation", "length"});
    fence.transform.position = reader.Vector(json, path, "position");
    fence.transform.rotation = reader.Vector(json, path, "rotation");
    fence.length = reader.Number(json, path, "length");
    return fence;
}

LevelRoad ParseRoad(Reader& reader, const Json& json, const std::string& path) {
    LevelRoad road;
    if (!reader.IsObject(json, path)) return road;
    // Has to name each key read below; a key that is read but not listed would be faulted as
    // unknown in the very files that carry it.
    reader.RejectUnknown(json, path,
                         {"startZ", "length", "width", "lane", "cachedFencesTransform", "gateContainer",
                          "cachedGateTransform", "cachedMergeLineTransform", "cachedBossStageTransform",
                          "cachedPlayerFightTransform", "cachedBossFightTransform", "cachedCameraFightTransform",
                          "cachedBonusAreaTransform", "cachedCastleFightTransform", "endLine"});
    road.startZ = reader.Number(json, path, "startZ");
    road.length = reader.Number(json, path, "length");
    road.width = reader.Number(json, path, "width");
    // Fetched through Member because ParseLane takes the lane itself, not its parent. A missing
    // lane is faulted and road.lane keeps its defaults.
    if (const Json* lane = reader.Member(json, path, "lane", true))
        road.lane = ParseLane(reader, *lane, Join(path, "lane"));
    reader.Array(json, path, "cachedFencesTransform", [&](const Json& fence, const std::string& at) {
        road.cachedFencesTransform.push_back(ParseFence(reader, fence, at));
    });
    road.gateContainer = reader.Transform(json, path, "gateContainer");
    road.cachedGateTransform = reader.Transform(json, path, "cachedGateTransform");
    road.cachedMergeLineTransform = reader.Transform(json, path, "cachedMergeLineTransform");
    road.cachedBossStageTransform = reader.Transform(json, path, "cachedBossStageTransform");
    road.cachedPlayerFightTransform = reader.Transform(json, path, "cachedPlayerFightTransform");
    road.cachedBossFightTransform = reader.Transform(json, path, "cachedBossFightTransform");
    road.cachedCameraFightTransform = reader.Transform(json, path, "cachedCameraFightTransform");
    road.cachedBonusAreaTransform = reader.Transform(json, path, "cachedBonusAreaTransform");
    road.cachedCastleFightTransform = reader.Transform(json, path, "cachedCastleFightTransform");
    // The one optional part of the road. When absent, road.endLine stays empty and ToJson leaves
    // the key out again; when present but malformed, it is set to a transform with zeros for the
    // bad parts, and faulted.
    if (const Json* endLine = reader.Member(json, path, "endLine", false))
        road.endLine = reader.Transform(*endLine, Join(path, "endLine"));
    return road;
}

// Every tuning field of every obstacle class, once: its key in the file and
// where it lives in its tuning. Reading, the keys a file may hold and
// writing all walk these tables, in this order.
template <class Tuning, class Value>
struct TuningField {
    std::string_view key;
    // Applied to an instance as tuning.*member, so one table serves both the struct being filled
    // and the one being written.
    Value Tuning::*member;
};
// Spelt out for the web build's compiler, which deduces no aggregate's arguments by itself.
template <class Tuning, class Value>
TuningField(std::string_view, Value Tuning::*) -> TuningField<Tuning, Value>;

// The empty table is the one std::monostate gets, and makes reading and writing do nothing. A new
// tuning struct without its own specialisation would land here as well: its fields would be
// skipped and its keys in a file faulted as unknown.
template <class Tuning>
constexpr auto kTuningFields = std::tuple{};
// The specialisations have to stand before the functions below that use them, as a template may
// not be specialised after it was instantiated for that type.
template <>
constexpr auto kTuningFields<BounceTuning> =
    std::tuple{TuningField{"bounceHeight", &BounceTuning::bounceHeight},
               TuningField{"bounceTimes", &BounceTuning::bounceTimes},
               TuningField{"bounceScale", &BounceTuning::bounceScale},
               TuningField{"bounceScaleTimes", &BounceTuning::bounceScaleTimes}};
template <>
constexpr auto kTuningFields<RotateTuning> =
    std::tuple{TuningField{"rotateStartValue", &RotateTuning::rotateStartValue},
               TuningField{"rotateEndValue", &RotateTuning::rotateEndValue},
               TuningField{"rotateTimes", &RotateTuning::rotateTimes}, TuningField{"delay", &RotateTuning::delay},
               TuningField{"rotateMode", &RotateTuning::rotateMode}, TuningField{"loopType", &RotateTuning::loopType}};
template <>
constexpr auto kTuningFields<SawBladeTuning> =
    std::tuple{TuningField{"rangeValue", &SawBladeTuning::rangeValue},
               TuningField{"rangeFactor", &SawBladeTuning::rangeFactor},
               TuningField{"rotateValue", &SawBladeTuning::rotateValue},
               TuningField{"rotateTimes", &SawBladeTuning::rotateTimes}, TuningField{"delay", &SawBladeTuning::delay},
               TuningField{"moveSpeed", &SawBladeTuning::moveSpeed}};
// Serves the boxing and the thorn class alike.
template <>
constexpr auto kTuningFields<BoxingTuning> =
    std::tuple{TuningField{"targetStartPos", &BoxingTuning::targetStartPos},
               TuningField{"targetEndPos", &BoxingTuning::targetEndPos},
               TuningField{"punchDuration", &BoxingTuning::punchDuration}};

// Calls `visit` with the tuning type an obstacle class is tuned by.
template <class Visit>
auto WithTuningOf(ObstacleClass obstacleClass, Visit visit) {
    // The class is known only at run time, but the visitor needs the tuning type at compile time;
    // each case therefore passes an empty tag whose type carries it. All cases must return the
    // same type, which is why the visitors below spell theirs out.
    switch (obstacleClass) {
        case OC::BounceObstacle: return visit(std::type_identity<BounceTuning>{});
        case OC::RotateOstacle: return visit(std::type_identity<RotateTuning>{});
        case OC::SawBladeObstacle: return visit(std::type_identity<SawBladeTuning>{});
        case OC::BoxingObstacle:
        case OC::ThornObstacle: return visit(std::type_identity<BoxingTuning>{});
        // Static, destroy, bomb and mace obstacles and the two numbered classes have no tuning. A
        // class newly added to the enum also ends here until it gets a case of its own.
        default: return visit(std::type_identity<std::monostate>{});
    }
}

// The overloads let the table walk pick a reader by the field's type. A field of another type
// needs one here and a matching WriteValue.
void ReadValue(Reader& reader, const Json& json, const std::string& path, std::string_view key, float& value) {
    value = reader.Number(json, path, key);
}
void ReadValue(Reader& reader, const Json& json, const std::string& path, std::string_view key, glm::vec3& value) {
    value = reader.Vector(json, path, key);
}
void ReadValue(Reader& reader, const Json& json, const std::string& path, std::string_view key,
               LevelRotateMode& value) {
    value = static_cast<LevelRotateMode>(reader.Name(json, path, key, kRotateModeNames, 0));
}
void ReadValue(Reader& reader, const Json& json, const std::string& path, std::string_view key, LevelLoopType& value) {
    value = static_cast<LevelLoopType>(reader.Name(json, path, key, kLoopTypeNames, 0));
}

ObstacleTuning ParseTuning(Reader& reader, ObstacleClass obstacleClass, const Json& json, const std::string& path) {
    return WithTuningOf(obstacleClass, [&](auto type) -> ObstacleTuning {
        using Tuning = typename decltype(type)::type;
        // The struct's own defaults do not survive: each field in the table is assigned below, so
        // a missing key is faulted and leaves 0, a zero vector or the first name of its list.
        Tuning tuning;
        // The comma fold runs one ReadValue per table entry from first to last, so faults come in
        // table order.
        std::apply([&](const auto&... field) { (ReadValue(reader, json, path, field.key, tuning.*field.member), ...); },
                   kTuningFields<Tuning>);
        return tuning;
    });
}

std::span<const std::string_view> TuningKeys(ObstacleClass obstacleClass) {
    return WithTuningOf(obstacleClass, [](auto type) -> std::span<const std::string_view> {
        using Tuning = typename decltype(type)::type;
        // A static in a generic lambda exists once per tuning type. It is built on first use and
        // then kept, so the returned span stays valid after the call, which a plain local would
        // not allow.
        static const std::vector<std::string_view> keys = std::apply(
            [](const auto&... field) {
                // The four keys that ParseObstacle reads for each kind, followed by those of the
                // table: a saw blade has six tuning fields and so accepts ten keys.
                return std::vector<std::string_view>{"kind", "position", "rotation", "location", field.key...};
            },
            kTuningFields<Tuning>);
        return keys;
    });
}

// Unknown keys are checked late here, because the keys allowed depend on the kind: "rotateTimes"
// belongs on an O10, which rotates, and is faulted on an O1, which is static.
LevelObstacle ParseObstacle(Reader& reader, const Json& json, const std::string& path) {
    LevelObstacle obstacle;
    if (!reader.IsObject(json, path)) return obstacle;
    obstacle.kind = reader.String(json, path, "kind");
    obstacle.transform.position = reader.Vector(json, path, "position");
    obstacle.transform.rotation = reader.Vector(json, path, "rotation");
    obstacle.location = static_cast<LevelObstacle::Location>(reader.Name(json, path, "location", kLocationNames, 0));
    const LevelObstacleKind* kind = LevelDocument::FindObstacleKind(obstacle.kind);
    if (!kind) {
        // A kind that is missing or no string was already faulted by String above; this condition
        // keeps it from being reported twice.
        if (json.contains("kind") && json["kind"].is_string())
            reader.Fault(Join(path, "kind"), "unknown kind '" + obstacle.kind + "'");
        // Without a class neither the allowed keys nor the tuning type can be told, so both steps
        // are left out. The obstacle keeps its kind text and placement, and FootprintOf gives
        // nothing for it.
        return obstacle;
    }
    reader.RejectUnknown(json, path, TuningKeys(kind->obstacleClass));
    obstacle.tuning = ParseTuning(reader, kind->obstacleClass, json, path);
    return obstacle;
}

LevelItem ParseItem(Reader& reader, const Json& json, const std::string& path) {
    LevelItem item;
    if (!reader.IsObject(json, path)) return item;
    reader.RejectUnknown(json, path, {"kind", "position"});
    // An unknown kind is faulted and reads as the first name, ItemCoin.
    item.kind = static_cast<LevelItem::Kind>(reader.Name(json, path, "kind", kItemNames, 0));
    item.position = reader.Vector(json, path, "position");
    return item;
}

// Numbers are written with at most three decimals so the files read cleanly
// and the float -> text -> float trip is exact for the values the generator makes.
double Tidy(float value) {
    // Rounding in double removes the tail a float shows when widened: 0.1f is about 0.1000000015
    // as a double, rounds to 100 thousandths and is written as 0.1. Finer detail is lost, so
    // 1.23456 becomes 1.235.
    double tidy = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    return tidy == 0.0 ? 0.0 : tidy;  // no "-0.0"
}

using OJson = nlohmann::ordered_json;

OJson ToJson(const glm::vec3& v) { return OJson::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

OJson ToJson(const LevelTransform& transform) {
    // A brace list made up of pairs that each start with a string becomes a JSON object, and
    // ordered_json keeps the pairs in the order given instead of sorting them.
    return OJson{{"position", ToJson(transform.position)}, {"rotation", ToJson(transform.rotation)}};
}

// Counterpart of ReadValue, chosen by the field's type in the same way: numbers are rounded, enums
// go out as names.
OJson WriteValue(float value) { return Tidy(value); }
OJson WriteValue(const glm::vec3& value) { return ToJson(value); }
// The array access is unchecked, so the value has to be one of the named modes, as those read
// through Name are.
OJson WriteValue(LevelRotateMode value) { return kRotateModeNames[static_cast<std::size_t>(value)]; }
OJson WriteValue(LevelLoopType value) { return kLoopTypeNames[static_cast<std::size_t>(value)]; }

void WriteTuning(OJson& json, const ObstacleTuning& tuning) {
    // The type held in the variant picks the field table, so the obstacle's class is not needed
    // here. New keys are appended, which puts the tuning after the keys already in the object.
    std::visit(
        [&](const auto& values) {
            using Tuning = std::decay_t<decltype(values)>;
            std::apply([&](const auto&... field) { ((json[field.key] = WriteValue(values.*field.member)), ...); },
                       kTuningFields<Tuning>);
        },
        tuning);
}

}  // namespace

// Hands back a document whatever it finds; a root that is no object gives a default one and a
// single fault under "(root)".
LevelDocument LevelDocument::Parse(const nlohmann::json& json, std::string_view fileName,
                                   std::vector<std::string>& faults) {
    Reader reader(fileName, faults);
    LevelDocument document;
    if (!json.is_object()) {
        reader.Fault("(root)", "expected an object");
        return document;
    }
    // The empty path stands for the root, so faults at this level name just the key.
    reader.RejectUnknown(json, "",
                         {"levelName", "isBonusLevel", "road", "mapEntity", "mapObstacle", "items", "key", "castle"});
    document.levelName = reader.String(json, "", "levelName");
    document.isBonusLevel = reader.Bool(json, "", "isBonusLevel");
    if (const Json* road = reader.Member(json, "", "road", true)) document.road = ParseRoad(reader, *road, "road");
    // The null test has to come first, since IsObject is given the dereferenced pointer. A missing
    // member is faulted by Member and one of the wrong type by IsObject; the marker list stays
    // empty either way.
    if (const Json* mapEntity = reader.Member(json, "", "mapEntity", true);
        mapEntity && reader.IsObject(*mapEntity, "mapEntity")) {
        reader.RejectUnknown(*mapEntity, "mapEntity", {"entityTempTFList"});
        reader.Array(*mapEntity, "mapEntity", "entityTempTFList", [&](const Json& marker, const std::string& at) {
            document.mapEntity.entityTempTFList.push_back(reader.Vector(marker, at));
        });
    }
    if (const Json* mapObstacle = reader.Member(json, "", "mapObstacle", true);
        mapObstacle && reader.IsObject(*mapObstacle, "mapObstacle")) {
        reader.RejectUnknown(*mapObstacle, "mapObstacle", {"cachedObstacleList"});
        // Paths grow with the nesting, as in mapObstacle.cachedObstacleList[3].position for the
        // fourth obstacle.
        reader.Array(*mapObstacle, "mapObstacle", "cachedObstacleList",
                     [&](const Json& obstacle, const std::string& at) {
                         document.mapObstacle.cachedObstacleList.push_back(ParseObstacle(reader, obstacle, at));
                     });
    }
    reader.Array(json, "", "items", [&](const Json& item, const std::string& at) {
        document.items.push_back(ParseItem(reader, item, at));
    });
    // The key and the castle are optional: absent, they add no fault and leave their member empty.
    // A key object with a bad position still sets the member, with a zero vector or zero
    // components beside the fault.
    if (const Json* key = reader.Member(json, "", "key", false); key && reader.IsObject(*key, "key")) {
        reader.RejectUnknown(*key, "key", {"position"});
        document.key = reader.Vector(*key, "key", "position");
    }
    if (const Json* castle = reader.Member(json, "", "castle", false); castle && reader.IsObject(*castle, "castle")) {
        reader.RejectUnknown(*castle, "castle", {"key"});
        document.castle = LevelCastle{reader.String(*castle, "castle", "key")};
    }
    return document;
}

// Empty only when the file could not be read as JSON. A file with wrong content still gives a
// document, and the faults it added are the sign of that.
std::optional<LevelDocument> LevelDocument::Load(const std::filesystem::path& path, std::vector<std::string>& faults) {
    std::optional<nlohmann::json> json = JsonFile::Read(path, faults);
    if (!json) return std::nullopt;
    // The temporary name string lives until this whole expression is done, which covers the view
    // that Parse and its reader hold.
    return Parse(*json, path.filename().string(), faults);
}

// Has to stay in step with Parse: a key written here that is not in the matching RejectUnknown
// list is faulted on the next load, and so is a required key left out.
nlohmann::ordered_json LevelDocument::ToJson() const {
    OJson roadJson{{"startZ", Tidy(road.startZ)}, {"length", Tidy(road.length)}, {"width", Tidy(road.width)}};
    OJson lines = OJson::array();
    for (float line : road.lane.lines) lines.push_back(Tidy(line));
    roadJson["lane"] = OJson{{"startZ", Tidy(road.lane.startZ)}, {"endZ", Tidy(road.lane.endZ)}, {"lines", lines}};
    OJson fences = OJson::array();
    for (const LevelFence& fence : road.cachedFencesTransform) {
        // The leading :: is needed: in a member function a plain ToJson finds
        // LevelDocument::ToJson, which takes no arguments, and the lookup stops before it reaches
        // the helpers above.
        OJson fenceJson = ::ToJson(fence.transform);
        // Added to the transform's own object, giving the flat form that ParseFence reads.
        fenceJson["length"] = Tidy(fence.length);
        fences.push_back(fenceJson);
    }
    roadJson["cachedFencesTransform"] = fences;
    roadJson["gateContainer"] = ::ToJson(road.gateContainer);
    roadJson["cachedGateTransform"] = ::ToJson(road.cachedGateTransform);
    roadJson["cachedMergeLineTransform"] = ::ToJson(road.cachedMergeLineTransform);
    roadJson["cachedBossStageTransform"] = ::ToJson(road.cachedBossStageTransform);
    roadJson["cachedPlayerFightTransform"] = ::ToJson(road.cachedPlayerFightTransform);
    roadJson["cachedBossFightTransform"] = ::ToJson(road.cachedBossFightTransform);
    roadJson["cachedCameraFightTransform"] = ::ToJson(road.cachedCameraFightTransform);
    roadJson["cachedBonusAreaTransform"] = ::ToJson(road.cachedBonusAreaTransform);
    roadJson["cachedCastleFightTransform"] = ::ToJson(road.cachedCastleFightTransform);
    if (road.endLine) roadJson["endLine"] = ::ToJson(*road.endLine);

    OJson markers = OJson::array();
    for (const glm::vec3& marker : mapEntity.entityTempTFList) markers.push_back(::ToJson(marker));
    OJson obstacles = OJson::array();
    for (const LevelObstacle& obstacle : mapObstacle.cachedObstacleList) {
        OJson obstacleJson{{"kind", obstacle.kind},
                           {"position", ::ToJson(obstacle.transform.position)},
                           {"rotation", ::ToJson(obstacle.transform.rotation)},
                           {"location", kLocationNames[static_cast<std::size_t>(obstacle.location)]}};
        // Comes after the common keys so that they lead each written obstacle.
        WriteTuning(obstacleJson, obstacle.tuning);
        obstacles.push_back(obstacleJson);
    }
    OJson itemsJson = OJson::array();
    for (const LevelItem& item : items)
        itemsJson.push_back(OJson{{"kind", ItemKindName(item.kind)}, {"position", ::ToJson(item.position)}});

    OJson json{{"levelName", levelName}, {"isBonusLevel", isBonusLevel}, {"road", roadJson}};
    json["mapEntity"] = OJson{{"entityTempTFList", markers}};
    json["mapObstacle"] = OJson{{"cachedObstacleList", obstacles}};
    json["items"] = itemsJson;
    // An unset key or castle is left out, not written as null, because Parse would take a null as
    // present and fault it for being no object.
    if (key) json["key"] = OJson{{"position", ::ToJson(*key)}};
    if (castle) json["castle"] = OJson{{"key", castle->key}};
    return json;
}

// The table is a constant with static storage, so this span and the pointers from FindObstacleKind
// hold for the whole run.
std::span<const LevelObstacleKind> LevelDocument::ObstacleKinds() { return kKinds; }

const LevelObstacleKind* LevelDocument::FindObstacleKind(std::string_view kind) {
    auto found = std::find_if(kKinds.begin(), kKinds.end(), [&](const LevelObstacleKind& k) { return k.kind == kind; });
    return found == kKinds.end() ? nullptr : &*found;
}

std::string_view LevelDocument::ClassName(ObstacleClass obstacleClass) {
    // Unchecked, so the class has to be one with a name in the table.
    return kClassNames[static_cast<std::size_t>(obstacleClass)];
}

std::string_view LevelDocument::ItemKindName(LevelItem::Kind kind) {
    return kItemNames[static_cast<std::size_t>(kind)];
}

// Gives the axis-aligned box in world x and z that an obstacle can cover: the kind's template,
// widened by the travel of moving parts, mirrored for the left side, then turned and moved into
// place. Mirroring has to precede turning, because it flips the obstacle's own x axis. Height and
// the rotations about x and z play no part.
std::optional<LevelArea> LevelDocument::FootprintOf(const LevelObstacle& obstacle) {
    const LevelObstacleKind* kind = FindObstacleKind(obstacle.kind);
    if (!kind) return std::nullopt;
    // The saw blades' templates are all zeros, a point at the origin, so their box gets its whole
    // size from the reach below.
    LevelArea local{kind->minX, kind->maxX, kind->minZ, kind->maxZ};
    // Widens the box to hold a part of partRadius at both ends of its travel, and so on the
    // straight line between them. Both ends enter both the minimum and the maximum, so their order
    // does not matter and the box never shrinks.
    auto reach = [&](float fromX, float toX, float fromZ, float toZ) {
        float r = kind->partRadius;
        local.minX = std::min({local.minX, fromX - r, toX - r});
        local.maxX = std::max({local.maxX, fromX + r, toX + r});
        local.minZ = std::min({local.minZ, fromZ - r, toZ - r});
        local.maxZ = std::max({local.maxZ, fromZ + r, toZ + r});
    };
    if (const auto* saw = std::get_if<SawBladeTuning>(&obstacle.tuning)) {
        // The absolute value keeps the range usable when one factor is negative. A rangeValue of 4
        // with a factor of 1 on an O13, radius 1, gives x from -5 to 5 and z from -1 to 1.
        float range = std::abs(saw->rangeValue * saw->rangeFactor);
        reach(-range, range, 0.0f, 0.0f);
    } else if (const auto* boxing = std::get_if<BoxingTuning>(&obstacle.tuning);
               boxing && kind->obstacleClass == ObstacleClass::BoxingObstacle) {
        // Thorns hold the same tuning type but do not come here; they keep their template. For an
        // O15, radius 1, with x going from 8 to 2, the button's -1 to 1 grows to -1 to 9.
        reach(boxing->targetStartPos.x, boxing->targetEndPos.x, boxing->targetStartPos.z, boxing->targetEndPos.z);
    }
    // The bounds trade places as they change sign, so the minimum stays below the maximum: x from
    // -1 to 9 becomes -9 to 1. The other locations keep the template as it is.
    if (obstacle.location == LevelObstacle::Location::Left) local = {-local.maxX, -local.minX, local.minZ, local.maxZ};

    // Bounding box of the turned rectangle.
    float yaw = glm::radians(obstacle.transform.rotation.y);
    // Absolute values serve the half sizes, which grow alike for a turn either way; the centre
    // needs the signed ones.
    float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
    // Centre and half size are handled apart because an off-centre box, such as that of a boxing
    // glove, swings around the obstacle's origin and not around its own middle.
    float centreX = (local.minX + local.maxX) * 0.5f, centreZ = (local.minZ + local.maxZ) * 0.5f;
    float halfX = (local.maxX - local.minX) * 0.5f, halfZ = (local.maxZ - local.minZ) * 0.5f;
    float cosYaw = std::cos(yaw), sinYaw = std::sin(yaw);
    // A yaw turns +z towards +x: x' = x cos + z sin, z' = -x sin + z cos.
    float worldX = obstacle.transform.position.x + centreX * cosYaw + centreZ * sinYaw;
    // With a yaw of 90 degrees, a local centre 4 along x ends up 4 towards negative z from the
    // obstacle's position.
    float worldZ = obstacle.transform.position.z - centreX * sinYaw + centreZ * cosYaw;
    // Half sizes of 2 and 0.5, an O2, swap at 90 degrees and become about 1.77 each at 45, so for
    // slanted obstacles the box is larger than the turned rectangle inside it.
    float extentX = halfX * c + halfZ * s, extentZ = halfX * s + halfZ * c;
    return LevelArea{worldX - extentX, worldX + extentX, worldZ - extentZ, worldZ + extentZ};
}
