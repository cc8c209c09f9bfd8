#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/EventSink.h"

#include <cstddef>
#include <optional>
#include <string>

// Starts the attribution service and reports the rewarded-video milestones
// to it: "af_rewarded_ad_eligible" when a video is asked for (before anyone
// knows whether one is ready), then from the ads manager "show_rewarded",
// "af_rewarded_api_called" and "af_rewarded_ad_displayed".
//
// The service is local: events are appended to the events table of the save
// file (sink "attribution"). A local install comes from no campaign, so the
// service reports its conversion data as organic once it has started.
class AttributionTracker final : public rt::Component {
public:
    // The developer key of the attribution account (a setting).
    std::string devKey;

    AttributionTracker();

    // Sends a named event with no values to the started service; before the
    // tracker has started it (or after it is gone) there is nowhere to send it.
    static void SendEvent(const std::string& eventName);

    // The conversion-data listener; each writes its name and text to the service's log.
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& error);

protected:
    void Created() override;
    void Destroyed() override;

private:
    static inline rt::Ref<AttributionTracker> started_;
    std::optional<rt::EventSink> sink_;
    std::size_t eligibleListener_ = 0;
};
