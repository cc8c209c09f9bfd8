#pragma once

#include "game/foundation/PopupBase.h"
#include "game/ui/Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <array>
#include <vector>

// The key box: nine boxes of gold, three keys to open three of them, and up
// to two refills of three keys for a rewarded video. When no key is left
// the lock covers the boxes, so the rest stay shut.
class PopupOpenBox : public PopupBase {
public:
    static constexpr int kBoxCount = 9;
    static constexpr int kKeys = 3;
    static constexpr int kMaxRefills = 2;

    std::vector<rt::Ref<rt::GameObject>> keys;  // one icon per key, in order
    const rt::Prefab* box_Template = nullptr;
    rt::Ref<rt::Transform> box_Container;
    std::vector<rt::Ref<Box>> boxList;
    std::array<int, kBoxCount> boxValues{};  // by position in boxList before the shuffle
    rt::Ref<rt::GameObject> btnKeysAds;
    rt::Ref<rt::CanvasGroup> btnClose_cvg;
    rt::Ref<rt::GameObject> lock_GO;

    // Hidden; the more-keys video's reward is paid here.
    void OnInit() override;
    // Fresh boxes, shuffled, and three keys.
    void OnShow() override;
    // Back is the continue control once it has appeared (the keys are spent).
    bool OnBack() override;
    void SetUpBoxes();
    void ShuffleBoxes();
    void UpdateUI();
    void UpdateKeys(int value);
    void OnBoxOpened();
    void OnClick_BtnKeysAds();
    void AddKeys();
    void OnClick_BtnClose();

    int CurrentKey() const { return currentKey; }
    int AdsCount() const { return adsCount; }

private:
    int currentKey = 0;
    int adsCount = 0;
};
