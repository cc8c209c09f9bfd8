#pragma once

#include "game/data/IRewardedVideo.h"

// A rewarded-video service the test drives: ready or not, and it records
// what was shown; the test pays the reward or lets the video close.
struct FakeVideo : IRewardedVideo {
    bool ready = true;
    int shown = 0;
    bool CanShowRewardedAd() override { return ready; }
    void ShowRewardedAds() override { ++shown; }
};
