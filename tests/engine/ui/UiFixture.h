#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

// A runtime with a 540 x 960 window (canvas scale 0.5) and helpers to build
// widgets and to tap at canvas positions.
struct UiFixture : ::testing::Test {
    rt::Runtime runtime;

    UiFixture() {
        rt::Screen::SetSize(540, 960);
        rt::UiEvents::Reset();
    }
    ~UiFixture() override { rt::UiEvents::Reset(); }

    static rt::Canvas* MakeCanvas(int sortOrder = 0) {
        auto* canvas = rt::GameObject::Create("Canvas")->AddComponent<rt::Canvas>();
        canvas->SetSortOrder(sortOrder);
        return canvas;
    }

    // A widget centred at `centre` (canvas units from the bottom-left of its
    // parent) of `size`; controls get an image so they draw and catch touches.
    template <typename Widget = rt::UiImage>
    static Widget* Make(const char* name, rt::Transform& parent, glm::vec2 centre, glm::vec2 size) {
        rt::RectTransform* rect = rt::RectTransform::Create(name, &parent);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        if constexpr (!std::is_base_of_v<rt::Graphic, Widget>) rect->gameObject().AddComponent<rt::UiImage>();
        return rect->gameObject().AddComponent<Widget>();
    }

    // Canvas units (y up, from the bottom-left) to window pixels (y down).
    static glm::vec2 Pixel(glm::vec2 canvasPoint) {
        const float scale = 0.5f;
        return {canvasPoint.x * scale, static_cast<float>(rt::Screen::height()) - canvasPoint.y * scale};
    }

    static void Down(glm::vec2 at) { rt::UiEvents::Step({Pixel(at), true, true, false}); }
    static void Hold(glm::vec2 at) { rt::UiEvents::Step({Pixel(at), false, true, false}); }
    static void Up(glm::vec2 at) { rt::UiEvents::Step({Pixel(at), false, false, true}); }
    static void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
};
