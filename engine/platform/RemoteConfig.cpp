/*
 * Serves fixed settings as if fetched: the first Fetch stamps the time, later calls do not restart
 * the wait, and with readySeconds 1 a fetch at 10 s answers from 11 s on.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/core/Time.h"

namespace rt {

void RemoteConfig::Fetch() {
    if (fetched_) return;
    fetched_ = true;
    fetchedAt_ = Time::unscaledTime();
}

bool RemoteConfig::IsReady() const {
    return fetched_ && settings_.readySeconds >= 0.0f && Time::unscaledTime() - fetchedAt_ >= settings_.readySeconds;
}

std::string RemoteConfig::GetValue(std::string_view key, std::string_view fallback) const {
    if (!IsReady()) return std::string(fallback);
    const auto found = settings_.values.find(key);
    return found == settings_.values.end() ? std::string(fallback) : found->second;
}

}  // namespace rt
