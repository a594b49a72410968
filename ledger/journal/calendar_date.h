// Dates of the books: a Belegdatum is written JJJJ-MM-TT in the journal and TT.MM.JJJJ in the lines that
// people read (account lines, listings). Only real calendar days are dates: 2026-02-29 is none, 2028-02-29
// is one (the Gregorian leap years: every fourth year, but not a full hundred unless a full four hundred).
// The years are 0001 to 9999. The time of entry of a booking is a UTC time to the second, written
// JJJJ-MM-TTTHH:MM:SSZ.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

struct calendar_date {
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;

    friend constexpr auto operator<=>(const calendar_date&, const calendar_date&) = default;
};

inline constexpr std::size_t iso_date_length = 10;     // 2026-03-14
inline constexpr std::size_t german_date_length = 10;  // 14.03.2026

bool is_leap_year(int year) noexcept;

// 31, 30, 29 or 28; 0 for a month outside 1 to 12.
int days_in_month(int year, int month) noexcept;

enum class date_check {
    valid,
    bad_form,     // not four digits, '-', two digits, '-', two digits: "2026-3-14", "14.03.2026"
    no_such_day,  // the form is right, the day is not in the calendar: "2026-02-29", "2026-13-01", "0000-01-01"
};

// Reads exactly JJJJ-MM-TT from text, nothing before or behind it. Stores the date only when valid.
date_check check_date_text(std::string_view text, calendar_date& date) noexcept;

// Writes the date as JJJJ-MM-TT (iso) or TT.MM.JJJJ (german) into out, which has room for 10 characters.
void write_iso_date(const calendar_date& date, char* out) noexcept;
void write_german_date(const calendar_date& date, char* out) noexcept;

// The calendar day of a count of days since 1970-01-01 (negative before it), in the proleptic Gregorian
// calendar, for any year.
struct civil_day {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
};
civil_day civil_day_of(std::int64_t days_since_1970) noexcept;

// A moment in UTC, to the second.
struct utc_time {
    calendar_date date;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;

    friend constexpr auto operator<=>(const utc_time&, const utc_time&) = default;
};

inline constexpr std::size_t utc_time_length = 20;  // 2026-03-14T09:05:00Z

// Reads exactly JJJJ-MM-TTTHH:MM:SSZ: a valid date, hours 00 to 23, minutes and seconds 00 to 59. Stores
// the time only on true.
bool check_utc_time_text(std::string_view text, utc_time& time) noexcept;

// Writes the time as JJJJ-MM-TTTHH:MM:SSZ into out, which has room for 20 characters.
void write_utc_time(const utc_time& time, char* out) noexcept;

}  // namespace ledger
