/*
 * Checks reading and writing of calendar dates and UTC times as fixed-width text. A text is first
 * parsed by a check function, which fills its output only when the text is valid; the writers then
 * turn the value back into characters in a buffer the caller provides. Dates are also compared
 * with each other, which must follow the calendar.
 */
#include "journal/calendar_date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ledger::calendar_date;
using ledger::date_check;

// The three numbers are read only in rows marked valid; elsewhere they are zeros without meaning.
struct date_case {
    const char* text;
    date_check check;
    int year, month, day;
};

// Form is judged apart from the calendar: 2026-12-32 has the right shape but is no_such_day, while
// 2026-3-14 lacks a digit and is bad_form. Century years are leap years only when divisible by
// 400, so 2000 has a 29 February and 1900 and 2100 do not.
TEST(CalendarDate, OnlyRealDaysAreDates)
{
    const date_case cases[] = {
        {"2026-02-28", date_check::valid, 2026, 2, 28},
        {"2026-02-29", date_check::no_such_day, 0, 0, 0},
        {"2028-02-29", date_check::valid, 2028, 2, 29},
        {"2000-02-29", date_check::valid, 2000, 2, 29},
        {"2100-02-29", date_check::no_such_day, 0, 0, 0},
        {"1900-02-29", date_check::no_such_day, 0, 0, 0},
        {"2026-04-30", date_check::valid, 2026, 4, 30},
        {"2026-04-31", date_check::no_such_day, 0, 0, 0},
        {"2026-01-31", date_check::valid, 2026, 1, 31},
        {"2026-12-31", date_check::valid, 2026, 12, 31},
        {"2026-12-32", date_check::no_such_day, 0, 0, 0},
        {"2026-13-01", date_check::no_such_day, 0, 0, 0},
        {"2026-00-10", date_check::no_such_day, 0, 0, 0},
        {"2026-01-00", date_check::no_such_day, 0, 0, 0},
        {"0000-01-01", date_check::no_such_day, 0, 0, 0},
        {"0001-01-01", date_check::valid, 1, 1, 1},
        {"9999-12-31", date_check::valid, 9999, 12, 31},
        {"2026-3-14", date_check::bad_form, 0, 0, 0},
        {"2026-03-1", date_check::bad_form, 0, 0, 0},
        {"2026-03-140", date_check::bad_form, 0, 0, 0},
        {"14.03.2026", date_check::bad_form, 0, 0, 0},
        {"2026/03/14", date_check::bad_form, 0, 0, 0},
        {" 2026-03-14", date_check::bad_form, 0, 0, 0},
        {"2026-0a-14", date_check::bad_form, 0, 0, 0},
        {"+026-03-14", date_check::bad_form, 0, 0, 0},
        {"", date_check::bad_form, 0, 0, 0},
    };
    for (const date_case& row : cases) {
        SCOPED_TRACE(row.text);
        // Starts from a date that no row contains, so a refused text can be seen to leave the
        // output untouched.
        calendar_date date{1234, 5, 6};
        EXPECT_EQ(ledger::check_date_text(row.text, date), row.check);
        // The casts are needed because braces do not allow narrowing from int.
        calendar_date expected = row.check == date_check::valid
                                     ? calendar_date{static_cast<std::int16_t>(row.year),
                                                     static_cast<std::uint8_t>(row.month),
                                                     static_cast<std::uint8_t>(row.day)}
                                     : calendar_date{1234, 5, 6};
        EXPECT_EQ(date, expected);
    }
}

TEST(CalendarDate, WrittenBothWaysAndOrdered)
{
    calendar_date date;
    ASSERT_EQ(ledger::check_date_text("0987-06-05", date), date_check::valid);
    // The writers get a bare pointer, so the string must already hold all ten characters; a
    // position left unwritten would still show its question mark.
    std::string iso(10, '?');
    std::string german(10, '?');
    ledger::write_iso_date(date, iso.data());
    ledger::write_german_date(date, german.data());
    EXPECT_EQ(iso, "0987-06-05");
    EXPECT_EQ(german, "05.06.0987");

    // Neighbours are chosen so that a larger unit must outweigh smaller ones: 2025-12-31 comes
    // before 2026-01-01 despite its higher month and day, and 2026-01-02 before 2026-02-01 despite
    // its higher day.
    const char* ascending[] = {"2025-12-31", "2026-01-01", "2026-01-02", "2026-02-01", "2027-01-01"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        calendar_date earlier;
        calendar_date later;
        ASSERT_EQ(ledger::check_date_text(ascending[i], earlier), date_check::valid);
        ASSERT_EQ(ledger::check_date_text(ascending[i + 1], later), date_check::valid);
        EXPECT_LT(earlier, later) << ascending[i];
        EXPECT_EQ(earlier, earlier);
    }
}

// Only the exact 20-character form with a capital T and Z is taken. The date part follows the
// calendar too, and hour 24, minute 60 and second 60 are refused, so a leap second cannot be
// expressed.
TEST(UtcTime, ToTheSecond)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-03-14T09:05:00Z", true},
        {"2026-03-14T23:59:59Z", true},
        {"2028-02-29T00:00:00Z", true},
        {"2026-02-29T00:00:00Z", false},
        {"2026-03-14T24:00:00Z", false},
        {"2026-03-14T23:60:00Z", false},
        {"2026-03-14T23:59:60Z", false},
        {"2026-03-14T09:05:00", false},
        {"2026-03-14t09:05:00Z", false},
        {"2026-03-14 09:05:00Z", false},
        {"2026-03-14T9:05:00Z", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        ledger::utc_time time{};
        EXPECT_EQ(ledger::check_utc_time_text(row.text, time), row.valid);
        if (row.valid) {
            // Room for the whole text including the Z; writing must give back exactly what was
            // read.
            std::string written(20, '?');
            ledger::write_utc_time(time, written.data());
            EXPECT_EQ(written, row.text);
        } else {
            EXPECT_EQ(time, ledger::utc_time{});
        }
    }
}

}  // namespace
