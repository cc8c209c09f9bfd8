/*
 * Builds the tables and data objects, fills the records at start-up and writes them back to the
 * save store. A save ends in Write, which keeps the value in memory during a hold, adds it to the
 * running group transaction, or writes it alone. Values that could not be written wait in held_
 * until WriteEverything stores them together with the data objects' records. Reads go through
 * ReadRecord, which has unparsable text copied aside before anything replaces it. Rewards of
 * videos are paid on completion, by the kind last asked for.
 */
#include "game/data/DataManager.h"

#include "game/data/AccessoryAsset.h"
#include "game/data/CrowdRunAsset.h"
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
#include "engine/save/JsonDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kFirstTimeKey = "FIRST_TIME_ON_THE_GAME";
constexpr int kShopVideoGold = 500;

// These settings live outside the manager so that they can be set before one is built and read by
// its static functions.
std::optional<std::filesystem::path> saveFolderSetting;
std::optional<std::filesystem::path> configFolderSetting;
std::function<rt::DateTime()> clockSetting;
// Borrowed, not owned: whoever set the service must set null here before destroying it.
IRewardedVideo* rewardedVideo = nullptr;

std::filesystem::path DefaultSaveFolder() {
    // An empty variable counts as unset. With neither variable usable the folder is
    // ./.local/share/crowdrun, under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crowdrun";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "crowdrun";
}

// "N0": thousands separated by commas, no decimals.
std::string GroupThousands(int value) {
    // Widened before the sign is dropped, since the lowest int cannot be negated as an int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
        // that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test on i
        // keeps 123 from starting with a comma.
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
    manager->AddDataConfig(DataAsset::Load<CrowdRunAsset>(folder));

    auto* level = holder->AddComponent<DataLevel>();
    // The pointers are moved only now, after AddDataConfig has taken its copies; the data object
    // and the manager's list share the same table.
    level->levelConfig = std::move(levelConfig);
    level->levelAsset = std::move(levelAsset);
    auto* reward = holder->AddComponent<DataReward>();
    reward->dailyRewardConfigData = std::move(dailyRewardConfig);

    // This order is the one in which OnInit loads the records and WriteEverything saves them.
    manager->AddData(*level);
    manager->AddData(*holder->AddComponent<DataPlayer>());
    manager->AddData(*holder->AddComponent<DataCurrency>());
    manager->AddData(*holder->AddComponent<NewDataShop>());
    manager->AddData(*holder->AddComponent<DataUser>());
    manager->AddData(*reward);
    return manager;
}

void DataManager::OnInit() {
    // If two tables carry the same name, the first one added is the one GetDataConfig finds.
    for (const auto& asset : dataConfigList)
        if (asset && !dataConfigDic.contains(asset->name)) dataConfigDic.emplace(asset->name, asset);

    for (const rt::Ref<Data>& entry : dataArray) {
        Data* data = entry.get();
        if (!data) continue;
        data->LoadData();
        // HasData is false for a record never stored and also for one that loaded empty, such as a
        // wallet with no amounts. Only the second is in the store, and its text must be copied
        // before NewData saves over it.
        if (!data->HasData()) {
            // A stored record with nothing usable in it is about to be replaced.
            if (rt::SaveStore* store = Store(); store && store->Has(data->GetName()))
                KeepAside(data->GetName(), "holds no usable data");
            data->NewData();
        } else if (data->HasUpdateData()) {
            data->UpdateData();
            rt::Log::Error("{} has Update!!", data->GetName());
        }
        data->InitData();
    }

    // Until this loop runs, GetData finds nothing.
    for (const rt::Ref<Data>& entry : dataArray)
        if (Data* data = entry.get(); data && !dataDic.contains(data->GetName())) dataDic.emplace(data->GetName(), entry);

    // Without a stored date the zero date stands in, and nothing is written here.
    firstTimeOnTheGame = LoadData<rt::DateTime>(kFirstTimeKey).value_or(rt::DateTime{});
    timeStart = Now();
}

void DataManager::SaveAllData() {
    // A pause or resume can come in the middle of a held group; writing then would store half of
    // it.
    if (!holding_) WriteEverything();
}

void DataManager::CommitSaves() {
    // The hold has to end first: with holding_ still set, Write would put each record back into
    // held_ instead of the store.
    holding_ = false;
    WriteEverything();
}

void DataManager::WriteEverything() {
    rt::SaveStore* store = Store();
    if (!store) return;  // said by Store(); everything stays held
    // One transaction, so that after a crash the records agree with each other.
    writingEverything_ = true;
    groupFailure_.reset();
    const rt::Result<void> saved = store->database().Transaction([this, store]() -> rt::Result<void> {
        // Held values go first, so that a data object's current record, written after them under
        // the same key, replaces an older held copy.
        for (const auto& [key, value] : held_) {
            if (groupFailure_) break;
            if (const rt::Result<void> written = store->Write(key, value); !written) groupFailure_ = written.error();
        }
        // SaveData returns nothing, so Write leaves a failure in groupFailure_, and the loop looks
        // for it there before each object.
        for (const rt::Ref<Data>& entry : dataArray) {
            if (groupFailure_) break;
            if (Data* data = entry.get()) data->SaveData();
        }
        // Returning the failure makes the transaction roll back, including the writes that had
        // succeeded.
        if (groupFailure_) return rt::Failure{*groupFailure_};
        return {};
    });
    // Reset before SaveFailed calls the listeners: a save made by one of them must take the
    // ordinary path, as the group is over.
    writingEverything_ = false;
    if (!saved) {
        // What was held stays held for the next try; the records are in memory.
        SaveFailed("Saving all records", saved.error());
        return;
    }
    // Cleared only after the transaction has landed; until then these may be the only copies.
    held_.clear();
    if (saveFailing_) rt::Log::Warning("Saving works again: everything kept since the failure is saved");
    saveFailing_ = false;
}

void DataManager::SaveFailed(std::string_view what, std::string_view error) {
    rt::Log::Error("{} failed, kept to be saved again: {}", what, error);
    if (saveFailing_) return;  // told once a spell, not at every save
    saveFailing_ = true;
    OnNotifyPlayer.Invoke(kSaveFailedNotice);
}

bool DataManager::OnShowRewardedAds(const std::string& adValue, AdType adType) {
    // Remembered before the video is shown, because the completion report carries no kind and
    // OnShowRewardedAdsComplete pays by this value.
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

bool DataManager::IsShowingRewardedAds() const { return rewardedVideo && rewardedVideo->IsShowingRewardedAd(); }

void DataManager::OnShowRewardedAdsComplete() {
    rt::Log::Error("[DataManager]  OnShowRewardedAdsComplete ");
    // Handled before the lookup, so a handler set for this kind is not called.
    if (currentAdsKey == AdType::ADD_SKIN_PRICE) {
        if (auto* currency = GetData<DataCurrency>()) currency->Credit(CurrencyType::Gold, kShopVideoGold, false, "");
        return;
    }
    // A kind without a handler pays nothing.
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
    // A gem reward is paid in gold as well. The product is taken in 64 bits and
    // held to what a credit can carry; the wallet clamps the sum.
    const std::int64_t value = std::clamp<std::int64_t>(static_cast<std::int64_t>(rewardValue) * multi,
                                                        std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max());
    currency->Credit(CurrencyType::Gold, static_cast<int>(value), false, "");
    currency->SaveData();
}

std::string DataManager::GetReward(RewardType rewardType, int rewardValue) const {
    if (rewardType != RewardType::Gold && rewardType != RewardType::Gem) return "";
    return GroupThousands(rewardValue);
}

void DataManager::AppPaused() { SaveAllData(); }

void DataManager::AppResumed() { SaveAllData(); }

void DataManager::Quitting() {
    // Debts are paid into the records before they are written. CommitSaves rather than
    // SaveAllData, because a hold still open at quit would make the latter write nothing.
    PayWhatIsOwed();
    CommitSaves();
    // Read after the commit, which sets the flag on failure and clears it on success.
    finalSaveFailed_ = saveFailing_;
    SceneSingleton<DataManager>::Quitting();
}

rt::Result<void> DataManager::CheckSaveStore() {
    rt::Result<rt::SaveStore> store = rt::SaveStore::Open(SaveFolder());
    if (!store) return rt::Failure{store.error()};
    return store->ProveWritable();
}

rt::SaveStore* DataManager::Store() {
    // Nothing clears recordsUnread_, so after one read without a store this manager writes nothing
    // for the rest of its life, even if the folder becomes usable. Each try is reported as a
    // failed save, and Write keeps its value in held_.
    if (recordsUnread_) {
        SaveFailed("Saving", "the save could not be read at start, so nothing is written over it");
        return nullptr;
    }
    if (!store_) {
        rt::Result<rt::SaveStore> opened = rt::SaveStore::Open(SaveFolder());
        // store_ stays empty after a failed open, so a later write tries to open it again.
        if (!opened) {
            SaveFailed("Opening the save store", opened.error());
            return nullptr;
        }
        store_ = std::make_unique<rt::SaveStore>(std::move(opened).value());
    }
    return store_.get();
}

void DataManager::Write(std::string_view key, const nlohmann::json& value) {
    // Tested before the group case. Several saves of one key during a hold leave only the last
    // value.
    if (holding_) {
        held_.insert_or_assign(std::string(key), value);
        return;
    }
    if (writingEverything_) {
        // A failure rolls the whole group back; the rest of the group is not tried.
        if (groupFailure_) return;
        // Uses store_ directly: WriteEverything has already opened it through Store(). The failure
        // is only noted here and is reported once, after the rollback.
        if (const rt::Result<void> written = store_->Write(key, value); !written) groupFailure_ = written.error();
        return;
    }
    rt::SaveStore* store = Store();
    if (!store) {
        held_.insert_or_assign(std::string(key), value);  // Store() has said why
        return;
    }
    if (const rt::Result<void> written = store->Write(key, value); !written) {
        held_.insert_or_assign(std::string(key), value);
        SaveFailed("Writing save record \"" + std::string(key) + "\"", written.error());
        return;
    }
    // An older try of this key that failed is outdated now.
    if (const auto kept = held_.find(key); kept != held_.end()) held_.erase(kept);
}

std::optional<nlohmann::json> DataManager::ReadRecord(std::string_view key) {
    rt::SaveStore* store = Store();
    if (!store) {
        // Marks the whole store, not just this key, because the caller now goes on with defaults.
        recordsUnread_ = true;
        return std::nullopt;
    }
    const std::optional<std::string> text = store->ReadText(key);
    if (!text) return std::nullopt;
    rt::Result<nlohmann::json> value = rt::JsonDocument::Parse(*text);
    if (!value) {
        // The reason completes the log sentence begun with the record's name, hence the leading
        // verb.
        KeepAside(key, "is " + value.error());
        return std::nullopt;
    }
    return std::move(value).value();
}

void DataManager::KeepAside(std::string_view key, std::string_view why) {
    // One bad record can arrive twice: from the failed load, then from OnInit when HasData is
    // false. The key is marked before the copy is tried, so a failed copy is not repeated either.
    if (keptAside_.contains(key)) return;
    keptAside_.emplace(key);
    rt::SaveStore* store = Store();
    if (!store) return;
    // There are three outcomes: an error, the key under which the text is now kept, or nothing,
    // which passes without a log line.
    const rt::Result<std::optional<std::string>> copy = store->CopyAside(key);
    if (!copy)
        rt::Log::Error("Save record \"{}\" in {} {} and could not be copied aside: {}", key, store->file().string(),
                       why, copy.error());
    else if (*copy)
        rt::Log::Error("Save record \"{}\" in {} {}; its stored text is kept under \"{}\" and a fresh one is used",
                       key, store->file().string(), why, **copy);
}
