// A crowd of 1,000 capsules runs along a ground box through 100 trigger
// gates, steered each step toward the road's centre line so that they push
// each other. The same scene is stepped through our physics layer and in a
// bare Bullet world, in turn within one timed loop; the layer's cost over the
// bare world is what we watch (target: at most 1.25x per step). The steps also count the program's
// operator-new allocations (ours; Bullet has its own allocator), which must
// be zero once warm.
// BM_CrowdBroadphase: a packed crowd whose members pass through one another
// (one collision group), in two bare worlds stepped in turn: Bullet's own
// broadphase with a pair filter that throws the members' pairs away, and
// ours, which never looks for them.

#include "tests/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroupedBroadphase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {


constexpr int kRunners = 1000;
constexpr int kColumns = 25;
constexpr float kSpacing = 1.1f;
constexpr int kGates = 100;
constexpr float kGateSpacing = 1.5f;
constexpr float kForwardSpeed = 5.0f;
// Warm: the crowd is well into the gates, so the pair lists are at full size.
constexpr int kWarmSteps = 500;
constexpr int kSteps = 1000;
constexpr float kDt = rt::Time::kFixedDeltaTime;

glm::vec3 RunnerStart(int i) {
    const int column = i % kColumns, row = i / kColumns;
    return {(float(column) - float(kColumns - 1) * 0.5f) * kSpacing, 0.0f, -float(row) * kSpacing};
}

glm::vec3 GatePosition(int i) { return {0.0f, 1.0f, 5.0f + float(i) * kGateSpacing}; }

// Toward the centre line and forward, keeping what gravity gave.
glm::vec3 Steer(const glm::vec3& position, float verticalSpeed) {
    return {-position.x * 0.5f, verticalSpeed, kForwardSpeed};
}

void Report(benchmark::State& state, long before) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

// Counts the gate crossings our layer reports.
class GateCounter : public rt::Component {
public:
    long* crossings = nullptr;

protected:
    void TriggerEntered(rt::Component&) override { ++*crossings; }
};

// The scene on our layer.
struct LayerScene {
    rt::Runtime runtime;
    rt::Physics physics;
    long crossings = 0;
    std::vector<rt::Rigidbody*> runners;

    LayerScene() {
        rt::GameObject* ground = rt::GameObject::Create("ground");
        ground->transform().SetPosition({0, -0.5f, 400});
        ground->AddComponent<rt::BoxCollider>()->SetSize({60, 1, 1000});
        for (int i = 0; i < kGates; ++i) {
            rt::GameObject* gate = rt::GameObject::Create("gate");
            gate->transform().SetPosition(GatePosition(i));
            auto* box = gate->AddComponent<rt::BoxCollider>();
            box->SetSize({30, 2, 0.5f});
            box->SetIsTrigger(true);
            gate->AddComponent<GateCounter>()->crossings = &crossings;
        }
        for (int i = 0; i < kRunners; ++i) {
            rt::GameObject* runner = rt::GameObject::Create("runner");
            runner->transform().SetPosition(RunnerStart(i));
            auto* body = runner->AddComponent<rt::Rigidbody>();
            body->SetConstraints(rt::RigidbodyConstraints::FreezeRotation);
            auto* capsule = runner->AddComponent<rt::CapsuleCollider>();
            capsule->SetCenter({0, 1, 0});
            capsule->SetRadius(0.5f);
            capsule->SetHeight(2.0f);
            runners.push_back(body);
        }
    }

    void Step() {
        for (rt::Rigidbody* body : runners)
            if (body->inWorld()) body->SetVelocity(Steer(body->position(), body->velocity().y));
        physics.SyncTransforms();
        physics.Step(kDt);
        physics.DispatchTriggers();
    }
};

void BM_PhysicsLayer(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < kWarmSteps; ++i) scene.Step();
    const long before = allocations.load();
    for (auto _ : state) scene.Step();
    Report(state, before);
    state.counters["gate_crossings"] = benchmark::Counter(double(scene.crossings));
}

// Pooled clones come and go: each step parks 20 runners and brings back
// the 20 parked the step before.
void BM_PhysicsLayerPoolChurn(benchmark::State& state) {
    LayerScene scene;
    constexpr int kChurn = 20;
    int next = 0;
    auto churn = [&] {
        for (int i = 0; i < kChurn; ++i) {
            const int parked = (next + kRunners - kChurn + i) % kRunners;
            scene.runners[size_t(parked)]->gameObject().SetActive(true);
            scene.runners[size_t((next + i) % kRunners)]->gameObject().SetActive(false);
        }
        next = (next + kChurn) % kRunners;
        scene.Step();
    };
    for (int i = 0; i < kWarmSteps; ++i) churn();
    const long before = allocations.load();
    for (auto _ : state) churn();
    Report(state, before);
}

// The gates as bare static triggers, `ahead` further along the road.
void AddBareGates(btDiscreteDynamicsWorld& world, btCollisionShape& shape, float ahead,
                  std::vector<std::unique_ptr<btCollisionObject>>& gates) {
    for (int i = 0; i < kGates; ++i) {
        auto gate = std::make_unique<btCollisionObject>();
        gate->setCollisionShape(&shape);
        gate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const glm::vec3 p = GatePosition(i) + glm::vec3(0.0f, 0.0f, ahead);
        gate->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(gate.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        gates.push_back(std::move(gate));
    }
}

// The same scene in a bare Bullet world.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(30, 0.5f, 500)};
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
    btBoxShape gateShape{btVector3(15, 1, 0.25f)};
    std::vector<std::unique_ptr<btCollisionObject>> gates;
    btCapsuleShape capsuleShape{0.5f, 1.0f};
    std::vector<std::unique_ptr<btRigidBody>> runners;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 400)));
        world.addRigidBody(&ground);
        AddBareGates(world, gateShape, 0.0f, gates);
        btVector3 inertia;
        capsuleShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kRunners; ++i) {
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &capsuleShape, inertia));
            const glm::vec3 p = RunnerStart(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + 1.0f, p.z)));
            body->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(body.get());
            runners.push_back(std::move(body));
        }
    }
    ~BareScene() {
        for (auto& body : runners) world.removeRigidBody(body.get());
        for (auto& gate : gates) world.removeCollisionObject(gate.get());
        world.removeRigidBody(&ground);
    }
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    void Step() {
        for (auto& body : runners) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const glm::vec3 v = Steer({p.x(), p.y(), p.z()}, body->getLinearVelocity().y());
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            body->activate();
        }
        world.stepSimulation(kDt, 0);
    }
};

// Two worlds stepped in one loop, one step each in turn, each step timed on
// its own: whatever else the machine does falls on both alike, so the ratio
// of the second to the first holds even when the times themselves wander.
template <typename First, typename Second>
void StepInTurn(benchmark::State& state, First& first, Second& second, const char* firstName,
                const char* secondName) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kWarmSteps; ++i) {
        first.Step();
        second.Step();
    }
    Clock::duration firstTime{}, secondTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        first.Step();
        const Clock::time_point middle = Clock::now();
        second.Step();
        const Clock::time_point end = Clock::now();
        firstTime += middle - start;
        secondTime += end - middle;
    }
    const double steps = static_cast<double>(state.iterations());
    const double firstMs = std::chrono::duration<double, std::milli>(firstTime).count() / steps;
    const double secondMs = std::chrono::duration<double, std::milli>(secondTime).count() / steps;
    state.counters[firstName] = firstMs;
    state.counters[secondName] = secondMs;
    state.counters["ratio"] = secondMs / firstMs;
}

void BM_LayerOverBareBullet(benchmark::State& state) {
    BareScene bare;
    LayerScene layer;
    StepInTurn(state, bare, layer, "bare_ms", "layer_ms");
}

// The crowd of one group in a bare world, with no ground to stand on and the
// gates still far ahead, so that neither world has a contact to solve or a
// trigger to test and the broadphase is all that differs: members packed
// closer than their width, so their boxes overlap.
template <typename Broadphase>
struct GroupedCrowd {
    static constexpr int kMember = 1;
    struct NoMemberPairs final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex() != kMember ||
                   static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex() != kMember;
        }
    };
    static rt::GroupedBroadphase::Key TreeOf(const btCollisionObject& object) {
        return object.getUserIndex() == kMember ? kMember : rt::GroupedBroadphase::kStatic;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    NoMemberPairs filter;
    btBoxShape gateShape{btVector3(15, 1, 0.25f)};
    std::vector<std::unique_ptr<btCollisionObject>> gates;
    btCapsuleShape capsuleShape{0.5f, 1.0f};
    std::vector<std::unique_ptr<btRigidBody>> members;

    template <typename... Args>
    explicit GroupedCrowd(Args... args) : broadphase(args...) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));
        AddBareGates(world, gateShape, 400.0f, gates);
        btVector3 inertia;
        capsuleShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kRunners; ++i) {
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &capsuleShape, inertia));
            body->setUserIndex(kMember);
            const int column = i % kColumns, row = i / kColumns;
            body->setWorldTransform(btTransform(
                btQuaternion::getIdentity(),
                btVector3((float(column) - float(kColumns - 1) * 0.5f) * 0.8f, 1.0f, -float(row) * 0.8f)));
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(0, 0, kForwardSpeed));
            world.addRigidBody(body.get());
            members.push_back(std::move(body));
        }
    }
    ~GroupedCrowd() {
        for (auto& body : members) world.removeRigidBody(body.get());
        for (auto& gate : gates) world.removeCollisionObject(gate.get());
    }
    GroupedCrowd(const GroupedCrowd&) = delete;
    GroupedCrowd& operator=(const GroupedCrowd&) = delete;

    void Step() { world.stepSimulation(kDt, 0); }
};

void BM_CrowdBroadphase(benchmark::State& state) {
    GroupedCrowd<btDbvtBroadphase> bullets;
    GroupedCrowd<rt::GroupedBroadphase> ours(&GroupedCrowd<rt::GroupedBroadphase>::TreeOf);
    StepInTurn(state, bullets, ours, "bullet_ms", "grouped_ms");
}

}  // namespace

BENCHMARK(BM_LayerOverBareBullet)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsLayer)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsLayerPoolChurn)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdBroadphase)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
