/*
 * Reads skin rows and looks them up by id or at random. Lookups return pointers into dataList,
 * which stop being valid once that vector is changed.
 */
#include "game/data/NewSkinAsset.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RichText.h"

#include <algorithm>

void NewSkinAssetData::FromJson(const rt::JsonReader& r) {
    r.Field("id", id);
    std::string color;
    r.Field("mainColor", color);
    if (!color.empty() && !rt::RichText::ParseColor(color, mainColor))
        rt::Log::Error("Skin {}: mainColor \"{}\" is not a colour like \"#2F80ED\"; it stays white", id, color);
    r.Field("texture", texture);
}

const NewSkinAssetData* NewSkinAsset::FindByID(int id) const {
    // Clamps the id, not a position: with six rows -1 becomes 0 and 9 becomes 6, which is found
    // only if a row carries id 6.
    const int wanted = std::clamp(id, 0, static_cast<int>(dataList.size()));
    const auto found =
        std::find_if(dataList.begin(), dataList.end(), [wanted](const NewSkinAssetData& r) { return r.id == wanted; });
    return found == dataList.end() ? nullptr : &*found;
}

const NewSkinAssetData* NewSkinAsset::PickRandom() const {
    if (dataList.empty()) return nullptr;
    return &dataList[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(dataList.size())))];
}
