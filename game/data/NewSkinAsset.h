#pragma once

#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

// One body skin. Authored as {"id": 1, "mainColor": "#2F80ED", "texture": ""};
// an empty texture means the plain body texture.
struct NewSkinAssetData {
    std::int32_t id = 0;
    glm::vec4 mainColor{1.0f};  // also the player's colour for effects
    std::string texture;

    void FromJson(const rt::JsonReader& r);
};

// The skin table: id 0 the neutral grey, 1 to 4 the player's colours, 5 the enemies'.
class NewSkinAsset : public DataAsset {
public:
    std::int32_t outfitId = 0;
    std::vector<NewSkinAssetData> dataList;

    // The row whose id is `id` clamped to 0..row count; nothing if no row has that id.
    const NewSkinAssetData* FindByID(int id) const;
    // A uniformly random row; nothing for an empty table.
    const NewSkinAssetData* PickRandom() const;

    void FromJson(const rt::JsonReader& r) {
        r.Field("outfitId", outfitId);
        r.Field("dataList", dataList);
    }
};
