#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace rt {

class Toggle;

// Makes its toggles mutually exclusive: at most one is on, and, unless
// switching off is allowed, once one is on one stays on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first one on, or nullptr
    std::size_t count() const { return toggles_.size(); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    void NotifyToggleOn(const Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace rt
