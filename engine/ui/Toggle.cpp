#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace rt {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (!group) return;
    group->Register(*this);
    // One that joins while on wins: the others turn off.
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn == isOn_) return;
    ToggleGroup* group = group_.get();
    if (!isOn && group && !group->allowSwitchOff()) {
        // The only one on stays on: the group must keep a choice.
        bool otherOn = false;
        for (const auto& t : group->toggles_) otherOn |= t && t.get() != this && t->isOn_;
        if (!otherOn) return;
    }
    isOn_ = isOn;
    if (isOn_ && group) group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = graphic_.get()) graphic->SetEnabled(isOn_);
}

void Toggle::PointerClick(const PointerEvent&) {
    if (IsClickable()) SetIsOn(!isOn_);
}

void Toggle::Destroyed() {
    if (ToggleGroup* group = group_.get()) group->Unregister(*this);
}

}  // namespace rt
