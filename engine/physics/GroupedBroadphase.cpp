/*
 * Keeps one bounding-volume tree per key returned by the classify callback and turns overlaps of
 * tree boxes into cached pairs. createProxy and setAabb give a proxy its enlarged box and, when
 * that box is new, search the trees it may meet through Collide. calculateOverlappingPairs later
 * drops the pairs whose enlarged boxes have come apart. Ray and box queries walk all the trees,
 * since the split only limits who is paired with whom. Proxies are allocated in createProxy and
 * belong to this class until destroyProxy, or the destructor, deletes them.
 */
#include "engine/physics/GroupedBroadphase.h"

#include "engine/core/Log.h"

namespace rt {

namespace {
// Grown on every side beyond the shape's box (Bullet's own broadphase margin).
constexpr btScalar kMargin = 0.05f;
// Stretched ahead by this many times the last move: a steady mover leaves
// its box every few steps rather than every step.
constexpr btScalar kLookahead = 4.0f;
}  // namespace

// The base's m_aabbMin and m_aabbMax hold the exact box; `fat` contains it and is what the tree
// and the pair tests use. `tree` and `leaf` let a proxy be moved or removed without a search.
struct GroupedBroadphase::Proxy final : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    Tree* tree = nullptr;
    btDbvtNode* leaf = nullptr;
    // The leaf's box, kept here too: the test of every step reads the proxy
    // alone, not a tree node somewhere else in memory.
    btDbvtVolume fat;
};

GroupedBroadphase::GroupedBroadphase(Classify classify) : classify_(classify) {}

GroupedBroadphase::~GroupedBroadphase() {
    // The world removes its objects before it goes; whatever is left goes here.
    for (const auto& tree : trees_) {
        // An emptied tree has a null root, which extractLeaves would dereference.
        if (!tree->dbvt.m_root) continue;
        btAlignedObjectArray<const btDbvtNode*> leaves;
        btDbvt::extractLeaves(tree->dbvt.m_root, leaves);
        for (int i = 0; i < leaves.size(); ++i) delete static_cast<Proxy*>(leaves[i]->data);
    }
}

// Trees are made on first use and stay when they empty. They are held by pointer, so Proxy::tree
// stays valid when the vector grows.
GroupedBroadphase::Tree& GroupedBroadphase::TreeFor(Key key) {
    for (const auto& tree : trees_)
        if (tree->key == key) return *tree;
    trees_.push_back(std::make_unique<Tree>());
    trees_.back()->key = key;
    return *trees_.back();
}

btBroadphaseProxy* GroupedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    (void)shapeType;
    (void)dispatcher;
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // The hashed pair cache tells pairs apart by these ids, so they must be unique.
    proxy->m_uniqueId = ++nextId_;
    // The tree is chosen only here: if the object's key changes later, its proxy has to be made
    // anew.
    proxy->tree = &TreeFor(classify_(*static_cast<const btCollisionObject*>(userPtr)));
    proxy->fat = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->fat.Expand(btVector3(kMargin, kMargin, kMargin));
    proxy->leaf = proxy->tree->dbvt.insert(proxy->fat, proxy);
    Collide(*proxy);
    return proxy;
}

void GroupedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* own = static_cast<Proxy*>(proxy);
    own->tree->dbvt.remove(own->leaf);
    // The cached pairs hold raw proxy pointers, so they must go before the delete.
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    delete own;
}

void GroupedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    (void)dispatcher;
    auto& own = *static_cast<Proxy*>(proxy);
    const btVector3 moved = aabbMin - own.m_aabbMin;
    own.m_aabbMin = aabbMin;
    own.m_aabbMax = aabbMax;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Still inside the tree box: its pairs stand, and no search is needed.
    if (own.fat.Contain(box)) return;
    const bool jumped = !Intersect(own.fat, box);
    own.fat = box;
    own.fat.Expand(btVector3(kMargin, kMargin, kMargin));
    // A move that left the old box behind altogether is a jump, not a way to go on.
    if (!jumped) own.fat.SignedExpand(moved * kLookahead);
    own.tree->dbvt.update(own.leaf, own.fat);
    // This only adds pairs; those the move ended go in calculateOverlappingPairs.
    Collide(own);
}

void GroupedBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GroupedBroadphase::Collide(Proxy& proxy) {
    struct Pairer final : btDbvt::ICollide {
        Pairer(Proxy& p, btOverlappingPairCache& c) : self(p), pairs(c) {}
        void Process(const btDbvtNode* leaf) override {
            auto* other = static_cast<Proxy*>(leaf->data);
            // A search of the ungrouped tree finds the proxy itself. Pairs already cached are not
            // added twice.
            if (other != &self) pairs.addOverlappingPair(&self, other);
        }
        Proxy& self;
        btOverlappingPairCache& pairs;
    };
    Pairer pairer(proxy, pairs_);
    for (const auto& tree : trees_)
        if (Meet(*proxy.tree, *tree)) tree->dbvt.collideTV(tree->dbvt.m_root, proxy.fat, pairer);
}

void GroupedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    for (const auto& tree : trees_) tree->dbvt.optimizeIncremental(1);
    // Removing a pair moves the last one into its place, which is looked at next.
    btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        const auto* a = static_cast<const Proxy*>(pairs[i].m_pProxy0);
        const auto* b = static_cast<const Proxy*>(pairs[i].m_pProxy1);
        // Tested with the tree boxes, not the exact ones: setAabb searches only when a tree box is
        // left, so a pair dropped sooner might not be found again.
        if (Intersect(a->fat, b->fat)) {
            ++i;
        } else {
            pairs_.removeOverlappingPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1, dispatcher);
        }
    }
}

void GroupedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Tester final : btDbvt::ICollide {
        explicit Tester(btBroadphaseRayCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
        btBroadphaseRayCallback& callback;
    };
    Tester tester(rayCallback);
    // rayStack_ is reused between calls, so the callback must not start another ray test here.
    for (const auto& tree : trees_)
        tree->dbvt.rayTestInternal(tree->dbvt.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                   rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void GroupedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    struct Tester final : btDbvt::ICollide {
        explicit Tester(btBroadphaseAabbCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override { callback.process(static_cast<Proxy*>(leaf->data)); }
        btBroadphaseAabbCallback& callback;
    };
    Tester tester(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Tree boxes are tested, so the callback may get objects whose exact box lies outside `box`.
    for (const auto& tree : trees_) tree->dbvt.collideTV(tree->dbvt.m_root, box, tester);
}

void GroupedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds;
    bool any = false;
    for (const auto& tree : trees_) {
        if (!tree->dbvt.m_root) continue;
        if (any) {
            Merge(bounds, tree->dbvt.m_root->volume, bounds);
        } else {
            bounds = tree->dbvt.m_root->volume;
            any = true;
        }
    }
    // With no proxies the result is a single point at the origin.
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void GroupedBroadphase::printStats() {
    for (const auto& tree : trees_) Log::Info("Broadphase tree {}: {} proxies", tree->key, tree->dbvt.m_leaves);
    Log::Info("Broadphase pairs: {}", pairs_.getNumOverlappingPairs());
}

}  // namespace rt
