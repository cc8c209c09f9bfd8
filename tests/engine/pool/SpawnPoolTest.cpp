/*
 * Checks that a spawn pool reuses clones, orders their hooks and keeps its counts right. Each
 * prefab builds a parent and a child that both carry a Probe, and the probes write every enable,
 * disable, spawn and despawn to one log owned by the fixture. Tests spawn and despawn through the
 * pool, then compare that log, the pool's spawned and idle counts, and the number of clones built.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what the pool and the runtime tell it.
class Probe : public rt::Component, public rt::IPoolable {
public:
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnSpawned() override { log_->push_back(gameObject().name() + " spawned"); }
    void OnDespawned() override { log_->push_back(gameObject().name() + " despawned"); }
    // Starts at a position at which no test spawns, so a value still at -1 would show that Enabled
    // never ran.
    glm::vec3 enabledAt{-1.0f};

protected:
    // Takes the position at the moment of enabling, which lets a test prove that the pool places a
    // clone before switching it on.
    void Enabled() override {
        enabledAt = transform().position();
        log_->push_back(gameObject().name() + " enabled");
    }
    void Disabled() override { log_->push_back(gameObject().name() + " disabled"); }

private:
    std::vector<std::string>* log_;
};

class SpawnPoolTest : public ::testing::Test {
protected:
    // The lambda runs once per clone constructed, so built counts constructions and not spawns. It
    // captures the fixture's pointer, so the prefab must not build anything after the fixture is
    // gone.
    rt::Prefab MakePrefab(const std::string& name) {
        return rt::Prefab(name, [this, name](rt::Transform* parent) {
            ++built;
            rt::GameObject* root = rt::GameObject::Create(name, parent);
            root->AddComponent<Probe>(&log);
            root->transform().SetLocalPosition({0, 1, 0});
            rt::GameObject* child = rt::GameObject::Create(name + ".child", &root->transform());
            child->AddComponent<Probe>(&log);
            return root;
        });
    }

    // Outlives the runtime, whose teardown still disables the probes.
    std::vector<std::string> log;
    rt::Runtime runtime;
    int built = 0;
    // Members are initialised in the order they are declared, so the runtime exists before this
    // line creates an object in it.
    rt::SpawnPool* pool = rt::GameObject::Create("Pool")->AddComponent<rt::SpawnPool>();
    rt::Prefab coin = MakePrefab("coin");
    rt::Prefab gem = MakePrefab("gem");
};

TEST_F(SpawnPoolTest, HandsOutTheSameCloneAgainPlacedBeforeItsHooksRun) {
    rt::Transform* parent = &rt::GameObject::Create("parent")->transform();
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    rt::Transform* first = pool->Spawn(&coin, {5, 0, 2}, glm::quat(1, 0, 0, 0), parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(first->gameObject().GetComponent<Probe>()->enabledAt, glm::vec3(5, 0, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"coin enabled", "coin.child enabled", "coin spawned",
                                             "coin.child spawned"}));
    log.clear();
    EXPECT_TRUE(pool->Despawn(first));
    // The despawn hooks run over the whole clone before any part of it is disabled, so OnDespawned
    // still finds its component enabled. Within each phase the parent comes before the child.
    EXPECT_EQ(log, (std::vector<std::string>{"coin despawned", "coin.child despawned", "coin disabled",
                                             "coin.child disabled"}));
    EXPECT_FALSE(first->gameObject().activeInHierarchy());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_NE(first->parent(), parent);
    EXPECT_EQ(pool->idleCount(&coin), 1);

    rt::Transform* again = pool->Spawn(&coin);  // no pose given: the template's own, under the pool
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->parent(), &pool->transform());
    EXPECT_EQ(again->localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(built, 1);
}

TEST_F(SpawnPoolTest, KnowsItsSpawnedClonesAndDespawnsAll) {
    rt::Transform* a = pool->Spawn(&coin);
    rt::Transform* b = pool->Spawn(&coin);
    rt::Transform* c = pool->Spawn(&gem);
    rt::Transform* stranger = &rt::GameObject::Create("stranger")->transform();
    EXPECT_NE(a, b);
    EXPECT_TRUE(pool->IsSpawned(a) && pool->IsSpawned(b) && pool->IsSpawned(c));
    EXPECT_FALSE(pool->IsSpawned(stranger));
    EXPECT_FALSE(pool->Despawn(stranger));
    EXPECT_TRUE(stranger->gameObject().activeSelf());

    EXPECT_TRUE(pool->Despawn(b));
    EXPECT_FALSE(pool->IsSpawned(b));
    EXPECT_FALSE(pool->Despawn(b));  // twice is once
    EXPECT_EQ(pool->spawnedCount(), 2);
    pool->DespawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_FALSE(pool->IsSpawned(a) || pool->IsSpawned(c));
    // Two coins and one gem were built, and each is now parked under the prefab it came from.
    EXPECT_EQ(pool->idleCount(&coin), 2);
    EXPECT_EQ(pool->idleCount(&gem), 1);
}

TEST_F(SpawnPoolTest, WarmPoolCreatesNothingAndParkedClonesCostNothing) {
    pool->Preload(&coin, 3);
    // Both baselines are taken after the preload, so they include the three parked clones. Active
    // components must return to this level each round, and the scene's object count must not grow.
    const std::size_t baseline = runtime.lifecycle().activeCount();
    const std::size_t objects = runtime.scenes().active().objects().size();
    for (int round = 0; round < 5; ++round) {
        rt::Transform* spawned[3];
        for (auto*& t : spawned) t = pool->Spawn(&coin);
        EXPECT_EQ(runtime.lifecycle().activeCount(), baseline + 3 * 2);  // two objects with a probe each
        pool->DespawnAll();
        EXPECT_EQ(runtime.lifecycle().activeCount(), baseline);
    }
    // Fifteen spawns over five rounds are served by the three preloaded clones.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(runtime.scenes().active().objects().size(), objects);
}

TEST_F(SpawnPoolTest, AParentsNotificationsStopAtClonesBelowIt) {
    rt::Transform* carrier = pool->Spawn(&coin);
    rt::Transform* hat = pool->Spawn(&gem, {0, 0, 0}, glm::quat(1, 0, 0, 0), carrier);
    log.clear();
    EXPECT_TRUE(pool->Despawn(carrier));
    // Lines from the carrier itself are expected here; what must be absent is a despawn notice for
    // the gem, which is a spawned clone in its own right.
    for (const std::string& line : log) EXPECT_EQ(line.find("gem despawned"), std::string::npos) << line;
    EXPECT_TRUE(pool->IsSpawned(hat));  // still out, though parked with its carrier
}

TEST_F(SpawnPoolTest, ForgetsClonesDestroyedWhileOut) {
    rt::Transform* level = &rt::GameObject::Create("level")->transform();
    pool->Spawn(&coin, {0, 0, 0}, glm::quat(1, 0, 0, 0), level);
    rt::GameObject::Destroy(&level->gameObject());
    // Destruction is deferred, so the flush makes it happen now. The coin goes with the level it
    // is parented to, without passing through Despawn.
    runtime.lifecycle().FlushDestroyed();
    EXPECT_EQ(pool->spawnedCount(), 0);
    pool->DespawnAll();
    EXPECT_NE(pool->Spawn(&coin), nullptr);
    // The destroyed coin cannot be reused, so the second spawn has to build another.
    EXPECT_EQ(built, 2);
}

}  // namespace
