/*
 * Reads the system clock and converts between day counts and calendar dates for a clock set by
 * hand. Clock takes its local fields from the C library and its time zone, while ManualClock
 * computes them from its stored seconds plus an offset. set_local and ManualClock::local_datetime
 * are inverses as long as the offset stays the same.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace cp {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back; exact for
// every date, independent of the C library and the time zone.
int64_t days_from_civil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Taking off 399 first makes the
    // division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: April is 155 / 5 =
    // 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so the latter comes out as 0.
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; otherwise days late in the 400-year cycle
    // would land in a later year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Plain division rounds towards zero. One second before 1970 must be day -1, which leaves 86399
// seconds, or 23:59:59, and not day 0 with a negative time.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

double Clock::unix_time() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::local_datetime() const {
    std::time_t t = static_cast<std::time_t>(std::floor(unix_time()));
    std::tm tm{};
    DateTime dt;
    // On failure the caller gets the default fields, 1970-01-01 00:00:00.
    if (!localtime_r(&t, &tm)) return dt;
    dt.year = tm.tm_year + 1900;
    dt.month = tm.tm_mon + 1;
    dt.day = tm.tm_mday;
    dt.hour = tm.tm_hour;
    dt.minute = tm.tm_min;
    dt.second = tm.tm_sec;
    dt.weekday = tm.tm_wday;
    return dt;
}

std::string Clock::local_date() const {
    DateTime dt = local_datetime();
    return format_date(dt.year, dt.month, dt.day);
}

std::string Clock::format_date(int year, int month, int day) {
    // Three ints of up to 11 characters, two dashes and the terminator need 36 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

Clock& Clock::system() {
    static Clock clock;
    return clock;
}

DateTime ManualClock::local_datetime() const {
    // Clamp to a range where every field fits its int comfortably.
    double t = std::isfinite(_t) ? std::fmax(-1e15, std::fmin(1e15, _t)) : 0.0;
    int64_t secs = static_cast<int64_t>(std::floor(t)) + _offset;
    int64_t days = floor_div(secs, 86400);
    int64_t rest = secs - days * 86400;
    DateTime dt;
    int64_t year;
    civil_from_days(days, year, dt.month, dt.day);
    dt.year = static_cast<int>(year);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest / 60 % 60);
    dt.second = static_cast<int>(rest % 60);
    // The remainder can be negative before 1970: day -5 gives -1, which becomes 6, a Saturday.
    dt.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    return dt;
}

void ManualClock::set_local(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = days_from_civil(year, month, day);
    // Taking the offset off here lets local_datetime add it back and return the given fields. A
    // later offset change shifts that reading.
    _t = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - _offset);
}

}  // namespace cp
