// Sums exact to the last bit: the drift cases of running sums in doubles, with their exact cents, and the
// sums that a running sum gets wrong in the last bit or not at all.
#include "text/exact_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct repeated_case {
    const char* what;
    double start;   // added once, first
    double term;    // then added count times
    long count;
    double exact;   // the sum rounded once, worked out in whole cents
};

TEST(ExactSum, DriftCasesGiveTheirCents)
{
    const repeated_case cases[] = {
        {"10^8 DM and 10^6 bookings of 0.01", 1e8, 0.01, 1000000, 100010000.00},
        {"10^6 bookings of 12,345.67", 0.0, 12345.67, 1000000, 12345670000.00},
        {"10^12 DM and 10^6 bookings of 0.01", 1e12, 0.01, 1000000, 1000000010000.00},
        {"10^6 debits of 0.01 against 10^8", 1e8, -0.01, 1000000, 99990000.00},
        {"0.1 ten times", 0.0, 0.1, 10, 1.0},
    };
    for (const repeated_case& c : cases) {
        SCOPED_TRACE(c.what);
        ledger::exact_sum sum;
        sum.add(c.start);
        for (long i = 0; i < c.count; ++i)
            sum.add(c.term);
        EXPECT_EQ(sum.value(), c.exact);
    }
}

struct list_case {
    const char* what;
    std::vector<double> terms;
    double exact;
};

TEST(ExactSum, RoundsOnceWhateverTheOrder)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    const list_case cases[] = {
        {"nothing", {}, 0.0},
        {"a term beyond the integer: 1e300 and 1 and -1e300", {1e300, 1.0, -1e300}, 1.0},
        {"the integer and huge terms together", {0.01, 1e20, 0.02, -1e20}, 0.03},
        {"a tie broken by a tiny term behind it", {1.0, std::ldexp(1.0, -53), tiny}, std::nextafter(1.0, 2.0)},
        {"a true tie goes to even", {1.0, std::ldexp(1.0, -53)}, 1.0},
        {"subnormal terms", {tiny, tiny, -tiny}, tiny},
        {"the largest doubles cancel", {big, -big, 0.5}, 0.5},
        {"terms of 2^49 and more, many of them", {std::ldexp(1.0, 49), std::ldexp(1.0, 49), std::ldexp(1.0, 49), -1.0},
         std::ldexp(3.0, 49) - 1.0},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.what);
        ledger::exact_sum sum;
        for (double term : c.terms)
            sum.add(term);
        EXPECT_EQ(sum.value(), c.exact);
    }
}

TEST(ExactSum, NonFiniteTermsDecide)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    ledger::exact_sum up;
    up.add(1.0);
    up.add(inf);
    up.add(-5.0);
    EXPECT_EQ(up.value(), inf);

    ledger::exact_sum both;
    both.add(inf);
    both.add(-inf);
    EXPECT_TRUE(std::isnan(both.value()));

    ledger::exact_sum nan;
    nan.add(std::numeric_limits<double>::quiet_NaN());
    nan.add(1.0);
    EXPECT_TRUE(std::isnan(nan.value()));

    ledger::exact_sum beyond;
    beyond.add(big);
    beyond.add(big);
    EXPECT_EQ(beyond.value(), inf);
}

TEST(ExactSum, ClearStartsAgain)
{
    ledger::exact_sum sum;
    sum.add(1e300);
    sum.add(0.25);
    sum.add(std::numeric_limits<double>::infinity());
    sum.clear();
    sum.add(0.01);
    EXPECT_EQ(sum.value(), 0.01);
}

}  // namespace

namespace {

// A term taken apart once (units_of) and added to a sum and, with its sign turned, to another gives what
// adding the term and its negation give, for terms on the integer and off it (tiny, huge, not finite, zero)
// and for an integer driven to its limit.
TEST(ExactSum, UnitsOfATermAddAsTheTermDoes)
{
    const double terms[] = {12.5, -0.01, 1e-25, 3e15, 1e300, -1e300, 5e-324, 0.0, -0.0, 1.1259e15,
                            std::numeric_limits<double>::infinity(), 0.3, -7.77, 1e15 - 0.5};
    ledger::exact_sum plain, plain_negated, by_units, by_units_negated;
    for (int round = 0; round < 3000; ++round) {
        for (double term : terms) {
            if (!std::isfinite(term) && round > 0)
                continue;
            double t = round % 2 == 0 ? term * 1024 : term;
            plain.add(t);
            plain_negated.add(-t);
            ledger::exact_wide units = 0;
            if (ledger::exact_sum::units_of(t, units)) {
                by_units.add_units(units, t);
                by_units_negated.add_units(-units, -t);
            } else {
                by_units.add(t);
                by_units_negated.add(-t);
            }
        }
        ASSERT_EQ(std::isnan(plain.value()), std::isnan(by_units.value()));
        if (!std::isnan(plain.value())) {
            ASSERT_EQ(plain.value(), by_units.value()) << round;
            ASSERT_EQ(plain_negated.value(), by_units_negated.value()) << round;
        }
    }
}

}  // namespace
