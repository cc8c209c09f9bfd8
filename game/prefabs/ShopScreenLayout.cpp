/*
 * Assembles the shop screen from the root down and stores its controls, colours and templates in
 * ScreenShop. Pages and cards are not created here: the screen gets two prefabs that wrap
 * BuildBoard and BuildCard. BuildCategory and BuildTab each fill in screen fields through
 * reference parameters, so a tab, its board area and its category are tied together by the
 * arguments passed in BuildScreenShop. Presses travel from a control to a listener, which calls
 * the screen, category or card through a checked rt::Ref. The order of creation matters for
 * drawing, since later siblings lie over earlier ones.
 */
#include "game/prefabs/ShopScreenLayout.h"

#include "game/foundation/UIManager.h"
#include "game/prefabs/OutfitPrefabs.h"
#include "game/prefabs/UiBuilder.h"
#include "game/runner/CharacterAnimation.h"
#include "game/ui/ItemShop.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ShopCategory.h"
#include "game/ui/UICharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace {

using ui::Rect;
namespace colors = ui::colors;

// Three cards and two gaps of 30 make 960, inside the 1040 width of the boards. Three rows and two
// gaps of 14 make 628, or 638 with the padding. Check these sums when changing the size.
constexpr glm::vec2 kCard{300.0f, 200.0f};
constexpr glm::vec4 kBoardColor{0.90f, 0.94f, 1.0f, 1.0f};
constexpr glm::vec4 kCardColor{1.0f, 1.0f, 1.0f, 1.0f};

// A page: nine cards in three rows of three.
rt::GameObject* BuildBoard(rt::Transform* parent) {
    // Stretched over the parent but 100 shorter. The pivot on the top edge keeps the top in place,
    // so the whole loss is at the bottom: an 830 high parent gives a page of 730. The rows need at
    // most 638 of it, which leaves at least 192 below the cards for the arrows and the page
    // number.
    rt::RectTransform* board = rt::RectTransform::Create("Board", parent);
    board->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    board->SetSizeDelta({0.0f, -100.0f});
    board->SetPivot({0.5f, 1.0f});
    board->SetAnchoredPosition({0.0f, 0.0f});
    auto* grid = board->gameObject().AddComponent<rt::GridLayoutGroup>();
    grid->SetCellSize(kCard);
    grid->SetSpacing({30.0f, 14.0f});
    grid->SetColumns(3);
    grid->SetPadding({0.0f, 0.0f, 10.0f, 0.0f});
    grid->SetChildAlignment(rt::HorizontalAlign::Center, rt::VerticalAlign::Top);
    return &board->gameObject();
}

// A card: the frame of the chosen one behind the face, the face with the
// item's picture, its name and (while locked) its price and a padlock in the
// corner, and the green check of a worn item over the other corner.
rt::GameObject* BuildCard(rt::Transform* parent) {
    rt::RectTransform* root = rt::RectTransform::Create("ItemShop", parent);
    root->SetSizeDelta(kCard);
    auto* item = root->gameObject().AddComponent<ItemShop>();

    // Made before the face so that it draws behind it, and 10 larger on each side so that a border
    // shows. Its raycast is off, otherwise the border would take presses meant for the gaps
    // between cards.
    rt::RectTransform* frame = ui::Stretched("Chosen", root->transform());
    frame->SetSizeDelta({20.0f, 20.0f});
    rt::UiImage* chosen = ui::Panel(*frame, colors::kBlue);
    chosen->SetRaycastTarget(false);

    rt::RectTransform* face = ui::Stretched("Face", root->transform());
    rt::UiImage* faceImage = ui::Panel(*face, kCardColor);
    rt::RectTransform* background = ui::Stretched("IconBG", face->transform());
    background->SetSizeDelta({-24.0f, -24.0f});
    item->icon_BG = ui::Icon(*background, "White", kBoardColor);
    // The picture and the texts are blank here because one template serves different items.
    // Measured from the bottom of the 200 high card, the price takes 10 to 56, the name 54 to 96
    // and the picture 94 to 190, so there is no room to enlarge one without moving another.
    item->icon = ui::Icon(*Rect("Icon", face->transform(), {0.5f, 1.0f}, {0.0f, -10.0f}, {96.0f, 96.0f}), "White");
    item->tmpName =
        ui::Label(*Rect("Name", face->transform(), {0.5f, 0.0f}, {0.0f, 54.0f}, {260.0f, 42.0f}), "", 34.0f, colors::kInk);
    item->tmpName->SetAutoSize(true, 24.0f);
    rt::RectTransform* price = Rect("Price", face->transform(), {0.5f, 0.0f}, {0.0f, 10.0f}, {250.0f, 46.0f});
    // The row object, not the text, so that the currency picture and the value are switched
    // together.
    item->goPrice = &price->gameObject();
    item->imgPriceCurrency =
        ui::Icon(*Rect("Currency", price->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {42.0f, 42.0f}), "Coin");
    // Right of the currency picture; words (a chest outfit's wins) shrink to fit.
    item->tmpPrice = ui::Label(*Rect("Value", price->transform(), {1.0f, 0.5f}, {-6.0f, 0.0f}, {184.0f, 46.0f}), "",
                               40.0f, colors::kInk);
    item->tmpPrice->SetAutoSize(true, 22.0f);
    rt::RectTransform* lock = Rect("Lock", face->transform(), {0.0f, 1.0f}, {10.0f, -10.0f}, {52.0f, 52.0f});
    ui::Icon(*lock, "Lock");
    item->goLock = &lock->gameObject();

    // A child of the root and created after the face, so it draws over the face. The pivot is its
    // top right corner, and the offset of 14 pushes it past the card's edge.
    rt::RectTransform* worn = Rect("Worn", root->transform(), {1.0f, 1.0f}, {14.0f, 14.0f}, {70.0f, 70.0f});
    ui::Icon(*worn, "Circle", colors::kGreen);
    ui::Icon(*Rect("Check", worn->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {46.0f, 46.0f}), "Check");
    item->fxCard = &worn->gameObject();

    // The toggle is on the root, which has no graphic of its own; the face, a child, catches the
    // press. No toggle group is set here, since the group belongs to the "Pages" container that
    // BuildCategory makes.
    auto* toggle = root->gameObject().AddComponent<rt::Toggle>();
    toggle->SetTargetGraphic(faceImage);
    toggle->SetTransition(rt::Selectable::Transition::Scale);
    toggle->SetGraphic(chosen);
    item->tgl = toggle;
    // The listener keeps a checked reference instead of a raw pointer, so a change that arrives
    // after the card is destroyed does nothing.
    rt::Ref<ItemShop> card = item;
    toggle->onValueChanged().AddListener([card](bool isOn) {
        if (card) card->OnToggleValueChange(isOn);
    });
    return &root->gameObject();
}

// The static is made on the first call and lives until the program ends, so the address kept in
// boardTemplate stays valid however often the screen is built.
const rt::Prefab& BoardTemplate() {
    static const rt::Prefab prefab("ShopBoard", BuildBoard);
    return prefab;
}

// Kept for the whole run like BoardTemplate, because the screen stores only its address.
const rt::Prefab& CardTemplate() {
    static const rt::Prefab prefab("ItemShop", BuildCard);
    return prefab;
}

// Both ends are included: Range(109, 112) gives four entries, and first above last gives an empty
// list. The cast checks nothing, so each number in the span has to be a real AccessoryType.
std::vector<AccessoryType> Range(int first, int last) {
    std::vector<AccessoryType> types;
    for (int value = first; value <= last; ++value) types.push_back(static_cast<AccessoryType>(value));
    return types;
}

// One tab's board area: a backdrop, the container of its pages (with the
// cards' toggle group), and the page arrows with "1/3" between them.
ShopCategory* BuildCategory(rt::Transform& parent, const char* name, ShopCategoryType type,
                            std::vector<AccessoryType> accessories, rt::Ref<rt::Transform>& area) {
    rt::RectTransform* board = ui::Stretched(name, parent);
    ui::Panel(*board, kBoardColor);
    // The reference parameter receives the whole area, so switching it covers the pages, the
    // arrows and the page number at once.
    area = &board->transform();
    auto* category = board->gameObject().AddComponent<ShopCategory>();
    category->shopCategoryType = type;
    category->accessoriesList = std::move(accessories);
    rt::RectTransform* container = ui::Stretched("Pages", board->transform());
    // One group on the container, above the pages, lets a choice on one page count against cards
    // on another. Each tab has its own group, so the tabs do not share a choice.
    container->gameObject().AddComponent<rt::ToggleGroup>();
    category->boardContainer = &container->transform();

    rt::Ref<ShopCategory> owner = category;
    const glm::vec2 arrowSize{ui::kFingertip, ui::kFingertip};
    // Built after the container, so the arrows draw over the pages. The empty caption makes
    // ui::Button skip its label, and the arrow icon lets touches through to the button.
    rt::Button* previous = ui::Button(*Rect("Previous", board->transform(), {0.0f, 0.0f}, {30.0f, 12.0f}, arrowSize),
                                      colors::kBlue, "");
    ui::Icon(*Rect("Arrow", previous->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "ArrowLeft");
    previous->onClick().AddListener([owner] {
        if (owner) owner->PreviousPage();
    });
    rt::Button* next = ui::Button(*Rect("Next", board->transform(), {1.0f, 0.0f}, {-30.0f, 12.0f}, arrowSize),
                                  colors::kBlue, "");
    ui::Icon(*Rect("Arrow", next->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "ArrowRight");
    next->onClick().AddListener([owner] {
        if (owner) owner->NextPage();
    });
    category->tmpPage = ui::Label(*Rect("Page", board->transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {300.0f, 80.0f}), "",
                                  48.0f, colors::kInk);
    return category;
}

// A tab: a blue button with a caption; the caption is the icon that pops.
rt::Button* BuildTab(rt::Transform& parent, const char* caption, float x, rt::Ref<rt::Transform>& icon,
                     rt::Ref<rt::UiImage>& face) {
    // The tabs stand at -350, 0 and 350; at 320 wide they span 1020 of the 1040 wide bar with gaps
    // of 30. The blue face has to match tabColor, set in BuildScreenShop, or the tabs would look
    // different before their first recolouring.
    rt::RectTransform* rect = Rect(caption, parent, {0.5f, 0.5f}, {x, 0.0f}, {320.0f, 130.0f});
    rt::Button* tab = ui::Button(*rect, colors::kBlue, "");
    // ui::Button puts its image on this same object, so it can be fetched back here to let the
    // screen recolour the tab.
    face = rect->gameObject().GetComponent<rt::UiImage>();
    // The caption is made by hand instead of by ui::Button, because its transform has to be handed
    // out as the icon.
    rt::RectTransform* label = ui::Stretched("Caption", rect->transform());
    ui::Label(*label, caption, 56.0f);
    icon = &label->transform();
    return tab;
}

UICharacter* BuildPreview(rt::ParticleSystem*& sparkle) {
    // Created without a parent, so the canvas hierarchy does not carry it; the screen reaches it
    // through uiCharacter.
    rt::GameObject* root = rt::GameObject::Create("UICharacter");
    auto* preview = root->AddComponent<UICharacter>();
    auto* animation = root->AddComponent<CharacterAnimation>();
    animation->animatorSetList = OutfitPrefabs::SetList();
    animation->outfitContainer = &root->transform();
    preview->characterAnimation = animation;
    // Far enough that the tallest hat stays below the top bar.
    preview->distance = 8.5f;
    preview->screenPoint = {0.5f, 0.27f};

    rt::ParticleSettings settings;
    // The effect waits for an explicit play. Unscaled time keeps it moving even when the game's
    // time scale is zero.
    settings.playOnAwake = false;
    settings.useUnscaledTime = true;
    settings.duration = 0.6f;
    // All 40 particles start at once; living up to 1 second, the last ones outlast the 0.6 second
    // duration.
    settings.bursts = {{0.0f, 40}};
    settings.startColor = {1.0f, 0.86f, 0.3f, 1.0f};
    settings.startSpeed = {1.5f, 3.0f};
    settings.startSize = {0.08f, 0.18f};
    settings.startLifetime = {0.5f, 1.0f};
    settings.gravity = 0.15f;
    settings.shapeRadius = 0.6f;
    rt::GameObject* effect = rt::GameObject::Create("Sparkle", &root->transform());
    // Behind the body as the viewer sees it (the preview faces back along -z).
    effect->transform().SetLocalPosition({0.0f, 1.0f, -0.6f});
    sparkle = effect->AddComponent<rt::ParticleSystem>(settings);
    return preview;
}

}  // namespace

ScreenShop* BuildScreenShop(rt::Transform& canvas) {
    rt::CanvasGroup* group = ui::Group("ScreenShop", canvas);
    rt::Transform& root = group->transform();
    auto* shop = root.gameObject().AddComponent<ScreenShop>();
    shop->cvGroup = group;
    // An invisible backdrop takes the touches that miss every control, so a
    // press on the preview cannot reach the home screen's play area beneath.
    group->gameObject().AddComponent<rt::UiImage>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    shop->boardTemplate = &BoardTemplate();
    shop->itemShopTemplate = &CardTemplate();

    rt::RectTransform* top = Rect("TopBar", root, {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 210.0f});
    ui::Panel(*top, colors::kBlue);
    // Left, beside the close control: the gold counter takes the bar's right half.
    ui::Label(*Rect("Title", top->transform(), {0.0f, 0.5f}, {210.0f, -10.0f}, {440.0f, 120.0f}), "SHOP", 90.0f,
              colors::kWhite, rt::HorizontalAlign::Left);
    // From the left edge of the bar this takes 30 to 180 and the title 210 to 650; widening either
    // needs the other moved.
    rt::Button* close = ui::Button(*Rect("Close", top->transform(), {0.0f, 0.5f}, {30.0f, -10.0f}, {150.0f, 150.0f}),
                                   colors::kRed, "");
    ui::Icon(*Rect("Cross", close->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "Cross");
    close->onClick().AddListener([] { UIManager::Instance()->HideScreen<ScreenShop>(); });
    // Under the bar, across from the colour step: the gems the outfit sets cost.
    rt::RectTransform* gems = Rect("Gems", root, {0.0f, 1.0f}, {40.0f, -250.0f}, {300.0f, 116.0f});
    ui::Panel(*gems, colors::kInk)->SetRaycastTarget(false);
    ui::Icon(*Rect("Gem", gems->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {88.0f, 88.0f}), "Gem");
    shop->tmpGem = ui::Label(*Rect("Value", gems->transform(), {1.0f, 0.5f}, {-26.0f, 0.0f}, {180.0f, 100.0f}), "0",
                             60.0f, colors::kWhite, rt::HorizontalAlign::Right);

    rt::Button* color = ui::Button(*Rect("ChangeColor", root, {1.0f, 1.0f}, {-40.0f, -250.0f}, {190.0f, 150.0f}),
                                   colors::kGreen, "SKIN", 52.0f);
    shop->btnChangeColor = color;

    // Tall enough that the fingertip-sized page arrows stand below the last
    // row of cards, not over its corners.
    rt::RectTransform* lower = Rect("Lower", root, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 1220.0f});
    ui::Panel(*lower, colors::kWhite);
    shop->tabColor = colors::kBlue;
    shop->openTabColor = colors::kOrange;
    rt::RectTransform* tabs = Rect("Tabs", lower->transform(), {0.5f, 1.0f}, {0.0f, -20.0f}, {1040.0f, 130.0f});
    rt::Ref<ScreenShop> owner = shop;
    // BuildTab fills the icon and face fields before it returns the button, and the listener is
    // added to that result.
    BuildTab(tabs->transform(), "HATS", -350.0f, shop->hatIconTF, shop->hatTab)->onClick().AddListener([owner] {
        if (owner) owner->OnClicked_BtnHat();
    });
    BuildTab(tabs->transform(), "SETS", 0.0f, shop->setIconTF, shop->setTab)->onClick().AddListener([owner] {
        if (owner) owner->OnClicked_BtnSet();
    });
    BuildTab(tabs->transform(), "CHEST", 350.0f, shop->chestIconTF, shop->chestTab)->onClick().AddListener([owner] {
        if (owner) owner->OnClicked_BtnChest();
    });

    rt::RectTransform* boards = Rect("Boards", lower->transform(), {0.5f, 1.0f}, {0.0f, -170.0f}, {1040.0f, 830.0f});
    // The ranges decide which accessories a tab lists, and a new type outside them appears in
    // none. At nine cards a page, the 19 hats need three pages (9, 9 and 1), while the 8 sets and
    // 4 chest outfits fit on one each. The three areas lie on the same rectangle, so the screen
    // has to pick the one to show.
    shop->hatCategory = BuildCategory(boards->transform(), "HatBoard", ShopCategoryType::HAT, Range(1, 19), shop->hatBoard);
    shop->setCategory =
        BuildCategory(boards->transform(), "SetBoard", ShopCategoryType::SET, Range(101, 108), shop->setBoard);
    shop->chestCategory =
        BuildCategory(boards->transform(), "ChestBoard", ShopCategoryType::CHEST, Range(109, 112), shop->chestBoard);

    rt::RectTransform* bottom = Rect("ButtonBot", lower->transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {1040.0f, 180.0f});
    shop->buttonBot = &bottom->gameObject();
    // Buy and video are each 500 wide at opposite ends of the 1040 row, which leaves 40 between
    // them.
    rt::RectTransform* open = Rect("Open", bottom->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {500.0f, 170.0f});
    shop->btnOpen = ui::Button(*open, colors::kGreen, "");
    shop->imgPriceCurrency = ui::Icon(*Rect("Currency", open->transform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {100.0f, 100.0f}), "Coin");
    shop->tmpPrice = ui::Label(*Rect("Price", open->transform(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {320.0f, 120.0f}), "",
                               72.0f, colors::kWhite, rt::HorizontalAlign::Center);
    shop->tmpPrice->SetAutoSize(true, 40.0f, 72.0f);
    shop->btnOpen->onClick().AddListener([owner] {
        if (owner) owner->OpenItem();
    });
    // In the buy control's place when there is nothing to buy: words on the
    // white panel, with no face to press.
    rt::RectTransform* note = Rect("Note", bottom->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {500.0f, 170.0f});
    shop->goNote = &note->gameObject();
    shop->tmpNote = ui::Label(*ui::Stretched("Text", note->transform()), "", 64.0f, colors::kInk);
    shop->tmpNote->SetAutoSize(true, 40.0f);
    rt::RectTransform* ads = Rect("OpenAds", bottom->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {500.0f, 170.0f});
    shop->btnOpenAds = ui::Button(*ads, colors::kOrange, "");
    ui::Icon(*Rect("Video", ads->transform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {110.0f, 110.0f}), "VideoCamera");
    // The video pays gold whichever tab is open: its coin says so on the gem-priced page too.
    ui::Icon(*Rect("Coin", ads->transform(), {0.0f, 0.5f}, {165.0f, 0.0f}, {76.0f, 76.0f}), "Coin");
    // Fixed text: it does not follow the reward, so the two have to be changed together.
    ui::Label(*Rect("Amount", ads->transform(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {230.0f, 120.0f}), "+500", 72.0f);

    rt::ParticleSystem* sparkle = nullptr;
    shop->uiCharacter = BuildPreview(sparkle);
    shop->sparkle_PS = sparkle;
    return shop;
}
