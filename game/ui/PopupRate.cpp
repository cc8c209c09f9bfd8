#include "game/ui/PopupRate.h"

#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/foundation/UIManager.h"
#include "game/services/AnalyticsReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StorePage.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {
// An unlit star: the gold picture faded, not a black blot.
constexpr glm::vec4 kStarOff{0.72f, 0.74f, 0.80f, 0.45f};
constexpr glm::vec4 kStarOn{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void PopupRate::OnInit() {
    PopupBase::OnInit();
    // Any set other than 2 uses the first list.
    currentLevelsList = AnalyticsReporter::Instance()->levelSet == 2 ? levelsList_2 : levelsList_1;
    for (std::size_t i = 0; i < btnArray.size(); ++i)
        if (btnArray[i]) btnArray[i]->onClick().AddListener([this, i] { OnClickStar(static_cast<int>(i)); });
    if (btnLater) btnLater->onClick().AddListener([this] { OnClickLater(); });
    // No stored record counts as not yet rated.
    isRated = DataManager::Instance()->LoadData<bool>(RATED).value_or(false);
    androidId = kApplicationId;
}

bool PopupRate::CanShow(int levelId) {
    // Stored even when the answer is no; I_Rate logs it later.
    level = levelId;
    const auto* user = DataManager::Instance()->GetData<DataUser>();
    const bool ratedHighly = user && user->saveData && user->saveData->isOverFourStarsRate;
    return std::find(currentLevelsList.begin(), currentLevelsList.end(), levelId) != currentLevelsList.end() &&
           !ratedHighly;
}

void PopupRate::OnShow() {
    if (isRated) return;
    PopupBase::OnShow();
    rateCount = 0;
    rt::Haptics::Play(rt::HapticKind::LightImpact);
    if (rt::Transform* board = rate_TF.get()) {
        rt::Tweens::Kill(board);
        board->SetLocalScale(glm::vec3(1.0f));
        rt::Tween::PunchScale(board, glm::vec3(0.5f), 0.35f, 2, 0.0f).SetEase(rt::Ease::OutQuad);
    }
    for (const auto& image : imgArray)
        if (image) image->SetColor(kStarOff);
    for (const auto& star : btnArray)
        if (star) star->SetInteractable(true);
    if (!btnLater) return;
    btnLater->gameObject().SetActive(false);
    laterCall_.Kill();
    rt::Button* later = btnLater.get();
    laterCall_ = rt::Tweens::DelayedCall(later, 1.0f, rt::Clock::Real, [later] {
        later->gameObject().SetActive(true);
        later->SetInteractable(true);
    });
}

bool PopupRate::OnBack() { return BackPresses(btnLater.get()); }

void PopupRate::OnHide() { PopupBase::OnHide(); }

void PopupRate::OnClickStar(int index) {
    // One rating per showing: the stars light up for the choice made.
    for (const auto& star : btnArray)
        if (star) star->SetInteractable(false);
    Rate(index);
    isRated = true;
    DataManager::Instance()->SaveData(RATED, true);
}

void PopupRate::Rate(int count) {
    rateCount = count;
    // Two routines at once would both light stars and both close the popup.
    rt::StopRoutine(rateRoutine_);
    rateRoutine_ = rt::StartRoutine(this, I_Rate());
    rt::Haptics::Play(rt::HapticKind::Success);
}

std::string PopupRate::StorePageUrl() const { return "https://play.google.com/store/apps/details?id=" + androidId; }

void PopupRate::OnClickLater() {
    if (btnLater) btnLater->SetInteractable(false);
    UIManager::Instance()->HidePopup<PopupRate>();
}

rt::Routine PopupRate::I_Rate() {
    rt::Log::Error("Level Rate: {0} - {1}", level, rateCount);
    // The bound is inclusive because rateCount is an index: 3 lights images 0 to 3, four stars,
    // one every 0.1 seconds.
    for (int i = 0; i <= rateCount && i < static_cast<int>(imgArray.size()); ++i) {
        if (rt::UiImage* star = imgArray[static_cast<std::size_t>(i)].get()) {
            star->SetColor(kStarOn);
            rt::Tween::PunchScale(&star->transform(), glm::vec3(0.2f), 0.15f, 1, 0.0f).SetEase(rt::Ease::OutQuad);
        }
        co_await rt::WaitSeconds{0.1f};
    }
    // Index 3 is the fourth star, so four stars or more open the store page and set the flag that
    // makes CanShow refuse from then on.
    if (rateCount >= 3) {
        rt::StorePage::Open(StorePageUrl());
        if (auto* user = DataManager::Instance()->GetData<DataUser>(); user && user->saveData)
            user->saveData->isOverFourStarsRate = true;
    }
    // A higher rating stays up longer: index 4 waits 4 * 0.1 + 0.5 = 0.9 seconds, index 0 only
    // 0.5.
    co_await rt::WaitSeconds{static_cast<float>(rateCount) * 0.1f + 0.5f};
    if (rate_TF) rt::Tween::Scale(rate_TF.get(), 0.0f, 0.25f);
    // Shorter than the 0.25 second shrink, so the popup is told to hide while the board is still
    // closing.
    co_await rt::WaitSeconds{0.15f};
    if (btnLater) btnLater->onClick().Invoke();
}
