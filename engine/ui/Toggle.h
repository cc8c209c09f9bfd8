#pragma once

#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace rt {


// An on/off control. A click flips it; its graphic (a check mark) is shown
// while it is on. In a group, turning one on turns the others off, and
// unless the group allows it the last one on cannot be switched off.
class Toggle final : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Raises the value change when the state differs.
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
    Listeners<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

protected:
    void PointerClick(const PointerEvent& event) override;
    void Destroyed() override;

private:
    friend class ToggleGroup;
    void Set(bool isOn, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Listeners<bool> onValueChanged_;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace rt
