#pragma once

#include <cstdint>

namespace qlr {

// Day numbers count days since 30 December 1899 (day 0); the update check
// stores them.
int32_t DayNumber(int32_t year, uint32_t month, uint32_t day);
// A date and time as a day number rounded to the nearest whole day, halves to
// even (so from noon on, mostly the next day's number).
int32_t RoundedDayNumber(int32_t year, uint32_t month, uint32_t day, int32_t hour, int32_t minute,
                         int32_t second);
// Today by the local clock, rounded as above.
int32_t TodayDayNumber();

} // namespace qlr
