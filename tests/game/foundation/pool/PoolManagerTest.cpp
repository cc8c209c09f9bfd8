/*
 * Checks that pooled clones are reused, notified and given back at the right moment, whether they
 * are asked for by kind or by template. The fixture owns the runtime, the tweens and a table that
 * ties two kinds to templates, and time moves only when a test calls Frame or Run. Build and
 * notification counts tell a reused clone from a new one. The last test covers a pool that finds
 * its idle sources by polling instead of being told.
 */
#include "tests/support/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AutoDespawn.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolElement.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/PoolPolling.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A pooled element that counts the pool's notifications.
class Counted : public PoolElement {
public:
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { ++despawns; }
    int spawns = 0;
    int despawns = 0;
};

template <class T>
rt::Prefab Template(const char* name, int* built = nullptr) {
    // The lambda keeps both raw pointers, so the name and the counter must outlive the prefab. The
    // count goes up once for every clone really built, so it stays still when a pool reuses one.
    return rt::Prefab(name, [name, built](rt::Transform* parent) {
        if (built) ++*built;
        rt::GameObject* root = rt::GameObject::Create(name, parent);
        root->AddComponent<T>();
        return root;
    });
}

class PoolManagerTest : public ::testing::Test {
protected:
    // The table and the manager store addresses of fixture members, which is sound because the
    // members are constructed before this body runs and do not move afterwards.
    PoolManagerTest() {
        table.Add(PoolType::Player_Entity, &member);
        table.Add(PoolType::FX_23, &effect);
        manager = rt::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        manager->poolAsset = &table;
    }

    // Tweens receive scaled and unscaled time side by side, which is what lets a real-time delay
    // run on in slow motion. Objects marked for destruction go away in the flush, so a test must
    // run a frame before it expects them gone.
    void Frame(float seconds) {
        rt::Time::BeginFrame(seconds);
        tweens.Update(rt::Time::deltaTime(), rt::Time::unscaledDeltaTime());
        runtime.lifecycle().FlushDestroyed();
        rt::Time::EndFrame();
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 0.15 s gives 15 frames
        // even if the float division lands just under 15.
        for (int i = 0, n = static_cast<int>(seconds / 0.01f + 0.5f); i < n; ++i) Frame(0.01f);
    }
    // Asks the ordinary pool only; clones from SpawnDontDestroy are held by poolDontDestroy.
    bool Spawned(rt::Transform* clone) { return manager->poolDestroy->IsSpawned(clone); }

    // Declared first, so it is constructed before the members that follow and destroyed after
    // them.
    rt::Runtime runtime;
    rt::Tweens tweens;
    int builtMembers = 0;
    rt::Prefab member = Template<Counted>("Member", &builtMembers);
    rt::Prefab effect = Template<AutoDespawn>("Effect");
    PoolAsset table;
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, SurvivesSceneLoadsAndIsTheInstance) {
    EXPECT_EQ(PoolManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject().scene(), &runtime.scenes().persistent());
}

TEST_F(PoolManagerTest, SpawnsByKindAndHandsTheSameCloneOutAgain) {
    PoolElement* first = manager->SpawnPoolElement(PoolType::Player_Entity, {1, 0, 2}, glm::quat(1, 0, 0, 0), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pool.get(), manager->poolDestroy.get());
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 0, 2));
    // The cast is valid because the fixture's table maps Player_Entity to the template built with
    // Counted.
    auto* counted = static_cast<Counted*>(first);
    EXPECT_EQ(counted->spawns, 1);

    manager->DespawnObject(&first->transform());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(counted->despawns, 1);
    EXPECT_EQ(first->pool.get(), manager->poolDestroy.get());  // kept until the next spawn sets it again

    rt::Transform* again = manager->SpawnObject(PoolType::Player_Entity);
    EXPECT_EQ(again, &first->transform());
    EXPECT_EQ(counted->spawns, 2);
    EXPECT_EQ(builtMembers, 1);

    // The first clone is still out, so this spawn needs a second one, and DeSpawnAll then leaves
    // two idle.
    manager->SpawnObject(PoolType::Player_Entity);
    manager->DeSpawnAll();
    EXPECT_EQ(manager->poolDestroy->spawnedCount(), 0);
    EXPECT_EQ(manager->poolDestroy->idleCount(&member), 2);
}

TEST_F(PoolManagerTest, AKindWithoutATemplateLogsItsNameAndFails) {
    LogCapture log;
    // The fixture's table has no entry for either kind. Such a request throws, whereas the null
    // templates further down are logged and answered with null.
    EXPECT_THROW(manager->SpawnObject(PoolType::FX_8_2), std::invalid_argument);
    EXPECT_THROW(manager->SpawnPoolElement(PoolType::Boss, {}, glm::quat(1, 0, 0, 0), nullptr),
                 std::invalid_argument);
    EXPECT_EQ(log.Count("FX_8_2"), 1);
    EXPECT_EQ(log.Count("Boss"), 1);

    // The cast selects the overload that takes a template.
    EXPECT_EQ(manager->SpawnObject(static_cast<const rt::Prefab*>(nullptr)), nullptr);
    EXPECT_EQ(manager->SpawnDontDestroy(nullptr), nullptr);
    EXPECT_EQ(log.Count("Template is missing"), 2);
}

TEST_F(PoolManagerTest, DespawnSelfAtOnceOrAfterRealTimeInSlowMotion) {
    // Zero and negative delays both act inside the call; no frame runs before the checks.
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        PoolElement* element = manager->SpawnPoolElement(PoolType::Player_Entity);
        element->DespawnSelf(delay);
        EXPECT_FALSE(element->gameObject().activeSelf());
        EXPECT_FALSE(Spawned(&element->transform()));
    }

    PoolElement* element = manager->SpawnPoolElement(PoolType::Player_Entity);
    // At a tenth of normal speed, 0.45 s of real time is 0.045 s of game time, and by the last
    // check the totals are 0.55 s and 0.055 s. A 0.5 s delay has run out by then only if it counts
    // real time.
    rt::Time::SetTimeScale(0.1f);
    element->DespawnSelf(0.5f);
    Run(0.45f);
    EXPECT_TRUE(Spawned(&element->transform()));
    Run(0.1f);
    EXPECT_FALSE(Spawned(&element->transform()));
    EXPECT_FALSE(element->gameObject().activeSelf());
}

TEST_F(PoolManagerTest, AnElementWithoutAPoolIsDestroyed) {
    rt::GameObject* loose = rt::GameObject::Create("loose");
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, where
    // a raw pointer would dangle.
    rt::Ref<PoolElement> element = loose->AddComponent<Counted>();
    element->DespawnSelf();
    Frame(0.01f);
    EXPECT_FALSE(element);
}

TEST_F(PoolManagerTest, AutoDespawnGivesItselfBackAfterEachSpawn) {
    rt::Transform* fx = manager->SpawnObject(PoolType::FX_23);
    // Still out at 0.15 s and back by 0.25 s, so the effect's lifetime lies between the two.
    Run(0.15f);
    EXPECT_TRUE(Spawned(fx));
    Run(0.1f);
    EXPECT_FALSE(Spawned(fx));

    // Given back early and handed out again: the first life's timer lapses.
    fx = manager->SpawnObject(PoolType::FX_23);
    Run(0.1f);
    manager->DespawnObject(fx);
    EXPECT_EQ(manager->SpawnObject(PoolType::FX_23), fx);
    // The second life began 0.1 s after the first. Here the first would be 0.25 s old and its
    // timer due, but the second is only 0.15 s old, so the clone must still be out. After another
    // 0.1 s the second life's own timer has given it back.
    Run(0.15f);
    EXPECT_TRUE(Spawned(fx));
    Run(0.1f);
    EXPECT_FALSE(Spawned(fx));
}

TEST_F(PoolManagerTest, DontDestroyClonesAreOnlyDeactivated) {
    rt::Transform* clone = manager->SpawnDontDestroy(&member);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->gameObject().GetComponent<PoolElement>()->pool.get(), manager->poolDontDestroy.get());
    EXPECT_EQ(clone->gameObject().scene(), &runtime.scenes().persistent());
    manager->DespawnObject(clone);
    EXPECT_FALSE(clone->gameObject().activeSelf());
    // The clone is switched off but still counts as spawned, so it does not become idle stock for
    // a later request.
    EXPECT_TRUE(manager->poolDontDestroy->IsSpawned(clone));

    rt::Transform* stranger = &rt::GameObject::Create("stranger")->transform();
    // An object that was never spawned from a pool is switched off as well, not ignored.
    manager->DespawnObject(stranger);
    EXPECT_FALSE(stranger->gameObject().activeSelf());
}

// A source that is busy until told it stopped.
class Source : public rt::Component {
public:
    bool playing = false;
};

class SourcePool : public PoolPolling<Source> {
public:
    using PoolPolling<Source>::PoolPolling;
    int checks = 0;
    std::size_t idle() const { return pool.size(); }
    std::size_t spareNodes() const { return nodePool.size(); }

protected:
    // The polling pool calls this for clones that are out; the counter shows how often it really
    // looks.
    bool IsActive(Source* source) override {
        ++checks;
        return source->playing;
    }
};

TEST_F(PoolManagerTest, PollingPoolChecksForIdleOncePerFrame) {
    int built = 0;
    rt::Prefab sourceTemplate = Template<Source>("Source", &built);
    SourcePool sources(&sourceTemplate);

    Source* a = sources.Get();
    a->playing = true;
    Source* b = sources.Get();  // same frame: no second check, so a new clone
    b->playing = true;
    EXPECT_NE(a, b);
    a->playing = false;           // goes idle in this frame...
    Source* c = sources.Get();    // ...but is not reused before the next one
    c->playing = true;
    EXPECT_NE(c, a);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(sources.checks, 0);  // nothing was out at the frame's first Get

    Frame(0.01f);
    Source* d = sources.Get();
    EXPECT_EQ(d, a);
    EXPECT_TRUE(d->gameObject().activeSelf());
    // Three sources were out when the new frame's first Get polled, so there was one check for
    // each.
    EXPECT_EQ(sources.checks, 3);
    b->playing = c->playing = d->playing = false;

    Frame(0.01f);
    sources.Get();  // takes all three back, hands one out again
    EXPECT_EQ(sources.idle(), 2u);
    // Three list nodes came free with the three sources and one was taken again for the source
    // handed out, which leaves two.
    EXPECT_EQ(sources.spareNodes(), 2u);
    // The test does not fix which source comes out again, only that b and c cannot both be active
    // when one of three is in use.
    EXPECT_FALSE(b->gameObject().activeSelf() && c->gameObject().activeSelf());
    EXPECT_EQ(built, 3);
}

}  // namespace
