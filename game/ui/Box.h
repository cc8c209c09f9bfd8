#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <functional>

// One box of the key box: closed, or opened with its gold flying to the
// gold counter.
class Box : public rt::Component {
public:
    rt::Ref<rt::GameObject> closed;
    rt::Ref<rt::UiImage> opened;
    rt::Ref<rt::GameObject> opened_Empty;
    rt::Ref<rt::Button> btnBox;
    rt::Ref<rt::Text> tmpCoin;
    rt::Ref<rt::GameObject> fx_Open;
    rt::Ref<rt::GameObject> fx_Coin;
    int value = 0;
    rt::Ref<rt::Transform> targetTF;

    // Closed again, holding `value` gold.
    void Initiate(int gold);
    // Opens it with one key and sends its gold to the counter.
    void OnClick_ButtonBox();
    // The flying coin: starts at the box after `delay`, lands on the target
    // (the world origin without one) and then runs OnCompleted.
    void MoveCoin(rt::Transform* target, float delay, std::function<void()> OnCompleted);

    bool IsOpened() const { return opened_Empty && opened_Empty->activeSelf(); }
};
