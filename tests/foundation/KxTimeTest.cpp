// Calendar-time conversions in two zones. The suite is registered once per
// zone, with TZ set for the Wine process; the cases of the other zone skip.
#include "foundation/KxScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Both the host (for Wine's own zone) and the run-time library read these.
const char kUtcPlus8[] = "CST-8";
// TZ counts hours west of UTC as positive, so 5 means UTC-5 and the -8 above means UTC+8. The
// trailing EDT adds daylight saving time.
const char kUsEastern[] = "EST5EDT";

// With TZ unset no zone matches, and the cases of both fixtures skip.
bool ZoneIs(const char* zone) {
    const char* tz = std::getenv("TZ");
    return tz && std::strcmp(tz, zone) == 0;
}

// The day of the week comes late and defaults to 0 because the conversion to seconds ignores it;
// only records compared with a result need it.
SYSTEMTIME Record(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                  WORD dayOfWeek = 0, WORD milliseconds = 0) {
    SYSTEMTIME time = {};
    time.wYear = year, time.wMonth = month, time.wDay = day, time.wDayOfWeek = dayOfWeek;
    time.wHour = hour, time.wMinute = minute, time.wSecond = second;
    time.wMilliseconds = milliseconds;
    return time;
}

// Compares field by field, so a failure names the field that differs.
void ExpectRecord(const SYSTEMTIME& actual, const SYSTEMTIME& expected) {
    EXPECT_EQ(actual.wYear, expected.wYear);
    EXPECT_EQ(actual.wMonth, expected.wMonth);
    EXPECT_EQ(actual.wDayOfWeek, expected.wDayOfWeek);
    EXPECT_EQ(actual.wDay, expected.wDay);
    EXPECT_EQ(actual.wHour, expected.wHour);
    EXPECT_EQ(actual.wMinute, expected.wMinute);
    EXPECT_EQ(actual.wSecond, expected.wSecond);
    EXPECT_EQ(actual.wMilliseconds, expected.wMilliseconds);
}

SYSTEMTIME Garbage() {
    SYSTEMTIME time;
    // Each field becomes 0xEEEE, which no calendar field can hold, so one that the conversion
    // leaves unwritten is noticed.
    std::memset(&time, 0xEE, sizeof time);
    return time;
}

class TimeInUtcPlus8 : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running at all.
        if (!ZoneIs(kUtcPlus8)) GTEST_SKIP() << "needs TZ=" << kUtcPlus8;
    }
};

TEST_F(TimeInUtcPlus8, EpochIsEightInTheMorningOnAThursday) {
    SYSTEMTIME record = Garbage();
    // The function both fills its argument and returns the record, so both are checked. Day 4 is
    // Thursday, counted from Sunday as 0.
    ExpectRecord(Time64ToSystemTime(record, 0), Record(1970, 1, 1, 8, 0, 0, 4));
    ExpectRecord(record, Record(1970, 1, 1, 8, 0, 0, 4));
}

TEST_F(TimeInUtcPlus8, RecordToSecondsIgnoresMillisecondsAndDayOfWeek) {
    EXPECT_EQ(SystemTimeToTime64(Record(1970, 1, 1, 8, 0, 0, 4)), 0);
    EXPECT_EQ(SystemTimeToTime64(Record(1970, 1, 1, 8, 0, 0, 2, 999)), 0);
    // 07:04:09 at UTC+8 is 23:04:09 UTC on the day before.
    EXPECT_EQ(SystemTimeToTime64(Record(2026, 1, 5, 7, 4, 9, 1)), 1767567849);
}

// Month 13 of 2020 is January 2021, and second 60 carries into the next minute.
TEST_F(TimeInUtcPlus8, FieldsOutOfRangeAreNormalised) {
    EXPECT_EQ(SystemTimeToTime64(Record(2020, 13, 1, 0, 0, 0)),
              SystemTimeToTime64(Record(2021, 1, 1, 0, 0, 0)));
    EXPECT_EQ(SystemTimeToTime64(Record(2020, 6, 1, 10, 0, 60)),
              SystemTimeToTime64(Record(2020, 6, 1, 10, 1, 0)));
}

TEST_F(TimeInUtcPlus8, TimesOutsideTheRange) {
    EXPECT_EQ(SystemTimeToTime64(Record(1960, 6, 1, 12, 0, 0)), -1);
    // One second before the epoch, so the -1 here could be read as a time as well as a failure.
    EXPECT_EQ(SystemTimeToTime64(Record(1970, 1, 1, 7, 59, 59)), -1);  // 1969 in UTC
    EXPECT_EQ(SystemTimeToTime64(Record(2999, 6, 1, 8, 0, 0)), 32485190400);
    EXPECT_EQ(SystemTimeToTime64(Record(3002, 1, 1, 0, 0, 0)), -1);

    SYSTEMTIME record = Garbage();
    ExpectRecord(Time64ToSystemTime(record, 32485190400), Record(2999, 6, 1, 8, 0, 0, 6));
    // Where there is no local time the record is all zeros, never half filled.
    for (__time64_t outside : {__time64_t{-1}, __time64_t{-3600 * 24 * 365}, INT64_MAX}) {
        // Refilled on each pass, so the zeros must come from this call and not from the one
        // before.
        record = Garbage();
        ExpectRecord(Time64ToSystemTime(record, outside), SYSTEMTIME{});
    }
}

class TimeWithDaylightSaving : public testing::Test {
protected:
    void SetUp() override {
        if (!ZoneIs(kUsEastern)) GTEST_SKIP() << "needs TZ=" << kUsEastern;
    }
};

// The clock time is read back as standard time in every season.
TEST_F(TimeWithDaylightSaving, SummerTimeComesBackOneHourLater) {
    const __time64_t summer = 1593604800;  // 2020-07-01 12:00:00 UTC
    SYSTEMTIME record;
    // At 12:00 UTC the summer clock, UTC-4, shows 8:00. SYSTEMTIME has no daylight saving flag, so
    // reading 8:00 back as standard time, UTC-5, gives 13:00 UTC, 3600 seconds more.
    ExpectRecord(Time64ToSystemTime(record, summer), Record(2020, 7, 1, 8, 0, 0, 3));
    EXPECT_EQ(SystemTimeToTime64(record), summer + 3600);
}

TEST_F(TimeWithDaylightSaving, WinterTimeComesBackUnchanged) {
    const __time64_t winter = 1579089600;  // 2020-01-15 12:00:00 UTC
    SYSTEMTIME record;
    // Standard time applies in January: 12:00 UTC is 7:00, and reading it back with the same five
    // hours returns the original value.
    ExpectRecord(Time64ToSystemTime(record, winter), Record(2020, 1, 15, 7, 0, 0, 3));
    EXPECT_EQ(SystemTimeToTime64(record), winter);
}

}  // namespace
