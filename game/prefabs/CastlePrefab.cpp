/*
 * Assembles the castle from primitive shapes and empty nodes and fills in the Castle component
 * that the battle reads. Build makes an inactive root with that component, then a Builder adds
 * three alternative models, the shared door, ramp and flags, the route points and two fireworks,
 * storing pointers to them in the component. The models stand in the same place, each with walls
 * of its own. Stone parts are gathered in one renderer list and carry no colour, so that one
 * material can dress them; roofs, door, ramp and flags keep their colours.
 */
#include "game/prefabs/CastlePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/WorldText.h"
#include "game/fight/Castle.h"
#include "game/prefabs/MapShapes.h"

#include <array>

namespace {

using rt::MeshKind;
using namespace MapShapes;

constexpr float kWall = CastlePrefab::kWallHeight;
constexpr float kFront = CastlePrefab::kFrontZ;
// Measured to the centre line of the side walls: with kThickness 1.5 their outer faces lie at x =
// ±10.75.
constexpr float kHalfWidth = 10.0f;
constexpr float kBackZ = 11.0f;
constexpr float kThickness = 1.5f;
constexpr float kGateWidth = 4.0f;
constexpr float kGateHeight = 5.0f;

// Bright stone: sand, sky, blush and mint, each lit like the road.
struct Stone {
    // Also the key in the material store: Materials reuses an entry of this name and leaves its
    // colour as it is.
    const char* name;
    glm::vec4 color;
};
constexpr std::array<Stone, 4> kStones{{
    {"CastleSand", {0.96f, 0.86f, 0.64f, 1.0f}},
    {"CastleSky", {0.74f, 0.84f, 0.97f, 1.0f}},
    {"CastleBlush", {0.98f, 0.78f, 0.78f, 1.0f}},
    {"CastleMint", {0.72f, 0.93f, 0.82f, 1.0f}},
}};
constexpr glm::vec4 kRoofRed{0.90f, 0.26f, 0.24f, 1.0f};
constexpr glm::vec4 kRoofBlue{0.24f, 0.44f, 0.90f, 1.0f};
constexpr glm::vec4 kDoor{0.42f, 0.26f, 0.16f, 1.0f};
constexpr glm::vec4 kWood{0.80f, 0.56f, 0.32f, 1.0f};
constexpr glm::vec4 kPole{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kEnemyFlag{0.94f, 0.23f, 0.28f, 1.0f};  // the enemies' skin colour

// Adds parts to one castle, held by reference, so the Castle has to outlive the builder. The model
// methods append to castleRendererList through Stone, so each is to run once per castle.
class Builder {
public:
    explicit Builder(Castle& castle) : castle_(castle) {}

    // A stone part: it draws in the castle's material, so it carries no colour of its own.
    void Stone(rt::Transform* at, MeshKind mesh, const glm::vec3& position, const glm::vec3& scale,
               const glm::vec3& euler = glm::vec3(0.0f)) {
        // ClearColor drops the white passed here. A part made with Shape directly, like a roof,
        // keeps its colour and stays out of the list.
        rt::MeshRenderer* renderer = Shape("Stone", at, mesh, position, scale, glm::vec4(1.0f), euler);
        renderer->ClearColor();
        castle_.castleRendererList.emplace_back(renderer);
    }

    // Merlons along the top of a wall running from `from` to `to` at height `top`.
    void Battlements(rt::Transform* at, glm::vec3 from, glm::vec3 to, float top) {
        const glm::vec3 step = to - from;
        // One gap per full 2 units, stretched to fit, with a merlon at both ends: the front run
        // from x = -10 to -3 is 7 long, which gives 3 gaps of 2.33 and 4 merlons. A run must be at
        // least 2 long, because count is the divisor below.
        const int count = static_cast<int>(glm::length(step) / 2.0f);
        for (int i = 0; i <= count; i += 1) {
            const glm::vec3 p = from + step * (static_cast<float>(i) / static_cast<float>(count));
            Stone(at, MeshKind::Box, {p.x, top + 0.5f, p.z}, glm::vec3(0.9f, 1.0f, 0.9f));
        }
    }

    void RoundTower(rt::Transform* at, float x, float z, float radius, float height, const glm::vec4& roof) {
        // The cylinder mesh is 2 units tall, hence half the height as its scale. The roof is 4
        // high and 1.2 times as wide as the tower: radius 2.4 and height 12 give a roof 5.76 wide
        // with its tip at 16.
        Stone(at, MeshKind::Cylinder, {x, 0.5f * height, z}, {2.0f * radius, 0.5f * height, 2.0f * radius});
        Shape("Roof", at, MeshKind::Cone, {x, height + 2.0f, z}, {2.4f * radius, 4.0f, 2.4f * radius}, roof);
    }

    void SquareTower(rt::Transform* at, float x, float z, float size, float height) {
        Stone(at, MeshKind::Box, {x, 0.5f * height, z}, {size, height, size});
        // Half a merlon in from the edge, so the merlons' outer faces are flush with the tower:
        // size 7 gives 3.05, and 3.05 + 0.45 = 3.5. Only the front and back edges get a row.
        const float h = 0.5f * size - 0.45f;
        Battlements(at, {x - h, 0.0f, z - h}, {x + h, 0.0f, z - h}, height);
        Battlements(at, {x - h, 0.0f, z + h}, {x + h, 0.0f, z + h}, height);
    }

    // The walls every model shares the outline of: front with its gate, sides and back.
    void Walls(rt::Transform* at, float height) {
        // The wall on either side of the gate: (20 - 4) / 2 = 8 wide, centred at x = ±6 and so
        // filling 2 to 10.
        const float side = 0.5f * (2.0f * kHalfWidth - kGateWidth);
        for (float sign : {-1.0f, 1.0f})
            Stone(at, MeshKind::Box, {sign * (0.5f * kGateWidth + 0.5f * side), 0.5f * height, kFront},
                  {side, height, kThickness});
        // The piece over the opening is 3 high and centred at 6.5, filling from the gate's top at
        // 5 to the wall's top at 8.
        Stone(at, MeshKind::Box, {0.0f, 0.5f * (height + kGateHeight), kFront},
              {kGateWidth, height - kGateHeight, kThickness});
        // Taken between centre lines, -4 to 11, so the side walls run 0.75 into the front and back
        // walls and leave no gap.
        const float depth = kBackZ - kFront;
        for (float sign : {-1.0f, 1.0f})
            Stone(at, MeshKind::Box, {sign * kHalfWidth, 0.5f * height, kFront + 0.5f * depth},
                  {kThickness, height, depth});
        Stone(at, MeshKind::Box, {0.0f, 0.5f * height, kBackZ}, {2.0f * kHalfWidth, height, kThickness});
        // The rows stop at x = ±3, which keeps merlons off the stretch above the gate. Only the
        // front is crowned here; a model that wants more adds its own.
        Battlements(at, {-kHalfWidth, 0.0f, kFront - 0.3f}, {-0.5f * kGateWidth - 1.0f, 0.0f, kFront - 0.3f}, height);
        Battlements(at, {0.5f * kGateWidth + 1.0f, 0.0f, kFront - 0.3f}, {kHalfWidth, 0.0f, kFront - 0.3f}, height);
    }

    // Two round towers by the gate and a square keep behind.
    rt::GameObject* TwinTowers(rt::Transform* root) {
        rt::GameObject* model = Node("Castle_TwinTowers", root);
        rt::Transform* at = &model->transform();
        Walls(at, kWall);
        // The towers sit on the outer ends of the front wall, at x = ±10, and rise 4 above it.
        for (float sign : {-1.0f, 1.0f}) RoundTower(at, sign * kHalfWidth, kFront, 2.4f, 12.0f, kRoofRed);
        // The keep spans z = 4 to 11, so its back merges into the back wall.
        SquareTower(at, 0.0f, 7.5f, 7.0f, 14.0f);
        return model;
    }

    // Four square corner towers with battlements all round.
    rt::GameObject* Fortress(rt::Transform* root) {
        rt::GameObject* model = Node("Castle_Fortress", root);
        rt::Transform* at = &model->transform();
        Walls(at, kWall);
        for (float x : {-kHalfWidth, kHalfWidth})
            for (float z : {kFront, kBackZ}) SquareTower(at, x, z, 4.5f, 11.5f);
        // Starts 2.5 in from each end because the corner towers reach 2.25 inward.
        Battlements(at, {-kHalfWidth + 2.5f, 0.0f, kBackZ}, {kHalfWidth - 2.5f, 0.0f, kBackZ}, kWall);
        return model;
    }

    // A tall blue-roofed tower over the courtyard, small towers at the front corners.
    rt::GameObject* Citadel(rt::Transform* root) {
        rt::GameObject* model = Node("Castle_Citadel", root);
        rt::Transform* at = &model->transform();
        Walls(at, kWall);
        for (float sign : {-1.0f, 1.0f}) RoundTower(at, sign * kHalfWidth, kFront, 1.9f, 10.5f, kRoofBlue);
        for (float sign : {-1.0f, 1.0f}) RoundTower(at, sign * kHalfWidth, kBackZ, 1.9f, 10.5f, kRoofBlue);
        RoundTower(at, 0.0f, 7.5f, 3.2f, 18.0f, kRoofBlue);
        return model;
    }

    // The part every model has: the door in the gate, the ramp up to the
    // player's flag, the two flags.
    void Common(rt::Transform* root) {
        // At z = -3.4 the door lies within the wall's depth of -4.75 to -3.25, set back from the
        // front face.
        Shape("Door", root, MeshKind::Box, {0.0f, 0.5f * kGateHeight, kFront + 0.6f}, {kGateWidth, kGateHeight, 0.2f},
              kDoor);
        // A wooden ramp climbs from the road to the top of the front wall, left of the gate.
        const float rampLength = 11.0f;
        // The ramp meets the wall's outer face at z = -4.75 and its foot is at -15.75. Points
        // repeats the length 11 and x = -6.5 for the player's route, so they have to change
        // together.
        Shape("Ramp", root, MeshKind::Wedge, {-6.5f, 0.5f * kWall, kFront - 0.5f * kThickness - 0.5f * rampLength},
              {2.4f, kWall, rampLength}, kWood);
        castle_.flagPlayer = Flag(root, "FlagPlayer", -8.6f, -1.0f, kGold);
        castle_.flagEnemy = Flag(root, "FlagEnemy", 8.6f, 1.0f, kEnemyFlag);
    }

    // A pole on the road against the front wall, rising well above it; the
    // cloth flies outward, lowered at the pole's foot.
    rt::Transform* Flag(rt::Transform* root, const char* name, float x, float outward, const glm::vec4& color) {
        rt::GameObject* base = Node(std::string(name) + "Pole", root, {x, 0.0f, kFront - 0.5f * kThickness - 0.3f});
        Shape("Pole", &base->transform(), MeshKind::Cylinder, {0.0f, 9.0f, 0.0f}, {0.3f, 9.0f, 0.3f}, kPole);
        Shape("Knob", &base->transform(), MeshKind::Sphere, {0.0f, 18.1f, 0.0f}, glm::vec3(0.6f), kGold);
        // This node carries the cloth and stripe and is the one returned, so moving it raises the
        // flag while pole and knob stay put.
        rt::GameObject* flag = Node(name, &base->transform(), glm::vec3(0.0f));
        // Centred 1.45 out and 2.7 wide, the cloth runs from 0.1 to 2.8 beside the pole; an
        // outward of -1 or 1 picks the side.
        Shape("Cloth", &flag->transform(), MeshKind::Box, {outward * 1.45f, 1.4f, 0.0f}, {2.7f, 1.7f, 0.12f}, color);
        Shape("Stripe", &flag->transform(), MeshKind::Box, {outward * 1.45f, 1.4f, -0.08f}, {2.7f, 0.35f, 0.05f},
              kHazardWhite);
        return &flag->transform();
    }

    // The routes and standing points the battle reads.
    void Points(rt::Transform* root) {
        auto point = [root](const char* name, glm::vec3 at, float yaw = 0.0f) {
            return &Node(name, root, at, {0.0f, yaw, 0.0f})->transform();
        };
        // Gives -4 - 0.75 - 11 = -15.75. The player's route starts 1 before it on the road, climbs
        // to the wall's top at z = -4.95 and ends on the wall's centre line.
        const float rampFoot = kFront - 0.5f * kThickness - 11.0f;
        castle_.waypointPlayer = {point("WaypointPlayer_0", {-6.5f, 0.0f, rampFoot - 1.0f}),
                                  point("WaypointPlayer_1", {-6.5f, kWall, kFront - 0.5f * kThickness - 0.2f}),
                                  point("WaypointPlayer_2", {-6.5f, kWall, kFront})};
        // The enemies' route starts in the courtyard, passes through the gate and ends 4 out on
        // the road.
        castle_.waypointEnemy = {point("WaypointEnemy_0", {0.0f, 0.0f, 1.0f}), point("WaypointEnemy_1", {0.0f, 0.0f, kFront}),
                                 point("WaypointEnemy_2", {0.0f, 0.0f, kFront - 4.0f})};
        castle_.playerFlagTransform = point("PlayerFlag", {-7.6f, kWall, kFront - 0.2f}, 180.0f);
        castle_.enemyFlagTransform = point("EnemyFlag", {7.6f, kWall, kFront - 0.2f}, 180.0f);
        castle_.enemyJumpTransform = point("EnemyJump", {5.5f, 0.0f, kFront - 7.0f});
        castle_.enemyGateTransform = point("EnemyGate", {0.0f, 0.0f, kFront});
    }

    // Three bursts of colour, one after the other, again and again.
    rt::GameObject* Firework(rt::Transform* root, const char* name, glm::vec3 at) {
        rt::GameObject* firework = Node(name, root, at);
        constexpr std::array<glm::vec4, 3> kColors{{{1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.75f, 1.0f},
                                                     {0.35f, 0.9f, 1.0f, 1.0f}}};
        const std::array<glm::vec3, 3> offsets{{{-2.5f, 0.0f, 0.0f}, {2.5f, 2.0f, 1.0f}, {0.0f, 4.0f, -1.0f}}};
        for (std::size_t i = 0; i < kColors.size(); ++i) {
            rt::ParticleSettings burst;
            burst.duration = 1.2f;
            burst.looping = true;
            // The shells go off at 0, 0.4 and 0.8 s of the same 1.2 s cycle, which is what puts
            // them one after the other.
            burst.bursts = {{0.4f * static_cast<float>(i), 70}};
            burst.startColor = kColors[i];
            burst.startSize = {0.35f, 0.6f};
            burst.startSpeed = {6.0f, 10.0f};
            burst.startLifetime = {0.8f, 1.3f};
            burst.gravity = 0.3f;
            burst.shapeRadius = 0.3f;
            // Room for two bursts of 70: particles live up to 1.3 s, longer than the cycle, so the
            // last of one burst can still be there when the next starts.
            burst.maxParticles = 140;
            rt::GameObject* shell = Node("Shell", &firework->transform(), offsets[i]);
            shell->AddComponent<rt::ParticleSystem>(burst);
        }
        firework->SetActive(false);
        return firework;
    }

    void Materials() {
        rt::RenderAssets* assets = rt::RenderAssets::Current();
        if (!assets) return;  // headless: the stone draws nowhere
        for (const auto& stone : kStones) {
            // An id at or past Count means the name is not in the store yet. Adding only then lets
            // a second castle share the materials.
            rt::MaterialId found = assets->materials.Find(stone.name);
            if (found >= assets->materials.Count()) {
                rt::Material material;
                material.name = stone.name;
                material.color = stone.color;
                found = assets->materials.Add(material);
            }
            castle_.castleMaterialList.push_back(found);
        }
    }

private:
    Castle& castle_;
};

}  // namespace

Castle* CastlePrefab::Build(rt::Transform* parent) {
    rt::GameObject* root = Node("Castle", parent);
    root->SetActive(false);  // wired before anything wakes; shown on castle levels only
    auto* castle = root->AddComponent<Castle>();
    Builder builder(*castle);
    rt::Transform* at = &root->transform();
    // Braces evaluate left to right, so the stone renderers are listed model by model in this same
    // order.
    castle->castleList = {builder.TwinTowers(at), builder.Fortress(at), builder.Citadel(at)};
    builder.Common(at);
    builder.Points(at);
    castle->effectFirework1 = builder.Firework(at, "Firework1", {-6.0f, 17.0f, -3.0f});
    castle->effectFirework2 = builder.Firework(at, "Firework2", {6.0f, 19.0f, -2.0f});
    // The outcome high over the gate, against the sky.
    rt::GameObject* result = Node("Result", at, {0.0f, kWall + 11.0f, kFront - 1.0f});
    castle->resultLabel = result->AddComponent<rt::WorldText>(std::string(), Castle::kResultSize);
    result->SetActive(false);
    builder.Materials();
    return castle;
}
