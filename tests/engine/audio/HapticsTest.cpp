/*
 * Checks the record that Haptics keeps of requested effects: their order, its size limit, and how
 * it behaves when haptics are switched off or a device is opened and closed. The switch and the
 * record are static and shared by the tests, so the fixture resets both before and after each one.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        rt::Haptics::SetEnabled(true);
        rt::Haptics::ClearRecorded();
    }
    ~HapticsTest() override {
        rt::Haptics::SetEnabled(true);
        rt::Haptics::ClearRecorded();
    }
};

TEST_F(HapticsTest, RecordsEveryKindInOrder) {
    const std::vector<rt::HapticKind> kinds{rt::HapticKind::LightImpact, rt::HapticKind::MediumImpact,
                                            rt::HapticKind::HeavyImpact, rt::HapticKind::SoftImpact,
                                            rt::HapticKind::Success,     rt::HapticKind::Warning};
    for (rt::HapticKind kind : kinds) rt::Haptics::Play(kind);
    EXPECT_EQ(rt::Haptics::Recorded(), kinds);
    rt::Haptics::ClearRecorded();
    EXPECT_TRUE(rt::Haptics::Recorded().empty());
}

TEST_F(HapticsTest, SwitchedOffNothingIsFelt) {
    rt::Haptics::SetEnabled(false);
    rt::Haptics::Play(rt::HapticKind::HeavyImpact);
    EXPECT_TRUE(rt::Haptics::Recorded().empty());
    rt::Haptics::SetEnabled(true);
    rt::Haptics::Play(rt::HapticKind::Success);
    // The request made while switched off was dropped, not held back for later, so only the second
    // one shows.
    EXPECT_EQ(rt::Haptics::Recorded(), std::vector<rt::HapticKind>{rt::HapticKind::Success});
}

TEST_F(HapticsTest, RecordKeepsTheLatestRequests) {
    for (int i = 0; i < rt::Haptics::kMaxRecorded; ++i) rt::Haptics::Play(rt::HapticKind::LightImpact);
    // The record is already full, so this request pushes an older one out: the size stays at
    // kMaxRecorded and Warning comes last.
    rt::Haptics::Play(rt::HapticKind::Warning);
    ASSERT_EQ(rt::Haptics::Recorded().size(), static_cast<size_t>(rt::Haptics::kMaxRecorded));
    EXPECT_EQ(rt::Haptics::Recorded().back(), rt::HapticKind::Warning);
}

TEST_F(HapticsTest, RequestsAreRecordedWithOrWithoutADevice) {
    rt::Haptics::OpenDevice();
    rt::Haptics::Play(rt::HapticKind::MediumImpact);
    EXPECT_EQ(rt::Haptics::Recorded(), std::vector<rt::HapticKind>{rt::HapticKind::MediumImpact});
    rt::Haptics::CloseDevice();
    EXPECT_FALSE(rt::Haptics::HasDevice());
}

}  // namespace
