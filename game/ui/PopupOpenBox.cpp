/*
 * Runs one round of box opening. OnShow lays out and shuffles the boxes and resets the keys; each
 * opened box then spends one through OnBoxOpened. UpdateUI derives the lock, key icons, video
 * button and close control from currentKey and adsCount, so it has to follow any change to either.
 * A refill is requested in OnClick_BtnKeysAds, but the keys arrive only when the reward handler
 * set in OnInit calls AddKeys.
 */
#include "game/ui/PopupOpenBox.h"

#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/services/ADKeys.h"
#include "game/ui/ScreenHome.h"

#include <algorithm>
#include <string>

void PopupOpenBox::OnInit() {
    PopupBase::OnInit();
    DataManager::Instance()->SetRewardHandler(AdType::MORE_KEY, [self = rt::Ref<PopupOpenBox>(this)] {
        if (self) self->AddKeys();
    });
}

void PopupOpenBox::OnShow() {
    PopupBase::OnShow();
    SetUpBoxes();
    ShuffleBoxes();
    currentKey = kKeys;
    adsCount = 0;
    UpdateUI();
}

bool PopupOpenBox::OnBack() {
    // The close control counts as usable only while its group blocks raycasts.
    const bool canLeave = btnClose_cvg && btnClose_cvg->blocksRaycasts();
    return BackPresses(canLeave ? btnClose_cvg->gameObject().GetComponent<rt::Button>() : nullptr);
}

void PopupOpenBox::SetUpBoxes() {
    // A full set is reused from one showing to the next, so each box gets its click listener once;
    // a short set is destroyed and rebuilt whole.
    if (boxList.size() <= kBoxCount - 1) {
        for (const auto& box : boxList)
            if (box) rt::GameObject::Destroy(&box->gameObject());
        boxList.clear();
        for (int i = 0; i < kBoxCount && box_Template; ++i) {
            rt::GameObject* object = box_Template->Instantiate(box_Container.get());
            Box* box = object ? object->GetComponent<Box>() : nullptr;
            if (!box) continue;
            if (box->btnBox) box->btnBox->onClick().AddListener([this] { OnBoxOpened(); });
            boxList.emplace_back(box);
        }
    }
    for (std::size_t i = 0; i < boxList.size(); ++i) {
        Box* box = boxList[i].get();
        if (!box) continue;
        // Values go by present list position, so a reused box can get a different one after the
        // last shuffle. A box beyond the ninth would repeat the last value.
        box->Initiate(boxValues[std::min(i, boxValues.size() - 1)]);
        box->gameObject().SetName("Box " + std::to_string(i + 1));
        box->gameObject().SetActive(true);
    }
}

void PopupOpenBox::ShuffleBoxes() {
    // Runs after the values are dealt, so it moves boxes about without changing what is in them.
    FrameworkUtility::Shuffle(boxList);
    // Each to the front in turn: the grid shows them in reverse list order.
    for (const auto& box : boxList)
        if (box) box->transform().SetAsFirstSibling();
}

void PopupOpenBox::UpdateUI() {
    const bool noKey = currentKey <= 0;
    if (lock_GO) lock_GO->SetActive(noKey);
    UpdateKeys(currentKey);
    // Two refills on top of the first three keys make 3 + 2 * 3 = 9, one key for each box.
    if (btnKeysAds) btnKeysAds->SetActive(noKey && adsCount < kMaxRefills);
    if (noKey)
        FrameworkUtility::SetActive(btnClose_cvg.get(), true, 3.0f);
    else
        FrameworkUtility::SetActive(btnClose_cvg.get(), false, 0.0f);
}

void PopupOpenBox::UpdateKeys(int value) {
    // With two keys left, icons 0 and 1 are on and the third is off.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) keys[i]->SetActive(static_cast<int>(i) < value);
}

void PopupOpenBox::OnBoxOpened() {
    currentKey = std::max(currentKey - 1, 0);
    UpdateUI();
}

void PopupOpenBox::OnClick_BtnKeysAds() {
    DataManager::Instance()->OnShowRewardedAds(ADKeys::MORE_KEY, AdType::MORE_KEY);
}

void PopupOpenBox::AddKeys() {
    currentKey = kKeys;
    adsCount += 1;
    if (auto* player = DataManager::Instance()->GetData<DataPlayer>()) player->SetKeyCollect(kKeys);
    UpdateUI();
}

void PopupOpenBox::OnClick_BtnClose() {
    UIManager::Instance()->HidePopup<PopupOpenBox>();
    UIManager::Instance()->ShowScreen<ScreenHome>();
}
