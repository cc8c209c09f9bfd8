#pragma once

namespace rt {

// Implemented by components of pooled clones that need to know when their
// clone is handed out (after it has been placed and activated) and when it
// is given back (before it is deactivated and parked).
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

}  // namespace rt
