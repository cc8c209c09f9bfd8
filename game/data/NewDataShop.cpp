/*
 * Keeps the shop's record: the unlock progress of each accessory, what is worn and how many items
 * were opened. After LoadData, HasUpdateData notes what an older record lacks and UpdateData fills
 * just that in. Progress runs from 0 to 1, and the queries sort accessories into untouched, partly
 * filled and unlocked by it.
 */
#include "game/data/NewDataShop.h"

#include "game/data/DataManager.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kKey = "NewDataShop";
}

bool NewDataShop::IsUnlocked(AccessoryType type) const {
    const float* progress = newShopSave->accessoriesProgress.Find(type);
    if (!progress) {
        rt::Log::Error("Type {} not found", AccessoryTypeName(type));
        return false;
    }
    // Only full progress unlocks: 0.99 still counts as locked.
    return *progress >= 1.0f;
}

void NewDataShop::UpdatePercent(AccessoryType type, float percent) {
    newShopSave->accessoriesProgress[type] = percent;
    SaveData();
}

void NewDataShop::UpdateCurrentAccessoryType(AccessoryType type, ShopCategoryType shopCategoryType) {
    newShopSave->currentAccessory = type;
    // Worn in its own place: a hat over the outfit, an outfit under the hat.
    (static_cast<int>(type) >= static_cast<int>(AccessoryType::SET_0) ? newShopSave->wornOutfit : newShopSave->wornHat) =
        type;
    newShopSave->shopCategoryType = shopCategoryType;
    SaveData();
}

void NewDataShop::UpdateLastAccessoryType(AccessoryType type) {
    newShopSave->lastAccessory = type;
    SaveData();
}

// Each call raises GetOpenPrice by 1500: 3000 at first, 4500 after one opening.
void NewDataShop::AddOpenCount() {
    ++newShopSave->openCount;
    SaveData();
}

AccessoryType NewDataShop::GetProgressingAccessory() const {
    for (const auto& [type, progress] : newShopSave->accessoriesProgress)
        if (progress > 0.0f && progress < 1.0f) return type;
    return AccessoryType::HAT;
}

std::vector<AccessoryType> NewDataShop::GetAllAccessoriesZeroPercent() const {
    std::vector<AccessoryType> types;
    for (const auto& [type, progress] : newShopSave->accessoriesProgress)
        if (progress <= 0.0f) types.push_back(type);
    return types;
}

void NewDataShop::LoadData() { newShopSave = DataManager::Instance()->LoadData<NewShopSave>(kKey); }

void NewDataShop::SaveData() {
    if (newShopSave) DataManager::Instance()->SaveData(kKey, *newShopSave);
}

void NewDataShop::NewData() {
    newShopSave = NewShopSave{};
    AddMissingAccessories();
    SaveData();
}

bool NewDataShop::HasUpdateData() {
    // Placeholders get no entry in AddMissingAccessories, so a complete record is two short of
    // kAccessoryTypes: with 30 types, 28 entries count as complete.
    diffCount = kAccessoryTypes.size() != newShopSave->accessoriesProgress.size() + 2;
    diffCategory = newShopSave->shopCategoryType == ShopCategoryType::Null;
    return diffCount || diffCategory;
}

// Acts on the flags set by the last HasUpdateData call, so that must run first; otherwise both are
// false and nothing is filled in.
void NewDataShop::UpdateData() {
    if (diffCount) AddMissingAccessories();
    if (diffCategory) newShopSave->shopCategoryType = ShopCategoryType::HAT;
    rt::Log::Error("New data shop has updated");
}

void NewDataShop::AddMissingAccessories() {
    // A new record takes its order from kAccessoryTypes, and GetProgressingAccessory later
    // searches in that order.
    for (AccessoryType type : kAccessoryTypes)
        if (!IsAccessoryPlaceholder(type)) newShopSave->accessoriesProgress.Insert(type, 0.0f);
}
