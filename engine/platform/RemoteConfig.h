#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

// What the local remote configuration serves: its values by key, and how
// many seconds of real time a fetch takes (negative: it never arrives, as
// on a device that stays offline).
struct RemoteConfigSettings {
    float readySeconds = 1.0f;
    std::map<std::string, std::string, std::less<>> values;
};

// The analytics service's remote configuration, served from local settings.
// Nothing is ready before Fetch; a fetch is ready readySeconds later.
class RemoteConfig {
public:
    explicit RemoteConfig(RemoteConfigSettings settings = {}) : settings_(std::move(settings)) {}

    void Fetch();
    bool IsReady() const;
    // The value under key once ready; `fallback` for a key it does not have.
    // Before it is ready there is nothing to read: also `fallback`.
    std::string GetValue(std::string_view key, std::string_view fallback = {}) const;

private:
    RemoteConfigSettings settings_;
    bool fetched_ = false;
    double fetchedAt_ = 0.0;
};

}  // namespace rt
