#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class btCollisionObject;

namespace rt {

// The physics world's broadphase: Bullet's bounding-volume trees, with the
// proxies sorted into trees by who may meet whom. Static shapes never meet
// one another, nor do the bodies of one collision group, so the tree of the
// static shapes and the tree of each group are never searched for their own
// members; only the tree of the ungrouped bodies is. A crowd of a thousand
// bodies of one group, packed shoulder to shoulder, then costs a search of
// the few other things around each body that moved out of its box, instead
// of a search that finds every neighbour and a filter that throws each of
// them away again, every step.
//
// Boxes are fat: a proxy's tree box is its shape's box grown by a margin and
// stretched along the way it last moved, so a body in steady motion updates
// its tree box (and searches) only every few steps. A pair lives while the
// two tree boxes overlap, and is dropped at the first step they do not.
class GroupedBroadphase final : public btBroadphaseInterface {
public:
    // The tree a collision object joins: kStatic, kFree or its body's
    // collision group (any other int).
    using Key = std::int64_t;
    using Classify = Key (*)(const btCollisionObject& object);
    static constexpr Key kStatic = std::numeric_limits<Key>::min();
    static constexpr Key kFree = 0;

    explicit GroupedBroadphase(Classify classify);
    ~GroupedBroadphase() override;
    GroupedBroadphase(const GroupedBroadphase&) = delete;
    GroupedBroadphase& operator=(const GroupedBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

private:
    struct Tree {
        Key key;
        btDbvt dbvt;
    };
    struct Proxy;

    Tree& TreeFor(Key key);
    static bool Meet(const Tree& a, const Tree& b) { return &a != &b || a.key == kFree; }
    // Pairs `proxy` with whatever its tree box overlaps in the trees it meets.
    void Collide(Proxy& proxy);

    Classify classify_;
    btHashedOverlappingPairCache pairs_;
    std::vector<std::unique_ptr<Tree>> trees_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int nextId_ = 0;
};

}  // namespace rt
