/*
 * Plans dated reminders on a local notification facility and shows them as they fall due. Initiate
 * registers the channels, then OnInit compares the saved month and year with the clock's and plans
 * the rest of the month unless that is already done. Each planned day goes through FireTime for
 * its moment, SendNotification for its texts and Schedule for the hand-over. Pausing and quitting
 * replace the come-back pair, found again by its tag, and a routine running beside all this
 * delivers once a second.
 */
#include "game/services/NotificationManager.h"

#include "game/data/DataManager.h"
#include "game/foundation/FrameworkUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routines.h"

#include <algorithm>

namespace {

constexpr const char* kAppName = "crowdrun";
constexpr const char* kClickLabel = "Play";
constexpr int kComeBackDays = 3;
constexpr float kDeliverySeconds = 1.0f;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months count from 1, the table from 0. February 2024 gives 29, February 2023 gives 28.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The same day and time a month later, on the month's last day where it is shorter.
rt::DateTime AddOneMonth(const rt::DateTime& time) {
    const int year = time.Month() == 12 ? time.Year() + 1 : time.Year();
    // December wraps to 1: 12 % 12 + 1, with the year raised above. 31 January 2023 becomes 28
    // February 2023, as the day is cut to the shorter month.
    const int month = time.Month() % 12 + 1;
    const int day = std::min(time.Day(), DaysInMonth(year, month));
    return rt::DateTime(year, month, day, time.Hour(), time.Minute(), time.Second());
}

}  // namespace

NotificationManager* NotificationManager::Create() {
    rt::GameObject* holder = rt::GameObject::Create(ClassName<NotificationManager>());
    holder->SetActive(false);  // its texts are in place before it starts
    auto* noti = holder->AddComponent<NotificationManager>();
    noti->data = DataAsset::Load<NotificationConfig>(DataManager::ConfigFolder());
    holder->SetActive(true);
    return noti;
}

NotificationManager::NotificationManager() {
    const rt::DateTime today = DataManager::Now();
    // Taken once, at construction; the month's plan and the check of the saved one both work from
    // these three values, not from a fresh reading.
    currentDay = today.Day();
    currentMonth = today.Month();
    currentYear = today.Year();
}

rt::DesktopNotifications NotificationManager::Desktop() { return rt::DesktopNotifications(kAppName, kClickLabel); }

rt::LocalNotifications& NotificationManager::Notifications() {
    if (!manager) manager.emplace(DataManager::SaveFolder(), [] { return DataManager::Now(); }, Desktop());
    return *manager;
}

void NotificationManager::Initiate() {
    SceneSingleton::Initiate();
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    if (!isInited) OnInitChannelNoti();
    OnInit();
    // Initiate can run more than once, and a second endless delivery routine must not start beside
    // the first.
    if (!delivering_) {
        delivering_ = true;
        rt::StartRoutine(this, DeliverWhileRunning());
    }
}

void NotificationManager::OnInitChannelNoti() {
    if (data)
        for (const NotiData& entry : data->dataList)
            Notifications().RegisterChannel({entry.channelID, entry.channelName, entry.channelDes});
    isInited = true;
}

void NotificationManager::OnInit() {
    DataManager* dataManager = DataManager::Instance();
    const std::optional<ScheduleNotificationProfile> saved =
        dataManager->LoadData<ScheduleNotificationProfile>(SAVE_KEY);
    if (saved) schedule = *saved;
    const bool later =
        saved && (saved->year > currentYear || (saved->year == currentYear && saved->month > currentMonth));
    // A plan for a month still to come was made while the clock was set
    // ahead; kept, it would hold back every plan until that month.
    if (later)
        rt::Log::Error(
            "The reminders were planned for {}/{}, later than the clock's {}/{}; planned again for this month",
            saved->month, saved->year, currentMonth, currentYear);
    // Both year and month must match: a plan saved in May 2023 does not count in May 2024. Nothing
    // saved, an earlier month and a later one all lead to a new plan.
    const bool planned = saved && saved->year == currentYear && saved->month == currentMonth;
    if (!planned) ScheduleNotification();
    if (Notifications().OpenedFromNotification()) Notifications().RemoveAllDisplayed();
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) OnInitChannelNoti();
    rt::StartRoutine(this, NotificationSchedule());
}

rt::Routine NotificationManager::NotificationSchedule() {
    // Clears every pending reminder, the come-back pair included, so planning again does not
    // double them.
    Notifications().CancelAllPending();
    const int hour = DataManager::Now().Hour();
    const int end = DaysInMonth(currentYear, currentMonth);
    schedule = {currentMonth, currentYear};
    // Saved with the new month and year, which is what makes the next start in this month skip the
    // planning.
    ScheduleNotiSaveData();
    // From today to the month's last day, both included. On 29 April at 10:00 that makes four
    // reminders; at 12:30 today's noon one is left out and three remain.
    for (int day = currentDay; day <= end; ++day) {
        // FireTime reads its day from dateValue, so this has to be set before the call below.
        dateValue = rt::DateTime(currentYear, currentMonth, day);
        const bool noonGone = day == currentDay && hour > 11;
        SetUpNoti12amAnd9pm(noonGone ? NotiType::NONE : NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
    }
    // There is nothing to wait for; the co_await is what makes this function a coroutine.
    co_await rt::NextFrame{};
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    // NONE leaves out the noon reminder only; the evening one is passed on regardless, and
    // SendNotification drops it if its time has gone.
    if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

rt::DateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
    // The clock keeps whole seconds, so the time lands on hour:00:00 exactly.
    rt::DateTime time = DataManager::Now();
    const std::int64_t minutesAndSeconds = time.Minute() * kSecondsPerMinute + time.Second();
    const int hour = time.Hour();
    if (isNexMonth) time = AddOneMonth(time);
    // Shifts the present moment by whole days, then by the hours to the target less the minutes
    // and seconds already run. With currentDay 10, dateValue on the 12th and 14:20:05 now, a
    // target of 21 adds 2 days and 7 * 3600 - 1205 = 23995 seconds, giving the 12th at 21:00:00.
    // An earlier target makes the seconds negative. currentDay must be the clock's present day for
    // this to hold.
    return time.AddDays(dateValue.Day() - currentDay)
        .AddSeconds((hourTarget - hour) * kSecondsPerHour - minutesAndSeconds);
}

void NotificationManager::SendNotification(NotiType notiType, rt::DateTime fireTime) {
    // A reminder for a time already gone (today's 21:00 after 21:00) would
    // only pop up at once: it is not sent.
    if (fireTime < DataManager::Now()) return;
    FrameworkUtility::Guarded([&] {
        const NotiData* entry = data ? data->FindByType(notiType) : nullptr;
        // A kind with no authored entry gets no reminder.
        if (!entry) return;
        // Tagged with its kind, so the come-back ones can be found again.
        Schedule(entry->title, entry->content, fireTime, std::nullopt, entry->channelID, entry->smallIconName,
                 entry->largeIconName, NotiTypeName(notiType));
    });
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           rt::DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channel,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    // The empty tag keeps these out of the come-back clean-up, which matches by kind. Unlike the
    // overload by kind, this one does not check for a time already gone.
    Schedule(title, body, deliveryTime, badgeNumber, channel, smallIcon, largeIcon, "");
}

void NotificationManager::Schedule(const std::string& title, const std::string& body, rt::DateTime deliveryTime,
                                   std::optional<int> badgeNumber, const std::string& channel,
                                   const std::string& smallIcon, const std::string& largeIcon, const std::string& tag) {
    std::optional<rt::LocalNotification> notification = Notifications().CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    // The group doubles as the channel id; a reminder without one falls back to the default
    // channel.
    notification->group = channel.empty() ? channelId : channel;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    notification->data = tag;
    Notifications().Schedule(*notification);
}

void NotificationManager::ScheduleNotiSaveData() { DataManager::Instance()->SaveData(SAVE_KEY, schedule); }

void NotificationManager::CancelPendingNotificationItem(std::int64_t itemToCancel) {
    Notifications().CancelPending(itemToCancel);
}

void NotificationManager::AppPaused() { ScheduleComeBackReminders(); }

void NotificationManager::Quitting() {
    // On the desktop, closing the window is how a player leaves: it is the
    // phone's trip to the background.
    ScheduleComeBackReminders();
    SceneSingleton::Quitting();
}

void NotificationManager::ScheduleComeBackReminders() {
    const std::string comeBack = NotiTypeName(NotiType::OFFLINE_3_DAY);
    for (const rt::LocalNotification& pending : Notifications().Pending())
        if (pending.data == comeBack) CancelPendingNotificationItem(pending.id);
    // Date() drops the time of day, so the hours below count from midnight. Leaving on the 5th at
    // 18:40 gives the 8th at 12:00 and at 21:00.
    const rt::DateTime base = DataManager::Now().AddDays(kComeBackDays).Date();
    SendNotification(NotiType::OFFLINE_3_DAY, base.AddSeconds(target12am * kSecondsPerHour));
    SendNotification(NotiType::OFFLINE_3_DAY, base.AddSeconds(target9pm * kSecondsPerHour));
}

rt::Routine NotificationManager::DeliverWhileRunning() {
    for (;;) {
        co_await rt::WaitRealSeconds{kDeliverySeconds};
        // A click on one while the game runs brings the player back as a
        // start from it would: the ones still shown have done their work.
        if (Notifications().WaitForClick(0.0)) Notifications().RemoveAllDisplayed();
        // Comes after the click check, so a reminder shown in this round is not cleared by a click
        // made before it appeared.
        Notifications().DeliverDue();
    }
}
