#include "game/data/DataManager.h"

#include "game/data/AccessoryAsset.h"
#include "game/data/DailyRewardConfig.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataReward.h"
#include "game/data/DataUser.h"
#include "game/data/LevelAsset.h"
#include "game/data/LevelConfig.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"
#include "game/data/PlayerConfig.h"
#include "game/data/RewardAsset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/save/SaveError.h"

#include <cstdlib>

namespace {

constexpr const char* kFirstTimeKey = "FIRST_TIME_ON_THE_GAME";
constexpr int kShopVideoGold = 500;

std::optional<std::filesystem::path> saveFolderSetting;
std::optional<std::filesystem::path> configFolderSetting;
std::function<rt::DateTime()> clockSetting;
IRewardedVideo* rewardedVideo = nullptr;

std::filesystem::path DefaultSaveFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crowdrun";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "crowdrun";
}

// "N0": thousands separated by commas, no decimals.
std::string GroupThousands(int value) {
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

}  // namespace

void DataManager::SetSaveFolder(std::filesystem::path folder) { saveFolderSetting = std::move(folder); }

std::filesystem::path DataManager::SaveFolder() { return saveFolderSetting.value_or(DefaultSaveFolder()); }

void DataManager::SetConfigFolder(std::filesystem::path folder) { configFolderSetting = std::move(folder); }

std::filesystem::path DataManager::ConfigFolder() {
    return configFolderSetting.value_or(std::filesystem::path(CROWDRUN_CONTENT_DIR) / "config");
}

void DataManager::SetClock(std::function<rt::DateTime()> clock) { clockSetting = std::move(clock); }

rt::DateTime DataManager::Now() { return clockSetting ? clockSetting() : rt::DateTime::Now(); }

void DataManager::SetRewardedVideo(IRewardedVideo* service) { rewardedVideo = service; }

DataManager* DataManager::Create(rt::Transform* parent) {
    rt::GameObject* holder = rt::GameObject::Create("DataManager", parent);
    auto* manager = holder->AddComponent<DataManager>();
    const std::filesystem::path folder = ConfigFolder();

    auto levelConfig = DataAsset::Load<LevelConfig>(folder);
    auto levelAsset = DataAsset::Load<LevelAsset>(folder);
    auto dailyRewardConfig = DataAsset::Load<DailyRewardConfig>(folder);
    manager->AddDataConfig(levelConfig);
    manager->AddDataConfig(levelAsset);
    manager->AddDataConfig(DataAsset::Load<PlayerConfig>(folder));
    manager->AddDataConfig(DataAsset::Load<AccessoryAsset>(folder));
    manager->AddDataConfig(DataAsset::Load<NewSkinAsset>(folder));
    manager->AddDataConfig(dailyRewardConfig);
    manager->AddDataConfig(DataAsset::Load<RewardAsset>(folder));

    auto* level = holder->AddComponent<DataLevel>();
    level->levelConfig = std::move(levelConfig);
    level->levelAsset = std::move(levelAsset);
    auto* reward = holder->AddComponent<DataReward>();
    reward->dailyRewardConfigData = std::move(dailyRewardConfig);

    manager->AddData(*level);
    manager->AddData(*holder->AddComponent<DataPlayer>());
    manager->AddData(*holder->AddComponent<DataCurrency>());
    manager->AddData(*holder->AddComponent<NewDataShop>());
    manager->AddData(*holder->AddComponent<DataUser>());
    manager->AddData(*reward);
    return manager;
}

void DataManager::OnInit() {
    for (const auto& asset : dataConfigList)
        if (asset && !dataConfigDic.contains(asset->name)) dataConfigDic.emplace(asset->name, asset);

    for (const rt::Ref<Data>& entry : dataArray) {
        Data* data = entry.get();
        if (!data) continue;
        data->LoadData();
        if (!data->HasData()) {
            data->NewData();
        } else if (data->HasUpdateData()) {
            data->UpdateData();
            rt::Log::Error("{} has Update!!", data->GetName());
        }
        data->InitData();
    }

    for (const rt::Ref<Data>& entry : dataArray)
        if (Data* data = entry.get(); data && !dataDic.contains(data->GetName())) dataDic.emplace(data->GetName(), entry);

    firstTimeOnTheGame = LoadData<rt::DateTime>(kFirstTimeKey).value_or(rt::DateTime{});
    timeStart = Now();
}

void DataManager::SaveAllData() {
    // One transaction, so that after a crash the records agree with each other.
    try {
        Store().database().Transaction([this] {
            for (const rt::Ref<Data>& entry : dataArray)
                if (Data* data = entry.get()) data->SaveData();
        });
    } catch (const rt::SaveError& error) {
        rt::Log::Error("Saving all records failed: {}", error.what());
    }
}

bool DataManager::OnShowRewardedAds(const std::string& adValue, AdType adType) {
    currentAdsKey = adType;
    rt::Log::Error("[DataManager]  OnShowRewardedAds {}", adValue);
    OnRewardedAdEligible.Invoke();
    if (rewardedVideo && rewardedVideo->CanShowRewardedAd()) {
        OnRewardedAdRequested.Invoke(adValue, true);
        rewardedVideo->ShowRewardedAds();
        return true;
    }
    OnRewardedAdRequested.Invoke(adValue, false);
    OnNotifyPlayer.Invoke("Ads not ready yet.");
    return false;
}

void DataManager::OnShowRewardedAdsComplete() {
    rt::Log::Error("[DataManager]  OnShowRewardedAdsComplete ");
    if (currentAdsKey == AdType::ADD_SKIN_PRICE) {
        if (auto* currency = GetData<DataCurrency>()) currency->Credit(CurrencyType::Gold, kShopVideoGold, false, "");
        return;
    }
    if (const auto handler = rewardHandlers_.find(currentAdsKey); handler != rewardHandlers_.end()) handler->second();
}

void DataManager::SetRewardHandler(AdType adType, std::function<void()> handler) {
    if (handler)
        rewardHandlers_[adType] = std::move(handler);
    else
        rewardHandlers_.erase(adType);
}

void DataManager::ClaimReward(RewardType rewardType, int rewardValue, int multi) {
    if (rewardType != RewardType::Gold && rewardType != RewardType::Gem) return;
    auto* currency = GetData<DataCurrency>();
    if (!currency) return;
    // A gem reward is paid in gold as well.
    currency->Credit(CurrencyType::Gold, rewardValue * multi, false, "");
    currency->SaveData();
}

std::string DataManager::GetReward(RewardType rewardType, int rewardValue) const {
    if (rewardType != RewardType::Gold && rewardType != RewardType::Gem) return "";
    return GroupThousands(rewardValue);
}

void DataManager::AppPaused() { SaveAllData(); }

void DataManager::AppResumed() { SaveAllData(); }

void DataManager::Quitting() {
    SaveAllData();
    SceneSingleton<DataManager>::Quitting();
}

rt::SaveStore& DataManager::Store() {
    if (!store_) store_ = std::make_unique<rt::SaveStore>(SaveFolder());
    return *store_;
}

void DataManager::Write(std::string_view key, const nlohmann::json& value) {
    try {
        Store().Write(key, value);
    } catch (const rt::SaveError& error) {
        rt::Log::Error("Save record \"{}\" was not written: {}", key, error.what());
    }
}
