#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/ScreenBase.h"

#include <string>
#include <unordered_map>
#include <vector>

// Knows every screen and popup by class, shows and hides them on request
// and gives the platform's back key to them: popups first, the last one
// listed first, then screens the same way, until one takes it.
class UIManager : public SceneSingleton<UIManager> {
public:
    // Authored: the order of initialisation, and the reverse of the back-key order.
    std::vector<rt::Ref<ScreenBase>> arrScreens;
    std::unordered_map<std::string, rt::Ref<ScreenBase>> dicScreens;
    std::vector<rt::Ref<PopupBase>> arrPopups;
    std::unordered_map<std::string, rt::Ref<PopupBase>> dicPopups;

    // Registers and initialises (so hides) every screen, then every popup.
    void OnInit();
    void OnRelease();

    template <class T>
    T* GetScreen() const {
        return Find<T>(dicScreens);
    }
    // Shows it (others stay as they are); logs "Invalid screen <class>" when there is none.
    template <class T>
    T* ShowScreen() {
        T* screen = GetScreen<T>();
        if (!screen) {
            rt::Log::Error("Invalid screen {}", ClassName<T>());
            return nullptr;
        }
        screen->OnShow();
        return screen;
    }
    template <class T>
    T* HideScreen() {
        T* screen = GetScreen<T>();
        if (screen) screen->OnHide();
        return screen;
    }

    template <class T>
    T* GetPopup() const {
        return Find<T>(dicPopups);
    }
    template <class T>
    T* ShowPopup() {
        T* popup = GetPopup<T>();
        if (popup) popup->OnShow();
        return popup;
    }
    template <class T>
    T* HidePopup() {
        T* popup = GetPopup<T>();
        if (popup) popup->OnHide();
        return popup;
    }

protected:
    void Frame() override;

private:
    template <class T, class Map>
    static T* Find(const Map& map) {
        const auto it = map.find(ClassName<T>());
        return it == map.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    void OfferBackKey();
};
