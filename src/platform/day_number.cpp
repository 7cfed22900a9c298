/*
 * Converts calendar dates to signed day counts from 30 December 1899 with std::chrono, and rounds
 * a date and time of day to the nearest day number.
 */
#include "platform/day_number.h"

#include <chrono>
#include <ctime>

namespace qlr {

int32_t DayNumber(int32_t year, uint32_t month, uint32_t day) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    const sys_days epoch = 1899y / December / 30d;
    return static_cast<int32_t>((date - epoch).count());
}

int32_t RoundedDayNumber(int32_t year, uint32_t month, uint32_t day, int32_t hour, int32_t minute,
                         int32_t second) {
    constexpr int32_t secondsPerDay = 24 * 60 * 60;
    const int32_t days = DayNumber(year, month, day);
    const int32_t seconds = hour * 3600 + minute * 60 + second;
    // Seconds past noon go to the next day; exactly noon goes to whichever of the two days is
    // even, so noon of day 45001 gives 45002 and noon of day 45000 stays 45000.
    if (seconds > secondsPerDay / 2)
        return days + 1;
    if (seconds == secondsPerDay / 2)
        return days % 2 == 0 ? days : days + 1;
    return days;
}

int32_t TodayDayNumber() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the local time cannot be had, the result is day 0.
    if (!localtime_r(&now, &local))
        return 0;
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return RoundedDayNumber(local.tm_year + 1900, static_cast<uint32_t>(local.tm_mon + 1),
                            static_cast<uint32_t>(local.tm_mday), local.tm_hour, local.tm_min,
                            local.tm_sec);
}

} // namespace qlr
