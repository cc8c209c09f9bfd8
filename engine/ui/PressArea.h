#pragma once

#include "engine/core/Listeners.h"
#include "engine/ui/Selectable.h"

namespace rt {

// A control that acts the moment the pointer goes down on it, not when it
// comes up: for starting something the same finger goes on to hold.
class PressArea final : public Selectable {
public:
    Listeners<>& onPress() { return onPress_; }

protected:
    void PointerDown(const PointerEvent& event) override;

private:
    Listeners<> onPress_;
};

}  // namespace rt
