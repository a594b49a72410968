/*
 * Checks the scanners that take integers, amounts and words from the front of a text, first one by
 * one and then chained over whole lines. A single scanner returns the characters it consumed, 0
 * for no match, and does not skip leading blanks. The line scanners do skip them and return how
 * many fields were stored, or line_ended_before_first_field when the line holds only white space.
 * Outputs get a marker value before the call, because a field that does not match must leave its
 * output alone.
 */
#include "text/field_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using ledger::word;

// No row may expect this number as a scanned result, or an output that was never written would
// pass for a correct one.
constexpr std::int32_t untouched_integer = 777;

TEST(ScanInteger, SyntaxAndWrapAround)
{
    struct row {
        std::string text;
        std::size_t consumed;
        std::int32_t value;
    };
    // All digits are consumed however large the number; the value is then taken modulo 2^32 and
    // read as signed. So 4294967297 = 2^32 + 1 gives 1, and 2147483648 = 2^31 gives the smallest
    // integer. The twenty-digit row lies beyond 2^64 as well, so it also catches a scanner that
    // stops at the limit of a 64-bit number.
    const row rows[] = {
        {"0042", 4, 42},
        {"+7", 2, 7},
        {"-42", 3, -42},
        {"12abc", 2, 12},
        {"1000 Kasse", 4, 1000},
        {"2147483647", 10, 2147483647},
        {"2147483648", 10, std::numeric_limits<std::int32_t>::min()},
        {"-2147483648", 11, std::numeric_limits<std::int32_t>::min()},
        {"4294967295", 10, -1},
        {"4294967297", 10, 1},
        {"-4294967297", 11, -1},
        {"99999999999999999999", 20, 1661992959},  // 10^20 - 1 modulo 2^32
        // no integer: the output stays as it was
        {"-", 0, untouched_integer},
        {"+", 0, untouched_integer},
        {"", 0, untouched_integer},
        {"a1", 0, untouched_integer},
        {" 1", 0, untouched_integer},
        {"--1", 0, untouched_integer},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::int32_t value = untouched_integer;
        EXPECT_EQ(ledger::scan_integer(r.text, value), r.consumed);
        EXPECT_EQ(value, r.value);
    }
}

constexpr double untouched_amount = -777.0;

TEST(ScanAmount, SyntaxDecidesTheExtent)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct row {
        std::string text;
        std::size_t consumed;
        double value;
    };
    // The amount ends where its syntax does: at a comma, at a second point ("31.12.1990" gives
    // 31.12) or at the x of a hexadecimal number, of which only the 0 is read. A value too large
    // becomes infinity and one too small 0, both with all their characters consumed. At least one
    // digit is needed before any exponent, so ".", "-.e5", "inf" and "nan" are no amounts.
    const row rows[] = {
        {"12.50", 5, 12.5},
        {".5", 2, 0.5},
        {"5.", 2, 5.0},
        {"-3.25", 5, -3.25},
        {"+3.25", 5, 3.25},
        {"1e3", 3, 1000.0},
        {"1E+3", 4, 1000.0},
        {"25e-2", 5, 0.25},
        {"1.234,50", 5, 1.234},
        {"12,50", 2, 12.0},
        {"12.50DM", 5, 12.5},
        {"12.50EUR", 6, 12.5},  // the E starts an exponent without digits, which counts as 0
        {"12.5E+X", 6, 12.5},
        {"12.5e-", 6, 12.5},
        {"31.12.1990", 5, 31.12},
        {"0x1p3", 1, 0.0},
        {"0.1", 3, 0.1},
        {"123456789012345678901234567890", 30, 123456789012345678901234567890.0},
        {"1e999", 5, infinity},
        {"-1e999", 6, -infinity},
        {"1e-999", 6, 0.0},
        {"0.000e99999", 11, 0.0},
        // no amount: the output stays as it was
        {".", 0, untouched_amount},
        {"-", 0, untouched_amount},
        {"+.", 0, untouched_amount},
        {"-.e5", 0, untouched_amount},
        {"e5", 0, untouched_amount},
        {"inf", 0, untouched_amount},
        {"nan", 0, untouched_amount},
        {",5", 0, untouched_amount},
        {"", 0, untouched_amount},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        double value = untouched_amount;
        EXPECT_EQ(ledger::scan_amount(r.text, value), r.consumed);
        // Compared exactly, since the scan must give the same double as the literal. This
        // comparison takes 0.0 and -0.0 for equal, which is why the sign of zero has a test of its
        // own.
        EXPECT_EQ(value, r.value);
    }
}

TEST(ScanAmount, MinusZeroKeepsItsSign)
{
    double value = 1.0;
    EXPECT_EQ(ledger::scan_amount("-0.00", value), 5u);
    // value == 0.0 holds for both zeros; only signbit tells them apart.
    EXPECT_TRUE(value == 0.0 && std::signbit(value));
}

// Amounts of up to 15 digits take a shorter way than longer ones; both must give the double nearest to the
// decimal, bit for bit the one that the C++ library's conversion gives.
TEST(ScanAmount, GivesTheNearestDoubleForAnyNumberOfDigits)
{
    // The fixed seed makes a failing text come up again in the next run.
    std::mt19937_64 random(20240101);
    for (int i = 0; i < 200000; ++i) {
        // One to eighteen digits, so that lengths on both sides of the fifteen-digit border occur.
        std::size_t length = 1 + random() % 18;
        std::string text;
        for (std::size_t d = 0; d < length; ++d)
            text += static_cast<char>('0' + random() % 10);
        // Three texts in four get a point, at any place from before the first digit to behind the
        // last, so forms such as ".5" and "5." come up too.
        if (random() % 4 != 0)
            text.insert(random() % (length + 1), ".");
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double value = untouched_amount;
        ASSERT_EQ(ledger::scan_amount(text, value), text.size()) << text;
        // Comparing the bits also separates the two zeros, which matters for texts of nothing but
        // zeros: with a minus in front they must give -0.0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
        ASSERT_EQ(ledger::scan_amount("-" + text, value), text.size() + 1) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(-expected)) << text;
    }
}

// A word inside guard bytes: a scan must never write past the 16 bytes of its field.
struct guarded_word {
    std::array<char, 8> before;
    word field;
    std::array<char, 8> after;
};

TEST(ScanWord, KeepsFifteenCharactersAndConsumesTheWholeWord)
{
    struct row {
        std::string text;
        std::size_t consumed;
        std::string stored;
    };
    // A long word is consumed whole but stored only up to fifteen characters, so that its rest is
    // not taken for the next field: "Forderungenaus_LuL" counts 18 and leaves "Forderungenaus_".
    // Bytes above 0x7f belong to the word, even where char is signed and they are negative.
    const row rows[] = {
        {"Kasse 1000", 5, "Kasse"},
        {"Kasse\t1000", 5, "Kasse"},
        {"Kasse\r1000", 5, "Kasse"},
        {"Forderungenaus_LuL 4", 18, "Forderungenaus_"},
        {"123456789012345", 15, "123456789012345"},
        {"1234567890123456", 16, "123456789012345"},
        {std::string(300, 'x'), 300, std::string(15, 'x')},
        {"\xc4rger\x84\xff", 7, "\xc4rger\x84\xff"},
        {"", 0, "unchanged"},
        {" Kasse", 0, "unchanged"},
        {"\v", 0, "unchanged"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        guarded_word g;
        g.before.fill('#');
        g.after.fill('#');
        // Gives the field a known word first; the rows that consume nothing expect to find it
        // still there.
        ledger::scan_word("unchanged", g.field);
        EXPECT_EQ(ledger::scan_word(r.text, g.field), r.consumed);
        EXPECT_EQ(g.field.view(), r.stored);
        // The null must follow the stored characters directly, after a full fifteen in the last of
        // the sixteen bytes.
        EXPECT_EQ(g.field.text[g.field.length], '\0');
        EXPECT_EQ(std::string(g.before.data(), 8), "########");
        EXPECT_EQ(std::string(g.after.data(), 8), "########");
    }
}

TEST(ScanFields, EntryLines)
{
    struct row {
        std::string line;
        // Fields are stored from left to right and the scan stops at the first that does not
        // match, so the count also tells which outputs are valid: 3 means that all but nummer were
        // set.
        int stored;
        double amount;
        std::string unit;
        std::string konto;
        std::int32_t nummer;
    };
    // Fields need no blank between them; each starts where the one before stopped. In "12.50EUR"
    // the amount takes the E as an exponent and leaves "UR" as unit, and in "12,50 DM" the unit is
    // ",50", which pushes DM into konto. A line starting with a word returns 0, unlike a blank
    // one.
    const row rows[] = {
        {"      500.00 DM            Bank          12\n", 4, 500.0, "DM", "Bank", 12},
        {"12.50\n", 1, 12.5, "-", "-", untouched_integer},
        {"Summe 12.50 DM\n", 0, untouched_amount, "-", "-", untouched_integer},
        {"12.50DM", 2, 12.5, "DM", "-", untouched_integer},
        {"12.50EUR", 2, 12.5, "UR", "-", untouched_integer},
        {"12,50 DM", 3, 12.0, ",50", "DM", untouched_integer},
        {"2. Quartal", 2, 2.0, "Quartal", "-", untouched_integer},
        {"31.12.1990 Inventur", 3, 31.12, ".1990", "Inventur", untouched_integer},
        {"100 0 Kasse 1", 4, 100.0, "0", "Kasse", 1},
        {"1 DM Kasse 12x", 4, 1.0, "DM", "Kasse", 12},
        {"1 DM Kasse x", 3, 1.0, "DM", "Kasse", untouched_integer},
        {"", ledger::line_ended_before_first_field, untouched_amount, "-", "-", untouched_integer},
        {" \t\r\v\f\n", ledger::line_ended_before_first_field, untouched_amount, "-", "-", untouched_integer},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        double amount = untouched_amount;
        word unit;
        word konto;
        // "-" is the marker for the words, as the untouched values are for the numbers.
        ledger::scan_word("-", unit);
        ledger::scan_word("-", konto);
        std::int32_t nummer = untouched_integer;
        EXPECT_EQ(ledger::scan_entry_fields(r.line, amount, unit, konto, nummer), r.stored);
        EXPECT_EQ(amount, r.amount);
        EXPECT_EQ(unit.view(), r.unit);
        EXPECT_EQ(konto.view(), r.konto);
        EXPECT_EQ(nummer, r.nummer);
    }
}

TEST(ScanFields, ChartAndHeadLines)
{
    word name;
    std::int32_t number = untouched_integer;
    EXPECT_EQ(ledger::scan_name_and_number("Kasse 1000 Bargeld", name, number), 2);
    EXPECT_EQ(name.view(), "Kasse");
    EXPECT_EQ(number, 1000);

    // Reset because the scan above stored 1000; the next line has no number in second place and
    // must leave the marker.
    number = untouched_integer;
    // Any run of characters without white space counts as a word, digits too, so "1000" becomes
    // the name and the scan ends at "Kasse" with one field stored.
    EXPECT_EQ(ledger::scan_name_and_number("1000 Kasse", name, number), 1);
    EXPECT_EQ(name.view(), "1000");
    EXPECT_EQ(number, untouched_integer);

    word second;
    EXPECT_EQ(ledger::scan_two_words("  Forderungen\t1400", name, second), 2);
    EXPECT_EQ(name.view(), "Forderungen");
    EXPECT_EQ(second.view(), "1400");
    EXPECT_EQ(ledger::scan_two_words("", name, second), ledger::line_ended_before_first_field);
}

}  // namespace
