#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/ActiveList.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"

#include <glm/vec4.hpp>

#include <vector>

namespace rt {

// Draws a mesh at its object's transform with a shared material. Colour and
// texture can be overridden for this renderer alone ("_Color", "_MainTex"),
// leaving the material as it is for everyone else.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind mesh, MaterialId material = kDefaultMaterial)
        : mesh_(ToMeshId(mesh)), material_(material) {}
    MeshRenderer(MeshId mesh, MaterialId material) : mesh_(mesh), material_(material) {}
    ~MeshRenderer() override { ActiveList<MeshRenderer>::Remove(this); }

    MeshId mesh() const { return mesh_; }
    void SetMesh(MeshId mesh) { mesh_ = mesh; }
    void SetMesh(MeshKind mesh) { mesh_ = ToMeshId(mesh); }
    MaterialId material() const { return material_; }
    void SetMaterial(MaterialId material) { material_ = material; }

    // "_Color" of this renderer's own property block.
    void SetColor(glm::vec4 color) {
        color_ = color;
        hasColor_ = true;
    }
    void ClearColor() { hasColor_ = false; }
    bool hasColor() const { return hasColor_; }
    glm::vec4 color() const { return color_; }  // the override; meaningful when hasColor()

    // "_MainTex" of this renderer's own property block.
    void SetTexture(TextureId texture) {
        texture_ = texture;
        hasTexture_ = true;
    }
    void ClearTexture() { hasTexture_ = false; }
    bool hasTexture() const { return hasTexture_; }
    TextureId texture() const { return texture_; }

    // Hidden renderers stay active (and keep their overrides) but draw nothing.
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    static const std::vector<MeshRenderer*>& Active() { return ActiveList<MeshRenderer>::Items(); }
    // The world matrix to draw with, read straight from the transform the
    // renderer remembered when it was enabled: the frame walks thousands of
    // these, and every pointer hop is a cache miss.
    const glm::mat4& worldMatrix() const { return cachedTransform_->localToWorld(); }
    const Transform* cachedTransform() const { return cachedTransform_; }

protected:
    void Enabled() override {
        cachedTransform_ = &transform();
        ActiveList<MeshRenderer>::Add(this);
    }
    void Disabled() override { ActiveList<MeshRenderer>::Remove(this); }

private:
    friend class ActiveList<MeshRenderer>;

    MeshId mesh_ = ToMeshId(MeshKind::Box);
    MaterialId material_ = kDefaultMaterial;
    glm::vec4 color_{1.0f};
    TextureId texture_ = kWhiteTexture;
    bool hasColor_ = false;
    bool hasTexture_ = false;
    bool visible_ = true;
    int activeListIndex_ = -1;
    const Transform* cachedTransform_ = nullptr;
};

}  // namespace rt
