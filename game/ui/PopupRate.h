#pragma once

#include "game/foundation/PopupBase.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

// One to five stars after chosen levels; four or five open the store page of
// this game. Any rating is the last: the popup never shows again.
class PopupRate : public PopupBase {
public:
    // The save key of the "has rated" flag.
    static constexpr const char* RATED = "RATED";
    // The game's identifier in the platform store.
    static constexpr const char* kApplicationId = "com.crowdrun.game";

    std::vector<int> levelsList_1;
    std::vector<int> levelsList_2;
    rt::Ref<rt::Transform> rate_TF;
    std::string androidId;
    std::string iosId;
    std::vector<rt::Ref<rt::Button>> btnArray;  // the stars, one to five
    std::vector<rt::Ref<rt::UiImage>> imgArray;
    rt::Ref<rt::Button> btnLater;
    std::vector<int> currentLevelsList;
    bool isRated = false;
    int rateCount = 0;
    int level = 0;

    // Hidden; picks the level list of the analytics level set; reads "RATED".
    void OnInit() override;
    // Whether to offer the rating after `level` (remembered for the log).
    bool CanShow(int level);
    // Nothing once rated; else the board pops up and the later control
    // appears a second later.
    void OnShow() override;
    void OnHide() override;
    // Back is "later" once that control has appeared.
    bool OnBack() override;
    // Lights stars 0..rateCount one by one, opens the store page for four
    // or five, then shrinks the board and closes.
    void Rate(int rateCount);
    // The address Rate opens.
    std::string StorePageUrl() const;

private:
    void OnClickStar(int index);
    void OnClickLater();
    rt::Routine I_Rate();

    rt::Tween laterCall_;
    rt::RoutineHandle rateRoutine_;
};
