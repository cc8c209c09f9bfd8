/*
 * Stores materials in one growing vector whose index is the id. Nothing is removed, so ids stay
 * valid, but Add may move the elements and invalidate references from Get or Edit.
 */
#include "engine/render/MaterialLibrary.h"

namespace rt {

MaterialLibrary::MaterialLibrary() {
    Material standard;
    standard.name = "Default";
    // Must be the first Add, because kDefaultMaterial is id 0.
    Add(std::move(standard));
}

MaterialId MaterialLibrary::Add(Material material) {
    materials_.push_back(std::move(material));
    return static_cast<MaterialId>(materials_.size() - 1);
}

MaterialId MaterialLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].name == name) return static_cast<MaterialId>(i);
    }
    return static_cast<MaterialId>(materials_.size());
}

}  // namespace rt
