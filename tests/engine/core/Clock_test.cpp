/*
 * Checks calendar arithmetic on a manually set clock, where every expected date is fixed, and then
 * that the system clock agrees with the C library's time. Weekdays count from Sunday as 0.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace cp;

TEST(Clock, ManualClockGivesCalendarFieldsInItsOwnZone) {
    ManualClock clock;
    DateTime start = clock.local_datetime();
    EXPECT_EQ(clock.local_date(), "2026-01-01");
    EXPECT_EQ(start.weekday, 4);  // a Thursday
    EXPECT_EQ(start.hour, 0);

    struct Case {
        int y, m, d, h, mi, s, offset;
        // Seconds added after the start time is set; the negative value steps back across the 1970
        // epoch.
        double advance;
        const char* date_after;
        int weekday_after;
    } cases[] = {
        {2024, 2, 28, 23, 59, 59, 8 * 3600, 1, "2024-02-29", 4},
        {2024, 2, 29, 23, 59, 59, 8 * 3600, 1, "2024-03-01", 5},
        {2100, 2, 28, 23, 59, 59, 0, 1, "2100-03-01", 1},  // 2100 is not a leap year
        {2000, 2, 28, 12, 0, 0, 0, 86400, "2000-02-29", 2},
        {1970, 1, 1, 0, 0, 0, 0, -1, "1969-12-31", 3},
        {2025, 12, 31, 23, 0, 0, -5 * 3600, 3600, "2026-01-01", 4},
    };
    for (const auto& c : cases) {
        ManualClock k;
        // The zone comes before the local time, so that the fields given next are read in it.
        k.set_utc_offset(c.offset);
        k.set_local(c.y, c.m, c.d, c.h, c.mi, c.s);
        DateTime dt = k.local_datetime();
        EXPECT_EQ(dt.year, c.y);
        EXPECT_EQ(dt.hour * 3600 + dt.minute * 60 + dt.second, c.h * 3600 + c.mi * 60 + c.s);
        k.advance(c.advance);
        EXPECT_EQ(k.local_date(), c.date_after) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(k.local_datetime().weekday, c.weekday_after) << c.date_after;
    }

    ManualClock east;
    east.set_utc_offset(8 * 3600);
    east.set_local(2024, 2, 29, 23, 59, 59);
    // 23:59:59 at eight hours east is 15:59:59 UTC, so the offset is subtracted on the way to Unix
    // time.
    EXPECT_DOUBLE_EQ(east.unix_time(), 1709222399.0);
    EXPECT_EQ(Clock::format_date(2026, 3, 7), "2026-03-07");
}

TEST(Clock, SystemClockFollowsTheRealTime) {
    const Clock& clock = Clock::system();
    double before = static_cast<double>(std::time(nullptr));
    double now = clock.unix_time();
    // std::time gives whole seconds, and the upper margin leaves room for a slow machine.
    EXPECT_GE(now, before - 1);
    EXPECT_LE(now, before + 5);
    DateTime dt = clock.local_datetime();
    EXPECT_GE(dt.year, 2024);
    EXPECT_EQ(clock.local_date(), Clock::format_date(dt.year, dt.month, dt.day));
}
