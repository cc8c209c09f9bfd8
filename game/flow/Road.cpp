/*
 * Manages the road's gate, switches its fences and lane marking, and reports the bounds of its
 * surface. Spawning a gate first removes the one held, so that two do not stand in the same
 * container.
 */
#include "game/flow/Road.h"

#include "game/runner/Gate.h"

void Road::SpawnGate() {
    DespawnGate();
    if (!gateTemplate || !gateContainer) return;
    rt::GameObject* instance = gateTemplate->Instantiate(gateContainer.get(), false);
    if (!instance) return;
    // The gate is set exactly on its container, whatever offset or turn the prefab carries.
    instance->transform().SetLocalPosition(glm::vec3(0.0f));
    instance->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    instance->SetActive(true);
    gate = instance->GetComponent<Gate>();
}

void Road::DespawnGate() {
    if (!gate) return;
    // Out of the world at once; the object itself goes at the end of the frame.
    gate->gameObject().SetActive(false);
    rt::GameObject::Destroy(&gate->gameObject());
    gate.reset();
}

void Road::SetFences(bool value) {
    for (const rt::Ref<rt::GameObject>& fence : cachedFencesTransform)
        if (fence) fence->SetActive(value);
}

void Road::SetLane(bool value) {
    if (lane) lane->SetActive(value);
}

RoadArea Road::Area() const {
    const glm::vec3 origin = transform().position();
    // A road centred at x = 10 with width 8 spans 6 to 14.
    const float half = 0.5f * width;
    return {origin.x - half, origin.x + half, origin.y};
}
