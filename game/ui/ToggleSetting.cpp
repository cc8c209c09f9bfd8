/*
 * Shows one list of images while the toggle is on and the other while it is off, skipping empty
 * references.
 */
#include "game/ui/ToggleSetting.h"

void ToggleSetting::Created() {
    if (toggle) toggle->onValueChanged().AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void ToggleSetting::OnValueChanged(bool isOn) {
    for (const auto& image : imgToggleOffList)
        if (image) image->SetEnabled(!isOn);
    for (const auto& image : imgToggleOnList)
        if (image) image->SetEnabled(isOn);
}
