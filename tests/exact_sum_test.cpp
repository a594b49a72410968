// Sums exact to the last bit: the drift cases of running sums in doubles, with their exact cents, and the
// sums that a running sum gets wrong in the last bit or not at all.
#include "text/exact_sum.h"

#include "exact_sum_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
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

// The sum against the reference that adds every term to the integer one by one (exact_sum_reference.h):
// the same bits of the value, looked at along the way and at the end, for sequences that books hold and
// for those made to break it. Each term is added three ways: whole, taken apart once (bin_term_of), and
// with a sign (add_times).
using sequence = std::vector<double>;

sequence repeated(sequence head, double term, long count)
{
    head.insert(head.end(), static_cast<std::size_t>(count), term);
    return head;
}

sequence random_terms(unsigned seed, std::size_t count, int low_exponent, int high_exponent)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(low_exponent, high_exponent);
    std::uniform_real_distribution<double> fraction(-1.0, 1.0);
    std::uniform_int_distribution<long long> cents(-100000000000000, 100000000000000);
    sequence terms;
    for (std::size_t i = 0; i < count; ++i)
        terms.push_back(i % 3 == 0 ? static_cast<double>(cents(random)) / 100 : std::ldexp(fraction(random), exponent(random)));
    return terms;
}

sequence every_binade()
{
    sequence terms;
    for (int e = -1074; e <= 1023; ++e)
        for (double m : {1.0, -1.5, 1.75})
            terms.push_back(std::ldexp(m, e));
    return terms;
}

// Terms just below 2^46 of one sign drive the integer to its limit and beyond, then back.
sequence to_the_limit()
{
    sequence terms = repeated({}, std::ldexp(1.0, 46) - 0.015625, 200000);
    terms = repeated(terms, 0.01, 3000);
    terms = repeated(terms, -std::ldexp(1.0, 45) - 0.5, 300000);
    terms.push_back(std::ldexp(1.0, 49));
    return repeated(terms, 12345.67, 2000);
}

sequence alternating(double a, double b, long pairs)
{
    sequence terms;
    for (long i = 0; i < pairs; ++i) {
        terms.push_back(a);
        terms.push_back(b);
    }
    return terms;
}

TEST(ExactSum, GivesTheBitsOfTheSumTermByTerm)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double top = std::ldexp(1.0, 1023);
    const struct {
        const char* what;
        sequence terms;
    } cases[] = {
        {"10^15 and 0.01s cancelling", alternating(1e15, -1e15 + 0.01, 5000)},
        {"10^6 x 0.01 on 10^8", repeated({1e8}, 0.01, 1000000)},
        {"alternating signs", alternating(12345.67, -0.01, 20000)},
        {"every binade", every_binade()},
        {"subnormals among cents", {tiny, 0.01, -tiny, 3 * tiny, 0.02, std::ldexp(1.0, -1022), -0.03}},
        {"2^1023s that overflow, and back", {top, 0.01, top, -top, 5.0, -top, -top, 0.25}},
        {"the largest doubles", {big, 1e15, big, -big, -big, 0.5, big}},
        {"not finite among cents", {0.01, inf, 12.5, nan, -inf, 0.02}},
        {"infinities of both signs", {inf, 0.5, -inf}},
        {"zeros of both signs", {0.0, -0.0, -0.0, 0.01, -0.01, -0.0}},
        {"the bins' edges", {std::ldexp(1.0, -18), std::ldexp(1.0, -19), std::ldexp(1.5, -60), std::ldexp(1.0, 46),
                             -std::ldexp(1.0, 46) + 0.0078125, std::ldexp(1.0, 50), std::ldexp(3.0, -71), 0.01}},
        {"to the integer's limit and back", to_the_limit()},
        {"many terms of 2^49", repeated({-1.0}, std::ldexp(1.0, 49), 100000)},
        {"random amounts and binades", random_terms(25, 200000, -80, 60)},
        {"random over every binade", random_terms(22, 20000, -1074, 1023)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exact_sum_reference::sums_side_by_side sums;
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            sums.add(c.terms[i]);
            if (i % 997 == 0 || i + 1 == c.terms.size()) {
                ASSERT_TRUE(sums.agree()) << "after " << i + 1 << " terms: " << sums.whole.value() << ", "
                                          << sums.negated.value() << " against " << sums.want.value();
            }
        }
    }
}

TEST(ExactSum, ClearEmptiesTheBins)
{
    ledger::exact_sum sum;
    for (int i = 0; i < 700; ++i)
        sum.add(std::ldexp(1.0, 45) + 0.25);
    sum.add(1e-30);
    sum.add(0.5);
    sum.clear();
    sum.add(0.01);
    sum.add(1e-30);
    EXPECT_EQ(sum.value(), 0.01 + 1e-30);
}

}  // namespace

namespace {

// A run of terms summed apart (exact_run_sum) and then added at once gives the bits of the same terms
// added one by one: amounts of cents by add_cents, any term by add_times where the run takes it and by the
// sum itself where it does not, after whatever the sum held before the run.
struct run_term {
    int sign;
    double term;
    bool cents;  // an amount of cents below 10^7, taken by add_cents
};

std::vector<run_term> cents_run(unsigned seed, std::size_t count)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long long> cents(0, 999999999);
    std::vector<run_term> terms;
    for (std::size_t i = 0; i < count; ++i)
        terms.push_back({random() % 2 == 0 ? 1 : -1, static_cast<double>(cents(random)) / 100, true});
    return terms;
}

TEST(ExactRunSum, AddsARunAsItsTermsOneByOne)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::vector<double> before;  // in the sum before the run
        std::vector<run_term> run;
    } cases[] = {
        {"nothing", {}, {}},
        {"cents of both signs", {}, {{1, 0.01, true}, {-1, 0.02, true}, {1, 9999999.99, true}, {-1, 0.0, true}}},
        {"cents that cancel but for their rounding", {}, {{1, 0.1, true}, {1, 0.2, true}, {-1, 0.3, true}}},
        {"the largest cents, many times", {}, std::vector<run_term>(1 << 17, {1, 9999999.99, true})},
        {"the smallest cents, many times, on 10^8", {1e8}, std::vector<run_term>(1 << 17, {-1, 0.01, true})},
        {"random cents on bins and partials", {12345.67, 1e300, -1e300, 1e-30}, cents_run(7, 100000)},
        {"terms the run takes and those it leaves",
         {},
         {{1, 0.01, true}, {1, std::ldexp(1.0, -18), false}, {-1, std::ldexp(1.0, -19), false},
          {1, std::ldexp(1.0, 30) - 0.5, false}, {1, std::ldexp(1.0, 30), false}, {-1, 1e20, false},
          {1, 5e-324, false}, {-1, 2.5, true}, {1, -0.0, false}}},
        {"terms of both signs that the run takes as they are", {}, {{1, 3.0, false}, {-1, 1024.5, false}, {-1, 0.25, false}}},
        {"a sum near its integer's limit", std::vector<double>(300000, std::ldexp(1.0, 46) - 0.015625),
         cents_run(8, 50000)},
        {"a sum that is not finite", {inf, 0.5}, cents_run(9, 10)},
    };
    // The cents terms one at a time, or in rows of up to row_size (add_cents_row, whose bit 63 keeps a sign).
    for (std::size_t row_size : {std::size_t{0}, std::size_t{1}, std::size_t{37}, ledger::exact_run_sum::row_terms}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(row_size);
            ledger::exact_sum by_run;
            ledger::exact_sum one_by_one;
            for (double term : c.before) {
                by_run.add(term);
                one_by_one.add(term);
            }
            ledger::exact_run_sum run;
            std::vector<double> row;
            std::vector<std::uint64_t> keep;
            auto hand_on_row = [&] {
                run.add_cents_row(row.data(), keep.data(), row.size());
                row.clear();
                keep.clear();
            };
            for (const run_term& t : c.run) {
                one_by_one.add_times(t.sign, t.term);
                if (t.cents && row_size > 0) {
                    row.push_back(t.term);
                    keep.push_back(t.sign > 0 ? std::uint64_t{1} << 63 | 12345 : 12345);
                    if (row.size() == row_size)
                        hand_on_row();
                } else if (t.cents) {
                    run.add_cents(t.term, t.sign < 0 ? std::uint64_t{1} << 63 : 0);
                } else if (!run.add_times(t.sign, t.term)) {
                    by_run.add_times(t.sign, t.term);
                }
            }
            hand_on_row();
            by_run.add_run(run);
            const double got = by_run.value();
            const double want = one_by_one.value();
            EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << got << " against " << want;
            // The sum goes on as any other afterwards.
            by_run.add(0.01);
            one_by_one.add(0.01);
            EXPECT_TRUE(by_run.value() == one_by_one.value() || std::isnan(want));
        }
    }
    // The same with the terms of each sign in a run of their own, the one taken away from the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ledger::exact_sum by_runs;
        ledger::exact_sum one_by_one;
        for (double term : c.before) {
            by_runs.add(term);
            one_by_one.add(term);
        }
        ledger::exact_run_sum added;
        ledger::exact_run_sum taken;
        for (const run_term& t : c.run) {
            one_by_one.add_times(t.sign, t.term);
            ledger::exact_run_sum& into = t.sign > 0 ? added : taken;
            if (t.cents)
                into.add_cents(t.term, 0);
            else if (!into.add_times(1, t.term))
                by_runs.add_times(t.sign, t.term);
        }
        added.take_away(taken);
        by_runs.add_run(added);
        const double got = by_runs.value();
        const double want = one_by_one.value();
        EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << got << " against " << want;
    }
}

}  // namespace
