#pragma once

#include "engine/render/Material.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

using MaterialId = std::uint32_t;

// Material 0 is the default lit white surface.
constexpr MaterialId kDefaultMaterial = 0;

class MaterialLibrary {
public:
    MaterialLibrary();

    MaterialId Add(Material material);
    const Material& Get(MaterialId id) const { return materials_[id]; }
    // Shared settings change for every renderer using the material, as when
    // the road's texture scrolls.
    Material& Edit(MaterialId id) { return materials_[id]; }
    std::size_t Count() const { return materials_.size(); }
    // For set-up code only; returns Count() when nothing has that name.
    MaterialId Find(std::string_view name) const;

private:
    std::vector<Material> materials_;
};

}  // namespace rt
