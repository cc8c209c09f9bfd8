#pragma once

#include <string_view>

namespace rt {

// The analytics service's ad events: what happened to an ad, and its kind.
enum class AdAction { Clicked, Show, FailedShow };
enum class AdEventType { RewardedVideo };

// The names the events table stores.
constexpr std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
    }
    return "";
}

constexpr std::string_view ToString(AdEventType type) {
    switch (type) {
        case AdEventType::RewardedVideo: return "rewarded_video";
    }
    return "";
}

}  // namespace rt
