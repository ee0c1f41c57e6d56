// Clock: the wall clock (Unix time, local date). Rules take it by reference
// so tests can set the date and time by hand.
#pragma once

#include <cstdint>
#include <string>

namespace cp {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual double unix_time() const;         // seconds since the epoch, with fraction
    virtual DateTime local_datetime() const;  // local date-time fields of now
    std::string local_date() const;           // "YYYY-MM-DD"
    static std::string format_date(int year, int month, int day);
    static Clock& system();  // the real clock
};

// A clock that stands still until a test moves it. The local date-time is the
// UTC reading of the stored time plus the offset, so tests are zone-free.
class ManualClock : public Clock {
public:
    explicit ManualClock(double unix_seconds = 1767225600.0 /* 2026-01-01 00:00 UTC */) : _t(unix_seconds) {}
    double unix_time() const override { return _t; }
    DateTime local_datetime() const override;
    void set(double unix_seconds) { _t = unix_seconds; }
    void set_local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    void advance(double seconds) { _t += seconds; }
    void set_utc_offset(int seconds) { _offset = seconds; }

private:
    double _t;
    int _offset = 0;
};

}  // namespace cp
