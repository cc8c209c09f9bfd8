/*
 * Takes one box from closed to emptied. Initiate sets the closed look and the amount, a tap spends
 * a key and opens the box, and MoveCoin flies the coin before the gold is credited. Saves are held
 * from the tap until the landing, so the key and the gold are committed together.
 */
#include "game/ui/Box.h"

#include "game/data/CurrencyType.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/foundation/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/PopupCurrency.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

namespace {
constexpr float kCoinFlight = 0.75f;
}

void Box::Initiate(int gold) {
    value = gold;
    const PopupCurrency* currency = UIManager::Instance()->GetPopup<PopupCurrency>();
    rt::RectTransform* anchor = currency ? currency->RtInGUI() : nullptr;
    targetTF = anchor ? &anchor->transform() : nullptr;
    if (closed) closed->SetActive(true);
    if (opened_Empty) opened_Empty->SetActive(false);
    if (opened) {
        // A fade left from an earlier opening would otherwise go on writing the alpha after this
        // reset.
        rt::Tweens::Kill(opened.get());
        opened->SetAlpha(0.0f);
    }
    if (fx_Open) fx_Open->SetActive(false);
    if (fx_Coin) fx_Coin->SetActive(false);
    if (tmpCoin) tmpCoin->SetText(std::to_string(value));
    if (btnBox) btnBox->SetInteractable(true);
}

void Box::OnClick_ButtonBox() {
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_OPEN_BOX);
    if (closed) closed->SetActive(false);
    if (opened_Empty) opened_Empty->SetActive(true);
    if (opened) {
        rt::Tweens::Kill(opened.get());
        opened->SetAlpha(1.0f);
    }
    // Stays off until Initiate, so a second tap cannot spend another key on the same box.
    if (btnBox) btnBox->SetInteractable(false);
    // The key spent and the gold it buys reach the store together, once the
    // coin has landed; a game closed before then pays the gold with its last save.
    DataManager* data = DataManager::Instance();
    data->HoldSaves();
    if (auto* player = data->GetData<DataPlayer>()) player->SetKeyCollect(player->KeyCollect() - 1);
    if (fx_Open) fx_Open->SetActive(true);
    const int gold = value;
    // Both copies of pay share this flag: the landing or the final save, whichever comes first,
    // sets it and the other returns without paying. The lambda holds the amount and the flag
    // itself, so it needs nothing from the box.
    auto paid = std::make_shared<bool>(false);
    auto pay = [gold, paid] {
        if (std::exchange(*paid, true)) return;
        if (auto* currency = DataManager::Instance()->GetData<DataCurrency>())
            currency->Credit(CurrencyType::Gold, gold);
    };
    const auto atQuit = data->OnBeforeFinalSave.AddListener(pay);
    MoveCoin(targetTF.get(), 0.15f, [pay, atQuit] {
        // Paying comes before CommitSaves, so that the held save contains the gold as well as the
        // spent key.
        pay();
        DataManager* manager = DataManager::Instance();
        manager->OnBeforeFinalSave.RemoveListener(atQuit);
        manager->CommitSaves();
    });
}

void Box::MoveCoin(rt::Transform* target, float delay, std::function<void()> OnCompleted) {
    // The open picture fades after the coin has set off: with a delay of 0.15 the fade starts at
    // 0.55 and ends at 1.30, while the coin lands at 0.90. Its target is the picture, which is
    // what the Kill calls on opened look for.
    if (rt::UiImage* picture = opened.get()) {
        rt::Ref<rt::UiImage> image = picture;
        rt::Tween::To([image] { return image ? image->alpha() : 0.0f; },
                      [image](const float& a) {
                          if (image) image->SetAlpha(a);
                      },
                      0.0f, kCoinFlight)
            .SetDelay(delay + 0.4f)
            .SetTarget(picture);
    }
    // With no coin to fly, the completion runs at once, so the gold is still paid and the saves
    // committed.
    if (!fx_Coin) {
        if (OnCompleted) OnCompleted();
        return;
    }
    rt::Transform& coin = fx_Coin->transform();
    rt::Tweens::Kill(&coin);
    coin.SetPosition(transform().position());
    fx_Coin->SetActive(true);
    const glm::vec3 landing = target ? target->position() : glm::vec3(0.0f);
    rt::Ref<rt::GameObject> coinObject = fx_Coin.get();
    rt::Tween::Move(&coin, landing, kCoinFlight)
        .SetEase(rt::Ease::Flash)
        .SetDelay(delay)
        .OnComplete([coinObject, OnCompleted = std::move(OnCompleted)] {
            if (OnCompleted) OnCompleted();
            rt::Tweens::DelayedCall(coinObject.get(), 2.0f, rt::Clock::Real,
                                    [coinObject] { coinObject->SetActive(false); });
        });
}
