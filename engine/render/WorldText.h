/*
 * A label holds just its text and look, and enters a shared list while it is enabled. Code that
 * draws labels can walk Active() rather than search the scene for them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Font.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace rt {

// A label at its object's position that always faces the camera (the
// numbers on the bonus cubes, floating counts).
class WorldText final : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string text, float size = 1.0f) : text_(std::move(text)), size_(size) {}
    // Also runs for a label that was already disabled, so Remove is called here for one that may
    // have left the list before.
    ~WorldText() override { ActiveList<WorldText>::Remove(this); }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float size() const { return size_; }  // world units per em
    void SetSize(float size) { size_ = size; }
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    FontStyle style() const { return style_; }
    void SetStyle(FontStyle style) { style_ = style; }

    // This is the live list of unowned pointers; enabling or disabling a label inside a loop over
    // it changes the list being walked.
    static const std::vector<WorldText*>& Active() { return ActiveList<WorldText>::Items(); }

protected:
    void Enabled() override { ActiveList<WorldText>::Add(this); }
    void Disabled() override { ActiveList<WorldText>::Remove(this); }

private:
    friend class ActiveList<WorldText>;

    std::string text_;
    float size_ = 1.0f;
    glm::vec4 color_{1.0f};
    FontStyle style_ = FontStyle::Bold;
    // Private to the label, but open to ActiveList through the friend declaration.
    int activeListIndex_ = -1;
};

}  // namespace rt
