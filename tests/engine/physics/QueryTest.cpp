/*
 * Exercises the sphere cast and the sphere overlap against boxes and spheres on chosen layers. The
 * colliders are placed so that the expected distances follow from simple geometry, and the layer
 * mask decides which of them count. Results name the individual collider, not just the body it
 * belongs to. Some tests query without stepping first, because queries have to see the scene as it
 * stands.
 */
#include "PhysicsFixture.h"

#include <algorithm>

using namespace rt;

namespace {

constexpr int kBoss = 7;
constexpr int kObstacle = 8;
constexpr int kItem = 14;
constexpr PhysicsLayers::Mask kObstacleMask = 1u << kObstacle;
constexpr PhysicsLayers::Mask kBossMask = 1u << kBoss;

bool Contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

TEST_F(PhysicsFixture, SphereCastHitsTheNearestColliderOfTheMask) {
    // This box is a trigger, so the first case also shows that casts hit triggers.
    BoxCollider* far = AddBox(Make("far", {0, 0, 10}, kObstacle), {2, 2, 2}, true);
    BoxCollider* near = AddBox(Make("near", {0, 0, 6}, kBoss), {2, 2, 2});
    AddBox(Make("aside", {10, 0, 3}, kObstacle), {2, 2, 2});
    AddBox(Make("behind", {0, 0, -5}, kObstacle), {2, 2, 2});
    // The sphere starts inside this one: a cast does not report it.
    AddBox(Make("around", {0, 0, 0.5f}, kObstacle), {1, 1, 1});

    struct Case {
        PhysicsLayers::Mask mask;
        const Collider* collider;
        float distance;
    };
    const Case cases[] = {
        {kObstacleMask, far, 8.0f},  // face at z = 9, less the radius
        {kBossMask, near, 4.0f},
        {kObstacleMask | kBossMask, near, 4.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2, yet the distances stay in world units. For near, the face is
        // at z = 5, so the centre travels 5 - 1 = 4, and the contact point lies one radius further
        // on.
        ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 1.0f, {0, 0, 2}, 100.0f, c.mask, hit)) << c.mask;
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_NEAR(hit.point.z, c.distance + 1.0f, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    }
    RaycastHit hit;
    // Layer 3 holds no collider here.
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 100.0f, 1u << 3, hit));
    // The sphere needs 4 units of travel to touch near and is given 3.
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 3.0f, kBossMask, hit));  // too short
}

TEST_F(PhysicsFixture, SphereCastTellsThePartsOfABodyApart) {
    // One body, two parts in a row on two layers: the cast passes through
    // the nearer part when its layer is not asked for.
    GameObject* truck = Make("truck", {0, 0, 10});
    AddBody(truck, true);
    GameObject* cab = GameObject::Create("cab", &truck->transform());
    cab->SetLayer(kBoss);
    BoxCollider* cabBox = AddBox(cab, {2, 2, 2});
    GameObject* load = GameObject::Create("load", &truck->transform());
    load->SetLayer(kObstacle);
    load->transform().SetLocalPosition({0, 0, 4});
    BoxCollider* loadBox = AddBox(load, {2, 2, 2});
    Step();

    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 50.0f, kObstacleMask, hit));
    EXPECT_EQ(hit.collider, loadBox);
    // The load's centre is at 10 + 4 = 14 and its face at 13, less the radius of 0.5. The cab's
    // face at 9 gives 8.5 in the same way.
    EXPECT_NEAR(hit.distance, 12.5f, 0.02f);
    ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 50.0f, kObstacleMask | kBossMask, hit));
    EXPECT_EQ(hit.collider, cabBox);
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
}

TEST_F(PhysicsFixture, OverlapSphereListsEachMaskedColliderOnce) {
    BoxCollider* right = AddBox(Make("right", {3, 0, 0}, kObstacle), {1, 1, 1});
    // Spans z = 3.5 to 5.5, so it straddles the query radius of 5: touching is enough, lying
    // wholly inside is not required. The box named beyond starts at z = 6 and stays out.
    BoxCollider* ahead = AddBox(Make("ahead", {0, 0, 4.5f}, kBoss), {2, 2, 2}, true);
    AddBox(Make("beyond", {0, 0, 7}, kObstacle), {2, 2, 2});
    // A body of two parts on two layers, left of the centre.
    GameObject* cart = Make("cart", {-3, 0, 0}, kObstacle);
    AddBody(cart, true);
    BoxCollider* hull = AddBox(cart, {1, 1, 1});
    GameObject* flag = GameObject::Create("flag", &cart->transform());
    flag->SetLayer(kItem);
    flag->transform().SetLocalPosition({0, 1, 0});
    SphereCollider* pennant = AddSphere(flag, 0.5f);
    Step();

    std::vector<Collider*> found;
    physics.OverlapSphere({0, 0, 0}, 5.0f, kObstacleMask, found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(Contains(found, right));
    EXPECT_TRUE(Contains(found, hull));

    // The list is passed in again without being cleared. A size of 2 shows that a query replaces
    // the old contents and does not append to them.
    physics.OverlapSphere({0, 0, 0}, 5.0f, kBossMask | (1u << kItem), found);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(Contains(found, ahead));
    EXPECT_TRUE(Contains(found, pennant));

    // The closest surfaces are 2.5 away, so even a mask of all layers finds nothing.
    physics.OverlapSphere({0, 0, 0}, 1.0f, PhysicsLayers::kAllLayers, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsFixture, QueriesSeeCollidersAddedSinceTheLastStep) {
    BoxCollider* box = AddBox(Make("box", {0, 0, 5}, kObstacle), {1, 1, 1});
    RaycastHit hit;
    // There is no Step before this cast: the new box has to be found anyway.
    ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, kObstacleMask, hit));
    EXPECT_EQ(hit.collider, box);
    // Leaving works the same way as joining, with no step needed before the next query.
    box->gameObject().SetActive(false);
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, kObstacleMask, hit));
}
