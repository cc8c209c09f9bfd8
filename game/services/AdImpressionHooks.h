#pragma once

#include <string>

// Impression callbacks of three further ad networks. The game shows their ads
// nowhere, so it ignores what they report.
struct AdImpressionHooks {
    static void OnFirstNetworkImpression(const std::string& impressionData) { (void)impressionData; }
    static void OnSecondNetworkImpression(const std::string& impressionData) { (void)impressionData; }
    static void OnThirdNetworkImpression(const std::string& impressionData) { (void)impressionData; }
};
