#pragma once

#include "game/data/DataAsset.h"
#include "game/data/RewardType.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// A reward's description for authoring: its name and picture.
struct RewardAssetData {
    std::string name;
    std::int32_t id = 0;
    RewardType rewardType = RewardType::Currency;
    std::string icon;  // sprite name

    void FromJson(const rt::JsonReader& r) {
        r.Field("name", name);
        r.Field("id", id);
        r.Field("rewardType", rewardType);
        r.Field("icon", icon);
    }
};

// The reward descriptions; the first matching row answers a lookup.
class RewardAsset : public DataAsset {
public:
    std::vector<RewardAssetData> dataList;

    const RewardAssetData* FindByID(int id) const;
    const RewardAssetData* FindByType(RewardType type) const;

    void FromJson(const rt::JsonReader& r) { r.Field("dataList", dataList); }
};
