#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshDraw.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {

// Draws a mesh at its object's transform with a shared material. Colour and
// texture can be overridden for this renderer alone ("_Color", "_MainTex"),
// leaving the material as it is for everyone else.
//
// While active, the renderer's settings live in a dense list of draws that
// the frame reads front to back; while inactive, in the renderer. They are
// always in exactly one of the two places.
class MeshRenderer final : public Component {
public:
    MeshRenderer() : MeshRenderer(MeshKind::Box) {}
    explicit MeshRenderer(MeshKind mesh, MaterialId material = kDefaultMaterial) : MeshRenderer(ToMeshId(mesh), material) {}
    MeshRenderer(MeshId mesh, MaterialId material);
    ~MeshRenderer() override { Leave(); }

    MeshId mesh() const { return draw().mesh; }
    void SetMesh(MeshId mesh) { draw().mesh = mesh; }
    void SetMesh(MeshKind mesh) { SetMesh(ToMeshId(mesh)); }
    MaterialId material() const { return draw().material; }
    void SetMaterial(MaterialId material) { draw().material = material; }

    // "_Color" of this renderer's own property block.
    void SetColor(glm::vec4 color) {
        draw().color = color;
        draw().hasColor = true;
    }
    void ClearColor() { draw().hasColor = false; }
    bool hasColor() const { return draw().hasColor; }
    glm::vec4 color() const { return draw().color; }  // the override; meaningful when hasColor()

    // "_MainTex" of this renderer's own property block.
    void SetTexture(TextureId texture) {
        draw().texture = texture;
        draw().hasTexture = true;
    }
    void ClearTexture() { draw().hasTexture = false; }
    bool hasTexture() const { return draw().hasTexture; }
    TextureId texture() const { return draw().texture; }

    // Hidden renderers stay active (and keep their overrides) but draw nothing.
    bool visible() const { return draw().visible; }
    void SetVisible(bool visible) { draw().visible = visible; }

    // The draws of every active renderer, in no particular order.
    static const std::vector<MeshDraw>& ActiveDraws() { return Draws(); }

protected:
    void Enabled() override;
    void Disabled() override { Leave(); }

private:
    static std::vector<MeshDraw>& Draws();
    static std::vector<MeshRenderer*>& Owners();  // Owners()[i] is the renderer of Draws()[i]

    MeshDraw& draw() { return slot_ < 0 ? own_ : Draws()[static_cast<std::size_t>(slot_)]; }
    const MeshDraw& draw() const { return slot_ < 0 ? own_ : Draws()[static_cast<std::size_t>(slot_)]; }
    // Takes the settings back out of the dense list.
    void Leave();

    MeshDraw own_;
    int slot_ = -1;  // in Draws() while active
};

}  // namespace rt
