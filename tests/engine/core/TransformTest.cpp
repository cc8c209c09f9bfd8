/*
 * Checks the transform tree: world poses derived from local ones, reparenting, sibling order,
 * rotation helpers and copies made from a prefab. The tests build small hierarchies in a runtime
 * of their own, change something above or beside a part, and compare the pose read back with one
 * worked out by hand or with glm. Angles are in degrees, and forward is +z.
 */
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace rt;

namespace {
// Turns by degrees leave small rounding errors, so exact equality would be too strict.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Runtime runtime;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // The quarter turn about y carries the child's offset from +z to +x, which gives 10 + 1.
    ExpectNear(child->transform().position(), {11, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // With true the world pose is kept and the local one recomputed; moving the old parent
    // afterwards must no longer matter.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {11, 0, 0});
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {11, 0, 0});
}

// World matrices are rebuilt on read from what changed above them: every
// kind of change must reach a grandchild that was read before it, and its
// version must move exactly when its world pose does.
TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
    Runtime runtime;
    Transform& root = GameObject::Create("root")->transform();
    Transform& middle = GameObject::Create("middle", &root)->transform();
    Transform& leaf = GameObject::Create("leaf", &middle)->transform();
    Transform& other = GameObject::Create("other")->transform();
    middle.SetLocalPosition({0, 1, 0});
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.position(), {0, 1, 1});

    unsigned version = leaf.version();
    other.SetLocalPosition({5, 0, 0});  // unrelated
    leaf.SetLocalPosition({0, 0, 1});   // the same value
    // A scale of one is what the part already has, so this too is no change.
    middle.SetLocalScale({1, 1, 1});
    EXPECT_EQ(leaf.version(), version);
    ExpectNear(leaf.position(), {0, 1, 1});

    // Takes over the new version on each call, so every change is measured against the one before
    // it.
    const auto expectMoved = [&](glm::vec3 expected) {
        EXPECT_NE(leaf.version(), version);
        version = leaf.version();
        ExpectNear(leaf.position(), expected);
        EXPECT_EQ(leaf.version(), version);  // reading does not move it
    };
    root.SetLocalPosition({10, 0, 0});
    expectMoved({10, 1, 1});
    root.SetLocalPosition({20, 0, 0});  // twice without a read between
    root.SetLocalPosition({30, 0, 0});
    expectMoved({30, 1, 1});
    middle.SetLocalEulerAngles({0, 90, 0});
    // The middle sits at 30, 1, 0, and its turn swings the leaf's offset from z to x.
    expectMoved({31, 1, 0});
    root.SetLocalScale({2, 2, 2});
    // The root's scale doubles both offsets below it: the middle's height becomes 2 and the leaf's
    // reach along x becomes 2, giving 30 + 2.
    expectMoved({32, 2, 0});
    other.SetLocalPosition({0, 0, 7});
    // With false the local pose is kept, so the middle lands at 0, 1, 7 and its turned leaf one
    // further along x.
    middle.SetParent(&other, false);
    expectMoved({1, 1, 7});
}

// A world matrix is the product of the local translate-rotate-scale matrices
// down the chain, whether a part is turned or rests unturned, with uneven
// scales at every level.
TEST(TransformTest, WorldMatrixIsTheProductOfTheLocalPosesAboveIt) {
    Runtime runtime;
    struct LocalPose {
        glm::vec3 position, degrees, scale;
    };
    const LocalPose chain[] = {
        {{3, -1, 2}, {10, 40, -25}, {2, 1, 0.5f}},
        {{0, 0.6f, 0}, {0, 0, 0}, {0.5f, 3, 1}},  // unturned under a turned parent
        {{-0.4f, 0.5f, 0.1f}, {-70, 5, 30}, {1, 1, 1}},
        {{0, -0.1f, 0.2f}, {0, 0, 0}, {0.2f, 0.3f, 0.4f}},
    };
    Transform* parent = nullptr;
    glm::mat4 expected(1.0f);
    for (const LocalPose& pose : chain) {
        Transform& part = GameObject::Create("part", parent)->transform();
        part.SetLocalPosition(pose.position);
        part.SetLocalEulerAngles(pose.degrees);
        part.SetLocalScale(pose.scale);
        // Each local pose is multiplied on the right, so scale acts first, then rotation, then
        // translation, and the parents' poses after that.
        expected = expected * glm::translate(glm::mat4(1.0f), pose.position) *
                   glm::mat4_cast(rotation::FromEuler(pose.degrees)) * glm::scale(glm::mat4(1.0f), pose.scale);
        // The whole matrix is compared because uneven scales under a turned parent can shear a
        // part, which position, rotation and scale alone could not show.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(part.localToWorld()[c][r], expected[c][r], 1e-4f) << c << r;
        parent = &part;
    }
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Angles must come back in the form they went in: 270 and 350, not -90 and -10.
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{0, 270, 0}, glm::vec3{350, 45, 5}}) {
        ExpectNear(rotation::ToEuler(rotation::FromEuler(e)), e);
    }
}

TEST(TransformTest, LookRotationFacesTarget) {
    // The direction is not of unit length, so LookRotation has to cope with that; up stays up
    // because the target is level.
    const glm::quat q = rotation::LookRotation({1, 0, 1});
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
}

TEST(TransformTest, PrefabCopyIsWiredBeforeItsHooksRun) {
    Runtime runtime;
    struct Wired : Component {
        Transform* target = nullptr;
        bool sawTarget = false;
        // The builder sets target only after AddComponent has returned. Seeing it here proves that
        // the hooks were held back until the copy was complete.
        void Created() override { sawTarget = target != nullptr; }
    };
    Prefab prefab("thing", [](Transform* parent) {
        GameObject* root = GameObject::Create("thing", parent);
        auto* wired = root->AddComponent<Wired>();
        wired->target = &GameObject::Create("part", &root->transform())->transform();
        return root;
    });
    // glm takes w first, so this quaternion means no rotation.
    GameObject* copy = prefab.Instantiate({1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(copy->GetComponent<Wired>()->sawTarget);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), &runtime.scenes().active());
    ExpectNear(copy->transform().position(), {1, 2, 3});
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
    Runtime runtime;
    Transform& parent = GameObject::Create("p")->transform();
    Transform& a = GameObject::Create("a", &parent)->transform();
    Transform& b = GameObject::Create("b", &parent)->transform();
    Transform& c = GameObject::Create("c", &parent)->transform();
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.children(), (std::vector<Transform*>{&c, &a, &b}));
    c.SetAsLastSibling();
    // The order is a, b, c before this call; index 1 puts a between the other two.
    a.SetSiblingIndex(1);
    EXPECT_EQ(parent.children(), (std::vector<Transform*>{&b, &a, &c}));
    EXPECT_EQ(c.GetSiblingIndex(), 2);
}
