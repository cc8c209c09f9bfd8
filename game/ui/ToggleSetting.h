#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include <vector>

// Decoration of a toggle: one set of images shows while it is on, another
// while it is off.
class ToggleSetting : public rt::Component {
public:
    rt::Ref<rt::Toggle> toggle;
    std::vector<rt::Ref<rt::UiImage>> imgToggleOnList;
    std::vector<rt::Ref<rt::UiImage>> imgToggleOffList;

    void OnValueChanged(bool isOn);

protected:
    void Created() override;
};
