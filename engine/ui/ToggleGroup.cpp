/*
 * Keeps toggles in registration order, the first one on counting as active, and switches the rest
 * off when one turns on. Null entries are skipped until an Unregister call sweeps them out.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace rt {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Registering a toggle again adds no second entry, so count() stays right.
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& on, bool notify) {
    // Index loop: a value-change listener may regroup toggles.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        // With A and B on and C off, passing B calls Set on A alone.
        if (t && t != &on && t->isOn()) t->Set(false, notify);
    }
}

}  // namespace rt
