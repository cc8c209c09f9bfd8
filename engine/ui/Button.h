#pragma once

#include "engine/core/Listeners.h"
#include "engine/ui/Selectable.h"

namespace rt {

// A control that raises its click listeners when the pointer goes down and
// up on it while it is interactable.
class Button final : public Selectable {
public:
    Listeners<>& onClick() { return onClick_; }

protected:
    void PointerClick(const PointerEvent& event) override;

private:
    Listeners<> onClick_;
};

}  // namespace rt
