#include "journal/journal_append.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The clock of a booking from SOURCE_DATE_EPOCH: whole days, leap days, the last second the journal can
// write, and what lies outside the years it writes.
TEST(UtcTimeOfEpoch, GivesTheMomentInUtc)
{
    struct row {
        std::int64_t seconds;
        const char* time;  // nullptr: refused
    };
    const row rows[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1773479100, "2026-03-14T09:05:00Z"},
        {951868799, "2000-02-29T23:59:59Z"},
        {4107542400, "2100-03-01T00:00:00Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {253402300800, nullptr},
        {-1, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.seconds);
        ledger::utc_time time;
        bool made = ledger::utc_time_of_epoch(r.seconds, time);
        ASSERT_EQ(made, r.time != nullptr);
        if (!made)
            continue;
        char text[ledger::utc_time_length];
        ledger::write_utc_time(time, text);
        EXPECT_EQ(std::string(text, sizeof text), r.time);
    }
}

}  // namespace
