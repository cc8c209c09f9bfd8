#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {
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
    ExpectNear(child->transform().position(), {11, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {11, 0, 0});
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {11, 0, 0});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{0, 270, 0}, glm::vec3{350, 45, 5}}) {
        ExpectNear(rotation::ToEuler(rotation::FromEuler(e)), e);
    }
}

TEST(TransformTest, LookRotationFacesTarget) {
    const glm::quat q = rotation::LookRotation({1, 0, 1});
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
}

TEST(TransformTest, PrefabCopyIsWiredBeforeItsHooksRun) {
    Runtime runtime;
    struct Wired : Component {
        Transform* target = nullptr;
        bool sawTarget = false;
        void Created() override { sawTarget = target != nullptr; }
    };
    Prefab prefab("thing", [](Transform* parent) {
        GameObject* root = GameObject::Create("thing", parent);
        auto* wired = root->AddComponent<Wired>();
        wired->target = &GameObject::Create("part", &root->transform())->transform();
        return root;
    });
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
    a.SetSiblingIndex(1);
    EXPECT_EQ(parent.children(), (std::vector<Transform*>{&b, &a, &c}));
    EXPECT_EQ(c.GetSiblingIndex(), 2);
}
