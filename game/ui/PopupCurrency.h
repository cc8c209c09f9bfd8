#pragma once

#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"
#include "game/data/DataCurrency.h"
#include "game/foundation/PopupBase.h"

#include <map>

// The gold counter over the menus (GUI group) and during play (in-game
// group). Every change of the wallet shows at once with a pulse, or, when
// the change asks for it, after a flight of coins to the counter.
class PopupCurrency : public PopupBase {
public:
    rt::Ref<rt::CanvasGroup> groupInGUI;
    rt::Ref<rt::RectTransform> rtInGUI;
    rt::Ref<rt::Text> tmpInGUI;
    rt::Ref<rt::CanvasGroup> groupInGame;
    rt::Ref<rt::RectTransform> rtInGame;
    rt::Ref<rt::Text> tmpInGame;
    // One flying coin, spawned from the pool.
    const rt::Prefab* effectTemplate = nullptr;
    rt::Ref<rt::Transform> effectContainer;
    int effectCount = 10;
    float effectTimes = 1.0f;
    rt::Ease effectEaseX = rt::Ease::InQuad;
    rt::Ease effectEaseY = rt::Ease::OutQuad;
    float effectWaitTimes = 0.01f;
    rt::Ref<DataCurrency> dataCurrency;
    // What the counters show, per currency; emptied by OnInit.
    std::map<CurrencyType, int> dicCurrency;

    // The anchor coin flights of other screens aim at.
    rt::RectTransform* RtInGUI() const { return rtInGUI.get(); }

    void OnInit() override;
    void OnShow() override;
    void OnRelease() override;

    void SetCurrencyInGame(bool isActive);
    void SetCurrencyInGUI(bool isActive);
    // The wallet's change handler; `currencyValue` is the new balance. Only
    // gold changes are shown.
    void OnValueChange(CurrencyType currencyType, int currencyValue, bool hasCurrencyEffect);
    rt::Routine I_CurrencyEffect(CurrencyType currencyType, int currencyValue, rt::RectTransform* currencyTarget);
    void TestEffectInGUI(int value);
    void TestEffectInGame(int value);

protected:
    void Destroyed() override;

private:
    void ShowValue(int value);
    // Whether a counter is on screen: what a flight of coins may aim at.
    static bool IsShown(const rt::CanvasGroup* group);
    void Unsubscribe();
    // Where the coins start: around the middle of the screen.
    glm::vec3 EffectStart() const;

    rt::ListenerId listener = 0;
};
