#pragma once

#include "game/services/NotiType.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// One kind of reminder as authored: its channel, texts and icons. The channel
// options, the vibration pattern, explicitID and group are kept as authored
// but not passed on (the channel id is the group). The icons are names of
// the desktop's icon theme.
struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> virationPattern;
    std::int32_t explicitID = 0;
    std::string title;
    std::string content;
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;

    void FromJson(const rt::JsonReader& r) {
        r.Field("channelID", channelID);
        r.Field("channelName", channelName);
        r.Field("channelDes", channelDes);
        r.Field("canShowBadge", canShowBadge);
        r.Field("canBypassDnd", canBypassDnd);
        r.Field("enableLights", enableLights);
        r.Field("enableVibration", enableVibration);
        r.Field("virationPattern", virationPattern);
        r.Field("explicitID", explicitID);
        r.Field("title", title);
        r.Field("content", content);
        r.Field("group", group);
        r.Field("smallIconName", smallIconName);
        r.Field("largeIconName", largeIconName);
        r.Field("notiType", notiType);
    }
};
