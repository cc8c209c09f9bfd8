#pragma once

class PopupCurrency;
namespace rt {
class Transform;
}

// The gold counter on the topmost screen canvas, top right, with the coin
// icon template its flights spawn from the pool; built hidden.
PopupCurrency* BuildPopupCurrency(rt::Transform* parent = nullptr);
