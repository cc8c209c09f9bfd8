/*
 * Creates the service objects through one template, so the order of the calls is the order in
 * which the services start.
 */
#include "game/services/AdsAndAnalyticsServices.h"

#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/AttributionTracker.h"
#include "game/services/SecondAdsManager.h"
#include "game/services/SecondAnalyticsManager.h"
#include "game/services/SocialSdkManager.h"

#include "engine/core/GameObject.h"

namespace {

template <class T>
void CreateService() {
    rt::GameObject::Create(ClassName<T>())->template AddComponent<T>();
}

}  // namespace

void CreateAdsAndAnalyticsServices() {
    // The reporters first: the ads manager's first events go to them.
    CreateService<AnalyticsReporter>();
    // Has to precede AdsManager, because AttributionTracker::SendEvent drops an event while no
    // tracker has started.
    CreateService<AttributionTracker>();
    CreateService<SocialSdkManager>();
    CreateService<AdsManager>();
    CreateService<AnalyticsManager>();
    CreateService<SecondAnalyticsManager>();
    CreateService<SecondAdsManager>();
}
