#include "game/foundation/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void UIManager::OnInit() {
    for (const auto& screen : arrScreens) {
        if (!screen) continue;
        const std::string key = screen->GetName();
        if (dicScreens.contains(key)) {
            rt::Log::Error("Invalid screen name {} ({})", key, screen->gameObject().name());
            continue;
        }
        dicScreens.emplace(key, screen);
    }
    // Every listed screen starts hidden, a duplicate too, so none is left showing.
    for (const auto& screen : arrScreens)
        if (screen) screen->OnInit();

    for (const auto& popup : arrPopups)
        if (popup) dicPopups.try_emplace(popup->GetName(), popup);
    for (const auto& popup : arrPopups)
        if (popup) popup->OnInit();
}

void UIManager::OnRelease() {
    for (const auto& screen : arrScreens)
        if (screen) screen->OnRelease();
}

void UIManager::Frame() {
    if (rt::Input::backKeyDown()) OfferBackKey();
}

void UIManager::OfferBackKey() {
    // Every element is asked, shown or not: each knows whether it can act.
    for (auto popup = arrPopups.rbegin(); popup != arrPopups.rend(); ++popup)
        if (*popup && (*popup)->OnBack()) return;
    for (auto screen = arrScreens.rbegin(); screen != arrScreens.rend(); ++screen)
        if (*screen && (*screen)->OnBack()) return;
}
