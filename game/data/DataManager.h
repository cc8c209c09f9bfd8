#pragma once

#include "engine/core/Listeners.h"
#include "game/data/AdType.h"
#include "game/data/Data.h"
#include "game/data/DataAsset.h"
#include "game/data/IRewardedVideo.h"
#include "game/data/RewardType.h"
#include "game/foundation/SceneSingleton.h"

#include "engine/core/Object.h"
#include "engine/core/Result.h"
#include "engine/save/DateTime.h"
#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"
#include "engine/save/SaveStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The one owner of the game's persistent and authored data: the tables, the
// save-backed data objects and the save store behind them. It also routes the
// rewards of rewarded videos by the kind of the last request.
//
// Set-up: SetSaveFolder (and SetConfigFolder, SetClock if needed) before the
// manager is built (a manager opens its store once, on first use);
// DataManager::Create() builds the usual one with every data object and
// table; the bootstrap then calls OnInit once.
class DataManager : public SceneSingleton<DataManager> {
public:
    // --- settings the app passes in ---------------------------------------
    // The save folder; default $XDG_DATA_HOME/crowdrun, else ~/.local/share/crowdrun.
    static void SetSaveFolder(std::filesystem::path folder);
    static std::filesystem::path SaveFolder();
    // Where the authored tables are read from; default content/config of the source tree.
    static void SetConfigFolder(std::filesystem::path folder);
    static std::filesystem::path ConfigFolder();
    // The local clock every date of the data layer comes from (the device's
    // unless a test or a replay sets another); an empty function restores it.
    static void SetClock(std::function<rt::DateTime()> clock);
    static rt::DateTime Now();

    // --- services built elsewhere -------------------------------------------
    // The rewarded-video service (the ads manager); nothing means never ready.
    static void SetRewardedVideo(IRewardedVideo* service);
    // A video was asked for, before anyone knows whether one is ready (attribution).
    static inline rt::Listeners<> OnRewardedAdEligible;
    // A video was asked for by `placement`: shown, or refused for not being ready (analytics).
    static inline rt::Listeners<const std::string& /*placement*/, bool /*shown*/> OnRewardedAdRequested;
    // A short message for the player (the notification popup), e.g. "Ads not ready yet.".
    static inline rt::Listeners<const std::string&> OnNotifyPlayer;

    // A new object named "DataManager" holding the manager, the six data
    // objects (level, player, currency, shop, user, reward) and every table
    // of ConfigFolder(), wired together.
    static DataManager* Create(rt::Transform* parent = nullptr);

    // --- authored content ----------------------------------------------------
    void AddDataConfig(std::shared_ptr<DataAsset> asset) { dataConfigList.push_back(std::move(asset)); }
    void AddData(Data& data) { dataArray.emplace_back(&data); }

    // Indexes the tables, loads or creates every record, reads the first-play date.
    void OnInit();

    template <class T>
    T* GetData() const {
        const auto found = dataDic.find(ClassName<T>());
        return found == dataDic.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }

    template <class T>
    std::shared_ptr<T> GetDataConfig() const {
        const auto found = dataConfigDic.find(ClassName<T>());
        return found == dataConfigDic.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

    // Opens the store of SaveFolder() once, as the game will (a broken file is
    // moved aside there), and commits a write to it. A failure saying why
    // when no store can be had: the folder or the file cannot be created or
    // written.
    static rt::Result<void> CheckSaveStore();

    // The value under key; nothing if it was never written or cannot be read
    // as a T (with a log line naming key and field). A stored record with a
    // few bad fields still loads, the bad ones at their defaults; one that
    // cannot be read at all is first copied aside (SaveStore::CopyAside), as
    // whatever is written next under its key replaces it.
    template <class T>
    std::optional<T> LoadData(std::string_view key) {
        const std::optional<nlohmann::json> stored = ReadRecord(key);
        if (!stored) return std::nullopt;
        T value{};
        if (!rt::JsonReader::ReadValue(*stored, key, value)) {
            KeepAside(key, "does not have the shape of its record");
            return std::nullopt;
        }
        return value;
    }

    // Writes at once, in one transaction, unless saves are held (HoldSaves).
    // A failed write is not thrown: losing one save must not end the game. It
    // is kept and written again with the next commit (see SaveFailing).
    template <class T>
    void SaveData(std::string_view key, const T& value) {
        Write(key, rt::JsonWriter::ToValue(value));
    }

    // Every data object's SaveData, in order, as one transaction. While saves
    // are held it writes nothing: the group lands whole at CommitSaves.
    void SaveAllData();

    // Groups changes that must reach the store together or not at all (a
    // level's outcome: its id, the gold paid, the keys, the outfit progress).
    // From HoldSaves on, every write is kept back in memory; CommitSaves then
    // writes what was kept and every data object's record in one transaction
    // and ends the hold. Holding again while held changes nothing. A process
    // killed in between leaves the store as it was before the hold.
    void HoldSaves() { holding_ = true; }
    void CommitSaves();
    bool HoldingSaves() const { return holding_; }
    // Raised at quit before the last save, so that what is owed to the player
    // (a win not yet claimed) is paid into the records that are then saved.
    // A handler pays each debt once, however often it is raised.
    rt::Listeners<> OnBeforeFinalSave;
    // Pays what OnBeforeFinalSave would at quit, now (before a closing summary).
    void PayWhatIsOwed() { OnBeforeFinalSave.Invoke(); }

    // Writes that fail after start-up (a full disk, an I/O error, a file
    // system gone read-only) lose nothing while the game runs: the records
    // stay in memory, whatever single write failed is kept, and every later
    // commit and the save at quit try them all again. The first failure of a
    // spell is told to the player (OnNotifyPlayer, kSaveFailedNotice) and each
    // one goes to the log; a commit that lands ends the spell.
    static constexpr const char* kSaveFailedNotice =
        "Could not save your progress. Is the device full? The game will try again.";
    bool SaveFailing() const { return saveFailing_; }
    // Whether the save at the last quit failed, so the program can say so
    // with its exit code after the manager is gone.
    static bool FinalSaveFailed() { return finalSaveFailed_; }
    rt::DateTime GetFirstStartTime() const { return firstTimeOnTheGame; }

    // --- rewarded videos -----------------------------------------------------
    // adValue names the placement for analytics. True if a video is being shown.
    bool OnShowRewardedAds(const std::string& adValue, AdType adType);
    // A video is on screen now (timed offers hold their clocks meanwhile).
    bool IsShowingRewardedAds() const;
    // The service reports that the reward of the showing video was earned.
    void OnShowRewardedAdsComplete();
    // Who pays the reward of a kind: the win screen (X5_REWARD), the lose screen
    // (LEVEL_CONTINUE), the key box (MORE_KEY), the reward popup (SKIN_KEY), the
    // daily reward popup (DAILYREWARD_X3), the game manager (LEVEL_REWARD_X2).
    // ADD_SKIN_PRICE is paid here (500 gold).
    // A later handler replaces an earlier one; an empty one removes it.
    void SetRewardHandler(AdType adType, std::function<void()> handler);

    // Gold and Gem rewards pay value x multi gold and save the wallet; others pay nothing.
    void ClaimReward(RewardType rewardType, int rewardValue, int multi);
    // "1,234,567" for Gold and Gem, empty for the rest.
    std::string GetReward(RewardType rewardType, int rewardValue) const;

    std::vector<std::shared_ptr<DataAsset>> dataConfigList;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> dataConfigDic;
    std::vector<rt::Ref<Data>> dataArray;
    std::map<std::string, rt::Ref<Data>, std::less<>> dataDic;
    AdType currentAdsKey = AdType::None;
    rt::DateTime firstTimeOnTheGame;
    rt::DateTime timeStart;

protected:
    void AppPaused() override;
    void AppResumed() override;
    void Quitting() override;

private:
    // The store, opened on first use; null, said as a failed save, while it
    // cannot be opened.
    rt::SaveStore* Store();
    void Write(std::string_view key, const nlohmann::json& value);
    // Everything held and every data object's record, in one transaction.
    void WriteEverything();
    // The stored record parsed; nothing if never written or not JSON (then kept aside).
    std::optional<nlohmann::json> ReadRecord(std::string_view key);
    // Copies the stored text of key aside, once per run, with one log line.
    void KeepAside(std::string_view key, std::string_view why);
    void SaveFailed(std::string_view what, std::string_view error);

    std::unique_ptr<rt::SaveStore> store_;
    bool holding_ = false;
    bool writingEverything_ = false;  // a failed write then fails the whole transaction
    std::optional<std::string> groupFailure_;  // the first failed write of that transaction
    // A record could not be read because the store could not be opened: the
    // defaults in its place are never written over what is stored.
    bool recordsUnread_ = false;
    bool saveFailing_ = false;
    static inline bool finalSaveFailed_ = false;
    std::map<std::string, nlohmann::json, std::less<>> held_;
    std::set<std::string, std::less<>> keptAside_;
    std::map<AdType, std::function<void()>> rewardHandlers_;
};
