#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "game/data/DataManager.h"

#include "engine/core/Runtime.h"
#include "engine/save/DateTime.h"
#include "engine/save/SaveStore.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>


// One run of the game's data after another on the same save folder, with the
// shipped tables and a clock the test sets.
class DataWorld {
public:
    static inline rt::DateTime now{2026, 3, 14, 12, 0, 0};

    DataWorld() {
        rt::Log::SetEnabled(true);
        now = rt::DateTime(2026, 3, 14, 12, 0, 0);
        DataManager::SetSaveFolder(folder_.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        DataManager::SetClock([] { return now; });
    }
    ~DataWorld() {
        manager_ = nullptr;
        runtime_.reset();
        DataManager::SetClock({});
        DataManager::SetRewardedVideo(nullptr);
        DataManager::OnRewardedAdEligible.RemoveAllListeners();
        DataManager::OnRewardedAdRequested.RemoveAllListeners();
        DataManager::OnNotifyPlayer.RemoveAllListeners();
    }
    DataWorld(const DataWorld&) = delete;
    DataWorld& operator=(const DataWorld&) = delete;

    // Builds the manager without initialising it, in a new run of the app.
    DataManager& Build() {
        manager_ = nullptr;
        runtime_.reset();
        runtime_.emplace();
        manager_ = DataManager::Create();
        return *manager_;
    }
    // A new run of the app: built and initialised.
    DataManager& Start() {
        Build().OnInit();
        return *manager_;
    }

    DataManager& manager() { return *manager_; }
    rt::Runtime& runtime() { return *runtime_; }
    template <class T>
    T& Get() {
        return *manager_->GetData<T>();
    }

    // What another connection reads from the save folder.
    std::optional<nlohmann::json> Stored(const std::string& key) const { return rt::SaveStore::Open(folder_.path())->Read(key); }
    void Store(const std::string& key, const nlohmann::json& value) const {
        EXPECT_TRUE(rt::SaveStore::Open(folder_.path())->Write(key, value));
    }

private:
    TempFolder folder_;
    std::optional<rt::Runtime> runtime_;
    DataManager* manager_ = nullptr;
};
