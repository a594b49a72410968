/*
 * Compares the amount formatter and the conversions to whole cents with fixed rows, with slower
 * calculations and with each other. Amounts are judged on their decimal of sixteen digits, not on
 * the exact binary value. The text of format_amount is held against a reference built on printf
 * and against format_amount_by_digits, and then serves as the yardstick for amount_in_cents. The
 * random tests have fixed seeds and print a failing amount in hexfloat, which gives its exact
 * value.
 */
#include "text/amount_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string formatted(double amount)
{
    ledger::amount_text text;
    ledger::format_amount(amount, text);
    return {text.text.data(), text.length};
}

TEST(FormatAmount, RoundsTheSixteenDigitDecimalHalfAwayFromZero)
{
    struct row {
        double amount;
        const char* text;
    };
    // The sign follows the amount, not the rounded digits: -0.001 gives -0.00, but negative zero
    // gives 0.00. The double of 2.675 lies just below it, yet its sixteen digits are
    // 2.675000000000000, and those round up to 2.68.
    const row rows[] = {
        {2.675, "2.68"},
        {1.005, "1.01"},
        {0.125, "0.13"},
        {0.015, "0.02"},
        {-0.005, "-0.01"},
        {9.995, "9.99"},  // its double is 9.994999999999999 to sixteen digits
        {0.995, "1.00"},
        {99.995, "100.00"},
        {-999.995, "-1000.00"},
        {0.005, "0.01"},
        {0.004, "0.00"},
        {0.0049999, "0.00"},
        {-0.001, "-0.00"},
        {-0.0, "0.00"},
        {0.0, "0.00"},
        {std::numeric_limits<double>::denorm_min(), "0.00"},
        {-std::numeric_limits<double>::denorm_min(), "-0.00"},
        {100.0, "100.00"},
        {-5.0, "-5.00"},
        {12.5, "12.50"},
        {380.0, "380.00"},
        {1234567890.0, "1234567890.00"},
        {12345678901234567.0, "12345678901234570.00"},  // sixteenth digit rounded, the seventeenth prints 0
        {99999999999999999.0, "100000000000000000.00"},
        {1e20, "100000000000000000000.00"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(formatted(r.amount), r.text);
    }
}

TEST(FormatAmount, LargestDoubleFitsItsField)
{
    std::string text = formatted(-std::numeric_limits<double>::max());
    // One sign, 309 integer digits and the three characters of .00. Sixteen of the integer digits
    // are significant, which leaves 309 - 16 = 293 zeros.
    EXPECT_EQ(text.size(), 1u + 309u + 3u);
    EXPECT_EQ(text.substr(0, 17), "-1797693134862316");
    EXPECT_EQ(text.substr(17), std::string(293, '0') + ".00");
}

// The slow reference: the sixteen digits from printf, then the decimal written out in full and rounded by
// hand at the second decimal.
std::string reference(double amount)
{
    if (amount == 0.0)
        return "0.00";
    char scientific[64];
    // This format gives one digit, the point and fifteen more digits, so the e stands at index 17
    // and the signed exponent begins at 18. Without fabs a minus would shift these positions.
    std::snprintf(scientific, sizeof scientific, "%.15e", std::fabs(amount));
    std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 15);
    int exponent = std::atoi(scientific + 18);
    // Place the point: value = digits[0].digits[1..] * 10^exponent.
    std::string integer;
    std::string fraction;
    if (exponent >= 0) {
        // 1e20 needs 21 integer digits, so five zeros are added to the sixteen. The max matters
        // for small exponents, where resize would otherwise cut digits off.
        digits.resize(std::max<std::size_t>(digits.size(), static_cast<std::size_t>(exponent) + 1), '0');
        integer = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        integer = "0";
        // 0.005 has the exponent -3, so two zeros go in front of its digits: the fraction begins
        // 005, and its third decimal rounds the cents up to 001.
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // From exponent 13 on fewer than three decimals remain; the padding keeps the reads of the
    // first three valid.
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::string cents = integer + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        // The carry runs left through the nines: 99.995 has the cents 9999, which become 0000 and
        // need a new 1 in front. With 0.995 the cents 099 become 100, and nothing is inserted.
        std::size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9')
            cents[--i] = '0';
        if (i == 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[i - 1];
    }
    while (cents.size() > 3 && cents[0] == '0')
        cents.erase(0, 1);
    return (amount < 0 ? "-" : "") + cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
}

TEST(FormatAmount, AgreesWithASlowReferenceOnRandomAmounts)
{
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000, 10'000'000'000);
    // An offset of 1 or -1 lands on half a cent, as in (267 + 0.5) / 100 = 2.675; an offset of 0
    // leaves whole cents.
    std::uniform_int_distribution<int> half_cent(-1, 1);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200'000; ++i) {
        double amounts[] = {
            static_cast<double>(cents(random)) / 100.0,                         // booked amounts
            (static_cast<double>(cents(random)) + 0.5 * half_cent(random)) / 100.0,  // near half a cent
            std::bit_cast<double>(bits(random)),                                 // any double at all
        };
        for (double amount : amounts) {
            if (!std::isfinite(amount))
                continue;
            ASSERT_EQ(formatted(amount), reference(amount)) << std::hexfloat << amount;
        }
    }
}

std::string formatted_by_digits(double amount)
{
    ledger::amount_text text;
    ledger::format_amount_by_digits(amount, text);
    return {text.text.data(), text.length};
}

// format_amount's exact shortcut for the usual magnitudes against the general way, on millions of amounts:
// booked amounts, amounts a hair beside half a cent, dyadic fractions whose decimal ends in a 5 at the
// seventeenth digit (the ties of the sixteen-digit rounding), amounts at the edges of the shortcut's range,
// and any double of that range.
TEST(FormatAmount, ShortcutAgreesWithTheGeneralWayOnMillionsOfAmounts)
{
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<std::int64_t> cents(-1'000'000'000'000'000, 1'000'000'000'000'000);  // to 10^13
    std::uniform_int_distribution<std::int64_t> dyadic(1, std::int64_t{1} << 53);
    std::uniform_int_distribution<int> dyadic_shift(4, 52);
    std::uniform_int_distribution<int> steps(-3, 3);
    // An even draw of the exponent covers each power of ten alike. Drawn evenly themselves, about
    // nine in ten amounts would lie above 10^12.
    std::uniform_real_distribution<double> exponent(0.0, 13.0);
    const double edges[] = {1.0, 10.0, 100.0, 1e12, 1e13, 0.995, 9.995, 99.995, 9999999999999.995};
    for (int i = 0; i < 1'000'000; ++i) {
        double booked = static_cast<double>(cents(random)) / 100.0;
        double edge = edges[static_cast<std::size_t>(i) % std::size(edges)];
        // For a positive booked amount the two nextafter calls on it give the doubles directly
        // below and above the half cent. The edges take turns by index, and the sign of the step
        // picks the neighbour.
        double amounts[] = {
            booked,
            std::nextafter(booked + 0.005, 0.0),
            std::nextafter(booked + 0.005, 1e300),
            std::ldexp(static_cast<double>(dyadic(random)), -dyadic_shift(random)),
            std::nextafter(edge, steps(random) < 0 ? 0.0 : 1e300),
            std::pow(10.0, exponent(random)),
        };
        for (double amount : amounts) {
            ASSERT_EQ(formatted(amount), formatted_by_digits(amount)) << std::hexfloat << amount;
            ASSERT_EQ(formatted(-amount), formatted_by_digits(-amount)) << std::hexfloat << -amount;
        }
    }
}

}  // namespace

// The cents of an amount are the digits that format_amount writes, whichever way they are found.
std::string cents_text(std::int64_t cents)
{
    // The subtraction is unsigned because negating the lowest std::int64_t would overflow. -60265
    // becomes 60265, which is split into 602 and the decimals 6 and 5.
    std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string digits = std::to_string(magnitude / 100);
    char decimals[3] = {static_cast<char>('0' + magnitude / 10 % 10), static_cast<char>('0' + magnitude % 10), 0};
    return (cents < 0 ? "-" : "") + digits + "." + decimals;
}

TEST(AmountInCents, GivesTheCentsThatAreWritten)
{
    struct row {
        double amount;
        bool fits;
        std::int64_t cents;
    };
    // The double nearest to 92233720368547758 is 92233720368547760. In cents that is
    // 9223372036854776000, which is 192 above 2^63, so the row just misses the range of
    // std::int64_t.
    const row rows[] = {
        {12.5, true, 1250},
        {12.345, true, 1235},  // half a cent, judged on the sixteen digits
        {2.675, true, 268},
        {9.995, true, 999},
        {-0.005, true, -1},
        {-0.001, true, 0},
        {-0.0, true, 0},
        {999999999999.995, true, 100000000000000},  // beyond the quick way: the digits decide
        {12345678901234567.0, true, 1234567890123457000},
        {92233720368547758.0, false, 0},  // 2^63 cents and more do not fit
        {std::numeric_limits<double>::infinity(), false, 0},
        {-std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.amount);
        // The marker -42 shows that a refused amount leaves the output as it was.
        std::int64_t cents = -42;
        EXPECT_EQ(ledger::amount_in_cents(r.amount, cents), r.fits);
        EXPECT_EQ(cents, r.fits ? r.cents : -42);
    }
}

TEST(NearestWhole, RoundsAsNearbyintDoes)
{
    // Ties to the even number, both signs, the largest magnitudes it takes, and the products of cents.
    const double values[] = {0.5,  1.5,  2.5,  -0.5, -1.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                             1234.5, 1e14 + 0.5, -1e14 - 0.5, 4503599627370495.5, -4503599627370495.5,
                             1234.4999, 99999999999999.99, 0.0, 1e-300, -1e-300, 1222.5000000000002};
    // In the default rounding mode 0.5 goes to 0, and both 1.5 and 2.5 go to 2.
    // 0.49999999999999994 must give 0, although adding 0.5 to it yields 1 in double arithmetic.
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero is not checked.
    for (double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ledger::nearest_whole(v), std::nearbyint(v));
    }
}

TEST(AmountInCents, BookingAmountsHaveAtMostThirteenIntegerDigits)
{
    struct row {
        double amount;
        bool fits;
        std::int64_t cents;
    };
    const row rows[] = {
        {-602.65, true, -60265},
        {9999999999999.99, true, 999999999999999},
        {-9999999999999.99, true, -999999999999999},
        {9999999999999.999, false, 7},  // written 10000000000000.00: 14 integer digits
        {1e13, false, 7},
        {std::numeric_limits<double>::infinity(), false, 7},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.amount);
        std::int64_t cents = 7;
        EXPECT_EQ(ledger::amount_in_booking_cents(r.amount, cents), r.fits);
        EXPECT_EQ(cents, r.fits ? r.cents : 7);
    }
}

TEST(AmountInCents, AgreesWithTheWrittenAmountOnRandomAmounts)
{
    std::mt19937_64 random(20261223);
    std::uniform_int_distribution<std::int64_t> cents(-100'000'000'000'000, 100'000'000'000'000);
    std::uniform_int_distribution<int> thousandth(-9, 9);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200'000; ++i) {
        // The cents are scaled to thousandths to make room for a third decimal: (1234 * 10 + 5) /
        // 1000 = 12.345. The numerators stay near 10^15 at most, which a double holds exactly.
        double amounts[] = {
            static_cast<double>(cents(random)) / 100.0,
            (static_cast<double>(cents(random)) * 10 + thousandth(random)) / 1000.0,  // a third decimal
            std::bit_cast<double>(bits(random)),
        };
        for (double amount : amounts) {
            std::int64_t found = 0;
            if (!ledger::amount_in_cents(amount, found))
                continue;
            std::string written = formatted(amount);
            // Whole cents have no negative zero: -0.001 is written -0.00 but found as 0, which
            // cents_text writes without a sign.
            if (written == "-0.00")
                written = "0.00";
            ASSERT_EQ(cents_text(found), written) << std::hexfloat << amount;
        }
    }
}
