#pragma once

#include "game/foundation/SceneSingleton.h"
#include "game/services/NotiType.h"
#include "game/services/NotificationConfig.h"
#include "game/services/ScheduleNotificationProfile.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/routine/Routine.h"
#include "engine/save/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The game's reminders: once per calendar month, at the first start in it, a
// noon and an evening reminder for every day left in the month; on every
// trip to the background (and at a quit), two come-back reminders three days
// ahead (at noon and at 21:00), replacing the two of the trip before. Starting the game
// from a reminder clears the ones still shown. Dates come from the data
// manager's clock.
//
// While the game runs, due reminders are shown every second, and a click on
// a shown one clears them all; while it does not run, `crowdrun
// --deliver-notifications` shows them.
class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    static inline const std::string SAVE_KEY = "NotificationManager";

    // A new object named "NotificationManager" with the authored texts, kept across scene loads.
    static NotificationManager* Create();
    // The desktop's notification service as the game's reminders use it.
    static rt::DesktopNotifications Desktop();

    std::shared_ptr<NotificationConfig> data;
    std::optional<rt::LocalNotifications> manager;
    bool isInited = false;
    std::string channelId = "default_channel";
    ScheduleNotificationProfile schedule;
    int target12am = 12;
    int target9pm = 21;
    int currentDay;
    int currentMonth;
    int currentYear;
    rt::DateTime dateValue;

    NotificationManager();

    void Initiate() override;
    void OnInit();
    void OnInitChannelNoti();
    // Plans the rest of the month (a routine of one step).
    void ScheduleNotification();
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    rt::DateTime FireTime(int hourTarget, bool isNexMonth) const;
    void SendNotification(NotiType notiType, rt::DateTime fireTime);
    void SendNotification(const std::string& title, const std::string& body, rt::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channel,
                          const std::string& smallIcon, const std::string& largeIcon);
    void ScheduleNotiSaveData();
    void CancelPendingNotificationItem(std::int64_t itemToCancel);

    // The facility, made on first use on the save folder and the game's clock.
    rt::LocalNotifications& Notifications();

protected:
    void AppPaused() override;
    void Quitting() override;

private:
    rt::Routine NotificationSchedule();
    rt::Routine DeliverWhileRunning();
    // The come-back reminders of the last trip to the background go before
    // the new ones come, so repeated trips never pile them up.
    void ScheduleComeBackReminders();
    // Creates and schedules one reminder; `tag` is kept with it (its kind, or empty).
    void Schedule(const std::string& title, const std::string& body, rt::DateTime deliveryTime,
                  std::optional<int> badgeNumber, const std::string& channel, const std::string& smallIcon,
                  const std::string& largeIcon, const std::string& tag);

    bool delivering_ = false;
};
