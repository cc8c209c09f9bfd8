#pragma once

#include "game/data/AccessoryAsset.h"
#include "game/data/AccessoryType.h"
#include "game/data/CurrencyType.h"
#include "game/foundation/ScreenBase.h"
#include "game/ui/ShopCategory.h"
#include "game/ui/UICharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

class NewDataShop;

// The shop: hats, outfit sets and chest outfits on three tabs, a preview
// that wears the chosen item, the buy control with its price, 500 gold for
// a rewarded video and the colour step.
class ScreenShop : public ScreenBase {
public:
    const rt::Prefab* boardTemplate = nullptr;
    const rt::Prefab* itemShopTemplate = nullptr;
    rt::Ref<UICharacter> uiCharacter;
    rt::Ref<rt::GameObject> buttonBot;
    rt::Ref<rt::Button> btnOpen;
    rt::Ref<rt::Button> btnOpenAds;
    rt::Ref<rt::Text> tmpPrice;
    // Said in the buy control's place when there is nothing to buy ("WORN",
    // "CHOOSE"), so it never looks like a control.
    rt::Ref<rt::GameObject> goNote;
    rt::Ref<rt::Text> tmpNote;
    rt::Ref<rt::UiImage> imgPriceCurrency;  // the coin or gem beside a price, shown only with one
    rt::Ref<rt::Text> tmpGem;               // the wallet's gems, which the outfit sets cost
    rt::Ref<rt::ParticleSystem> sparkle_PS;
    rt::Ref<rt::Button> btnChangeColor;
    rt::Ref<rt::Transform> hatBoard;
    rt::Ref<ShopCategory> hatCategory;
    rt::Ref<rt::Transform> hatIconTF;
    rt::Ref<rt::Transform> setBoard;
    rt::Ref<ShopCategory> setCategory;
    rt::Ref<rt::Transform> setIconTF;
    rt::Ref<rt::Transform> chestBoard;
    rt::Ref<ShopCategory> chestCategory;
    rt::Ref<rt::Transform> chestIconTF;
    // The tabs' faces: the open one in `openTabColor`, the others in `tabColor`.
    rt::Ref<rt::UiImage> hatTab, setTab, chestTab;
    glm::vec4 tabColor{1.0f}, openTabColor{1.0f};
    std::shared_ptr<AccessoryAsset> accessoryAsset;
    NewDataShop* dataShop = nullptr;
    AccessoryType typeToOpen = AccessoryType::HAT;
    rt::Ref<ShopCategory> categoryToOpen;

    // Hidden; the cards are made 0.02 s later; video and colour controls attached.
    void OnInit() override;
    // The preview on and dressed, the sparkle, the saved tab.
    void OnShow() override;
    // The preview off, and the home screen's colour control brought up to date.
    void OnHide() override;
    // Back closes the shop as its close control does.
    bool OnBack() override;

    void OpenFirstCategory();
    void OnClicked_BtnHat();
    void OnClicked_BtnSet();
    void OnClicked_BtnChest();
    void UpdateBtnChangeColor();
    // The worn checks on every tab's cards.
    void ShowWornCards();
    void UpdateUICharacter();
    void PlaySparkle();
    void SpawnItemShop();
    // `accessoryType` chosen: the buy control is live when it is locked and affordable.
    void InitiateTypeToOpen(AccessoryType accessoryType, CurrencyType currencyType);
    int GetPrice(AccessoryType accessoryType) const;
    // What an item is sold for: gems where its row says so (the outfit sets,
    // so the race's gems buy something), gold otherwise.
    CurrencyType GetPriceCurrency(AccessoryType accessoryType) const;
    // What a locked item asks for: its price with the currency's picture,
    // "FREE", or for a chest outfit, which comes only from the levels, how
    // many wins it takes.
    struct Caption {
        std::string text;
        CurrencyType currency = CurrencyType::None;  // None: words, no price
    };
    Caption PriceCaption(AccessoryType accessoryType) const;
    // Shows the caption's currency picture on `icon`, or hides it.
    static void ShowCurrencyIcon(rt::UiImage* icon, CurrencyType currency);
    // The buy control.
    void OpenItem();

private:
    void OpenCategory(ShopCategory* category, rt::Transform* board, rt::Transform* icon, rt::UiImage* tab,
                      bool showBottom);
    void OnClickChangeColor();
    void OnClickOpenAds();
    void ShowPreview(bool shown);
    // The buy control with the price of a locked choice.
    void ShowBuyCaption(const Caption& caption);
    // What to do, or that the choice is worn, where the buy control stood.
    void ShowNote(const char* text);
    void ShowHomeBeneath(bool shown);
    void ShowGems();
};
