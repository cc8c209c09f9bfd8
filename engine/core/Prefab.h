#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace rt {

// A template: a named builder that constructs a configured object hierarchy
// and wires its references. Its identity (the address) is what pools key on.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }

    // Builds a fresh copy, active unless `active` is false. Built inactive,
    // its components are created only when it is first activated, after the
    // caller has placed and configured it.
    GameObject* Instantiate(Transform* parent = nullptr, bool active = true) const;
    GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr,
                            bool active = true) const;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace rt
