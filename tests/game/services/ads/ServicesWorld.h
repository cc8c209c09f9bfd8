/*
 * Points the static settings of DataManager and ServicesConfig at a temporary save folder, the
 * config in the source tree and a clock the test can move, and clears the clock, listeners and
 * service settings again on destruction. The constructor only prepares this; Start must run before
 * app(), manager() or Seconds() is used, as there is no app until then. Calling Start again keeps
 * the folder, which makes it a relaunch on the same device.
 */
#pragma once

#include "game/data/DataManager.h"
#include "game/services/ServicesConfig.h"

#include "tests/game/data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/save/Database.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// A headless run of the game's data on a fresh save folder, with service
// settings the test chooses and a clock it sets; events read back from the
// save file.
class ServicesWorld {
public:
    // Static, so the clock's lambda can read it without a capture; the constructor sets it back,
    // so a time set by one test does not reach the next.
    static inline rt::DateTime now{2026, 3, 14, 12, 0, 0};

    static ServicesConfig TestConfig() {
        ServicesConfig config;
        config.adSdkKey = std::string(86, 'k');
        config.rewardedAdUnitId = "00112233aabbccdd";
        config.attributionDevKey = "0123456789abcdefABCDEF";
        // A load takes half a second and does not fail, so a test that waits 1 s after the start
        // finds a video ready.
        config.rewardedVideo = {.loadSeconds = 0.5f, .failureRate = 0.0f, .videoSeconds = 3.0f};
        config.remoteConfig = {.readySeconds = 0.5f, .values = {{"game_mode", "2"}}};
        return config;
    }

    explicit ServicesWorld(ServicesConfig config = TestConfig()) {
        rt::Log::SetEnabled(true);
        now = rt::DateTime(2026, 3, 14, 12, 0, 0);
        DataManager::SetSaveFolder(folder_.path());
        DataManager::SetConfigFolder(std::filesystem::path(CROWDRUN_SOURCE_DIR) / "content" / "config");
        DataManager::SetClock([] { return now; });
        ServicesConfig::SetCurrent(std::move(config));
    }
    ~ServicesWorld() {
        // The app goes first, while the clock and the listeners are still in place. What follows
        // is static and would otherwise carry over into the next test.
        app_.reset();
        DataManager::SetClock({});
        DataManager::SetRewardedVideo(nullptr);
        DataManager::OnRewardedAdEligible.RemoveAllListeners();
        DataManager::OnRewardedAdRequested.RemoveAllListeners();
        DataManager::OnNotifyPlayer.RemoveAllListeners();
        ServicesConfig::ResetCurrent();
    }
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    // A new run of the app with an initialised data manager.
    DataManager& Start() {
        // The old app is gone before the new one is built. manager_ is replaced as well, so take
        // the reference anew after each Start.
        app_.reset();
        app_.emplace();
        manager_ = DataManager::Create();
        manager_->OnInit();
        return *manager_;
    }

    rt::App& app() { return *app_; }
    DataManager& manager() { return *manager_; }
    // Rounds to whole frames at 60 a second, so 2.1 s is 126 steps even if the float product falls
    // just short of that.
    void Seconds(float seconds) { app_->Steps(static_cast<int>(std::lround(seconds * 60.0f))); }

    struct Event {
        std::string sink, kind, name;
        std::optional<double> value;
        nlohmann::json parameters;
    };
    // The events of `sink` (all of them if empty), oldest first.
    std::vector<Event> Events(const std::string& sink = "") const {
        rt::Database database(folder_.path() / "save.db");
        std::vector<Event> events;
        // Reading from a table that does not exist would be an error, so its presence is looked up
        // first.
        auto table = database.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'events'");
        if (!table.Step()) return events;  // nothing sent yet
        auto rows = database.Prepare(
            "SELECT sink, kind, name, value, parameters FROM events WHERE ?1 = '' OR sink = ?1 ORDER BY id");
        // The query uses ?1 twice, and this one bind fills both places.
        rows.Bind(1, sink);
        while (rows.Step())
            events.push_back({rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2),
                              rows.ColumnIsNull(3) ? std::nullopt : std::optional<double>(rows.ColumnDouble(3)),
                              nlohmann::json::parse(rows.ColumnText(4))});
        return events;
    }
    std::vector<std::string> EventNames(const std::string& sink) const {
        std::vector<std::string> names;
        for (const Event& event : Events(sink)) names.push_back(event.name);
        return names;
    }
    std::optional<nlohmann::json> Stored(const std::string& key) const { return rt::SaveStore::Open(folder_.path())->Read(key); }
    void Store(const std::string& key, const nlohmann::json& value) const {
        EXPECT_TRUE(rt::SaveStore::Open(folder_.path())->Write(key, value));
    }

private:
    // Declared before app_ and so destroyed after it: the folder outlives the app that writes to
    // it.
    TempFolder folder_;
    std::optional<rt::App> app_;
    DataManager* manager_ = nullptr;
};
