#pragma once

// Builds the scene objects of the ad, analytics, attribution and social
// services, one object each, named after its component. Each marks itself to
// survive scene loads. Build them after the data manager (they read the save
// folder and the stored remote value) and before anything asks for a video.
void CreateAdsAndAnalyticsServices();
