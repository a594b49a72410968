/*
 * Builds small journal indexes from bare pairs of booking number and reversed number and checks
 * two answers: the findings of judge over all bookings together, and the walk through the bookings
 * that share a Nummer. The helper index_of gives each booking its line in the order of the list,
 * so an expected finding can be traced by position. The findings are compared in order, field by
 * field.
 */
#include "journal/journal_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ledger::booking_fault;

struct booking_at {
    std::int32_t nummer;
    // 0 stands for a booking that reverses nothing.
    std::int32_t reverses;
};

struct judge_case {
    const char* what;
    std::vector<booking_at> bookings;  // journal lines 2, 3, ...
    std::vector<ledger::booking_finding> findings;
};

ledger::journal_index index_of(const std::vector<booking_at>& bookings)
{
    ledger::journal_index index;
    std::uint32_t line = 2;
    for (const booking_at& b : bookings) {
        ledger::kept_booking kept;
        kept.nummer = b.nummer;
        kept.reverses = b.reverses;
        kept.line = line++;
        index.add(kept);
    }
    return index;
}

TEST(JournalIndex, FindsWhatTheBookingsTakenTogetherLack)
{
    const std::vector<judge_case> cases = {
        {"sound, a reversal of an earlier booking", {{1, 0}, {2, 0}, {3, 1}}, {}},
        {"a Nummer twice, also out of order", {{5, 0}, {2, 0}, {5, 0}, {2, 0}},
         {{booking_fault::nummer_twice, 4, 2, 5}, {booking_fault::nummer_twice, 5, 3, 2}}},
        {"a Nummer three times names the first each time", {{7, 0}, {7, 0}, {7, 0}},
         {{booking_fault::nummer_twice, 3, 2, 7}, {booking_fault::nummer_twice, 4, 2, 7}}},
        {"a reversal of nothing", {{1, 0}, {2, 9}}, {{booking_fault::reverses_nothing, 3, 0, 9}}},
        {"a booking reversed twice", {{1, 0}, {2, 1}, {3, 1}}, {{booking_fault::reversed_twice, 4, 3, 1}}},
        {"a reversal of a later booking is one", {{2, 3}, {3, 0}}, {}},
        {"the findings in line order", {{1, 0}, {2, 8}, {1, 0}},
         {{booking_fault::reverses_nothing, 3, 0, 8}, {booking_fault::nummer_twice, 4, 2, 1}}},
    };
    for (const judge_case& c : cases) {
        ledger::journal_index index = index_of(c.bookings);
        std::vector<ledger::booking_finding> found;
        index.judge(found);
        // A differing count must end the test here, since the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(found.size(), c.findings.size()) << c.what;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].fault, c.findings[i].fault) << c.what << " #" << i;
            EXPECT_EQ(found[i].line, c.findings[i].line) << c.what << " #" << i;
            EXPECT_EQ(found[i].other_line, c.findings[i].other_line) << c.what << " #" << i;
            EXPECT_EQ(found[i].nummer, c.findings[i].nummer) << c.what << " #" << i;
        }
    }
}

TEST(JournalIndex, FindsEveryBookingOfANummerInJournalOrder)
{
    ledger::journal_index index = index_of({{4, 0}, {9, 0}, {1, 0}, {4, 0}, {2, 0}});
    std::vector<ledger::booking_finding> found;
    index.judge(found);
    const ledger::kept_booking* first = index.find(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->line, 2u);
    const ledger::kept_booking* second = index.next_of_nummer(*first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->line, 5u);
    EXPECT_EQ(index.next_of_nummer(*second), nullptr);
    // The absent numbers lie below the smallest kept Nummer, in two gaps between kept ones, and
    // above the largest.
    for (std::int32_t absent : {0, 3, 5, 10})
        EXPECT_EQ(index.find(absent), nullptr) << absent;
    ASSERT_NE(index.find(9), nullptr);
    EXPECT_EQ(index.next_of_nummer(*index.find(9)), nullptr);
}

}  // namespace
