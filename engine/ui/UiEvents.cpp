/*
 * Turns one pointer state per frame into handler calls. Step lays out the canvases first, so the
 * hit test sees current rectangles, then finds the handler under the pointer. The press is
 * remembered in pressed_ across frames, and held and up events go to that handler even when the
 * pointer has left it.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

namespace rt {

Graphic* UiEvents::Raycast(glm::vec2 windowPoint) {
    // Flips y to a bottom-left origin: on a 720 pixel high screen, window y 100 becomes 620.
    const glm::vec2 world{windowPoint.x, static_cast<float>(Screen::height()) - windowPoint.y};
    const auto& canvases = Canvas::All();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto& items = (*canvas)->items();
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (item->raycast && item->Contains(world)) return item->graphic;
    }
    return nullptr;
}

PointerHandler* UiEvents::HandlerAt(glm::vec2 windowPoint) {
    Graphic* hit = Raycast(windowPoint);
    overUi_ = overUi_ || hit != nullptr;
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (auto* handler = dynamic_cast<PointerHandler*>(c.get()); handler && handler->isActiveAndEnabled())
                return handler;
    }
    return nullptr;
}

void UiEvents::Step(const UiPointer& pointer) {
    Canvas::UpdateAll();
    overUi_ = false;
    // An idle pointer is not hit tested, so overUi_ stays false even above a graphic.
    if (!pointer.down && !pointer.held && !pointer.up) return;

    PointerHandler* under = HandlerAt(pointer.position);
    if (pointer.down) {
        pressed_ = under;
        if (under) under->PointerDown({pointer.position, true});
    }
    // Read after the press is stored, so a down and up in one frame still gives a click.
    PointerHandler* pressed = pressed_.get();
    if (!pressed) return;
    const PointerEvent event{pointer.position, under == pressed};
    if (pointer.held && !pointer.up) pressed->PointerHeld(event);
    if (pointer.up) {
        pressed_.reset();
        pressed->PointerUp(event);
        if (event.over && pressed->isActiveAndEnabled()) pressed->PointerClick(event);
    }
}

void UiEvents::Reset() {
    pressed_.reset();
    overUi_ = false;
}

}  // namespace rt
