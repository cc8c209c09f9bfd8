// Save records as the store hands them over: any text under any record's key.
// Whatever is read must write back as a record that reads back the same, so a
// value that survives one start (infinity, say) cannot spoil the next.
#include "FuzzInput.h"

#include "engine/save/JsonReader.h"
#include "engine/save/JsonWriter.h"
#include "game/data/CurrencySave.h"
#include "game/data/DailyRewardSave.h"
#include "game/data/LevelSave.h"
#include "game/data/NewShopSave.h"
#include "game/data/PlayerSave.h"
#include "game/data/UserSave.h"
#include "game/services/ScheduleNotificationProfile.h"

namespace {

template <class Record>
void ReadWriteRead(const nlohmann::json& stored) {
    Record record;
    rt::JsonReader::ReadValue(stored, "fuzz", record);
    const nlohmann::json written = rt::JsonWriter::ToValue(record);
    Record again;
    fuzz::Require(rt::JsonReader::ReadValue(written, "fuzz", again));
    fuzz::Require(rt::JsonWriter::ToValue(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<nlohmann::json> stored = fuzz::Parse(data, size);
    if (!stored) return 0;
    ReadWriteRead<LevelSave>(*stored);
    ReadWriteRead<PlayerSave>(*stored);
    ReadWriteRead<CurrencySave>(*stored);
    ReadWriteRead<NewShopSave>(*stored);
    ReadWriteRead<UserSave>(*stored);
    ReadWriteRead<DailyRewardSave>(*stored);
    ReadWriteRead<ScheduleNotificationProfile>(*stored);
    return 0;
}
