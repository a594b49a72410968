// The calendar of the books: which days are dates, and how dates and times are written.
#include "calendar_date.h"

namespace ledger {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits text[at, at + count), all of which must be digits; -1 otherwise.
int digits_value(std::string_view text, std::size_t at, std::size_t count)
{
    // The caller checks the length first, since text[i] has no bounds check. With at most four
    // digits asked for here, the value stays within 9999, and -1 can't be mistaken for a number.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!is_digit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Fills from the right, so a short value gets leading zeros (7 in two places gives "07") and
// digits beyond count are dropped. The value must not be negative, and no terminating zero is
// written.
void write_digits(int value, std::size_t count, char* out)
{
    for (std::size_t i = count; i > 0; --i) {
        out[i - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

bool is_leap_year(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int year, int month) noexcept
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 makes every day from 1 on too large, which is how check_date_text rejects month 0 or
    // 13 without a test of its own.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

date_check check_date_text(std::string_view text, calendar_date& date) noexcept
{
    // The length test must come first: it makes the fixed positions below valid to read.
    if (text.size() != iso_date_length || text[4] != '-' || text[7] != '-')
        return date_check::bad_form;
    int year = digits_value(text, 0, 4);
    int month = digits_value(text, 5, 2);
    int day = digits_value(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return date_check::bad_form;
    // Well-formed text can still name no day: 2023-02-29 ends here, while 2024-02-29 passes. Only
    // a valid date is stored in the caller's variable.
    if (year == 0 || day < 1 || day > days_in_month(year, month))
        return date_check::no_such_day;
    date = {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
    return date_check::valid;
}

void write_iso_date(const calendar_date& date, char* out) noexcept
{
    write_digits(date.year, 4, out);
    out[4] = '-';
    write_digits(date.month, 2, out + 5);
    out[7] = '-';
    write_digits(date.day, 2, out + 8);
}

void write_german_date(const calendar_date& date, char* out) noexcept
{
    write_digits(date.day, 2, out);
    out[2] = '.';
    write_digits(date.month, 2, out + 3);
    out[5] = '.';
    write_digits(date.year, 4, out + 6);
}

bool check_utc_time_text(std::string_view text, utc_time& time) noexcept
{
    if (text.size() != utc_time_length || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return false;
    calendar_date date;
    if (check_date_text(text.substr(0, iso_date_length), date) != date_check::valid)
        return false;
    int hour = digits_value(text, 11, 2);
    int minute = digits_value(text, 14, 2);
    int second = digits_value(text, 17, 2);
    // A leap second, written as 60, is refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    time = {date, static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(second)};
    return true;
}

void write_utc_time(const utc_time& time, char* out) noexcept
{
    write_iso_date(time.date, out);
    out[10] = 'T';
    write_digits(time.hour, 2, out + 11);
    out[13] = ':';
    write_digits(time.minute, 2, out + 14);
    out[16] = ':';
    write_digits(time.second, 2, out + 17);
    out[19] = 'Z';
}

civil_day civil_day_of(std::int64_t days_since_1970) noexcept
{
    // Counted in eras of 400 years from 0000-03-01.
    std::int64_t z = days_since_1970 + 719468;
    // Division truncates toward zero, so negative days are shifted first to round down: z = -1
    // gives era -1 and day_of_era 146096.
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t day_of_era = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term keeps day 146096, the era's
    // closing 29 February, in year 399 instead of 400.
    std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months count from March, so the leap day falls at the year's end; five months from March
    // have 153 days.
    std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
    std::int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    std::int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    // January and February belong to the next calendar year. Day 0 gives era 4, year_of_era 369,
    // day_of_year 306, hence 1970-01-01.
    return {year_of_era + era * 400 + (month <= 2), static_cast<int>(month), static_cast<int>(day)};
}

}  // namespace ledger
