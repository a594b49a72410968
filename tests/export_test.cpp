// The parts of the interchange files: the tax field of the journal, Windows-1252, and the rows that merge a
// VAT pair.
#include "export/extf_rows.h"
#include "export/windows1252.h"
#include "tax/tax_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ledger::tax::tax_field;
using ledger::tax::tax_kind;

// Each form is parsed, compared member by member and written back, so reader and writer must agree
// to the character. A form that parses but has a second spelling would fail at the write.
TEST(TaxField, ReadsAndWritesEveryForm)
{
    struct case_ {
        const char* text;
        tax_kind kind;
        int rate;
        bool on_tax_line;
        // In cents: "100.00" gives 10000, and a text without an amount gives 0. The longest amount
        // here, thirteen digits before the point, comes to 999999999999999 cents, which needs the
        // 64-bit type.
        std::int64_t net;
    };
    const case_ cases[] = {
        {"-", tax_kind::none, 0, false, 0},          {"USt19", tax_kind::output, 19, false, 0},
        {"VSt7", tax_kind::input, 7, false, 0},       {"USt16", tax_kind::output, 16, false, 0},
        {"VSt5", tax_kind::input, 5, false, 0},       {"USt19:100.00", tax_kind::output, 19, true, 10000},
        {"VSt7:0.50", tax_kind::input, 7, true, 50}, {"USt5:9999999999999.99", tax_kind::output, 5, true, 999999999999999},
    };
    for (const case_& c : cases) {
        tax_field field;
        // A refused text ends the test here, since the checks below would otherwise judge a field
        // that was never filled.
        ASSERT_TRUE(ledger::tax::parse_tax_field(c.text, field)) << c.text;
        EXPECT_EQ(field.kind, c.kind) << c.text;
        EXPECT_EQ(field.rate, c.rate) << c.text;
        EXPECT_EQ(field.on_tax_line, c.on_tax_line) << c.text;
        EXPECT_EQ(field.net_cents, c.net) << c.text;
        char out[32];
        std::size_t length = ledger::tax::write_tax_field(field, out, sizeof out);
        // The string is built from the returned length, so the test does not rely on the writer
        // ending its text with a null.
        EXPECT_EQ(std::string(out, length), c.text);
    }
}

TEST(TaxField, RefusesWhatIsNoField)
{
    // The refusals cover an unknown rate, the wrong case, leading zeros in rate and amount,
    // anything but two decimals after a point, an amount of zero or below, fourteen digits before
    // the point, and characters left over at the end.
    for (const char* text : {"", "--", "USt", "USt18", "UST19", "ust19", "USt019", "USt19:", "USt19:100", "USt19:100.0",
                             "USt19:0.00", "USt19:01.00", "USt19:1,00", "USt19:-1.00", "USt19:12345678901234.00",
                             "VSt7:1.00x", "MwSt19", "USt19 "}) {
        tax_field field;
        // 42 is the rate of no valid field, so finding it again after the call shows that a
        // refused text did not overwrite the rate.
        field.rate = 42;
        EXPECT_FALSE(ledger::tax::parse_tax_field(text, field)) << text;
        EXPECT_EQ(field.rate, 42) << text;
    }
    // "USt19:100.00" takes twelve characters. With room for four the writer must report 0, not the
    // length of a shortened text that would read as another field.
    char small[4];
    tax_field field{tax_kind::output, 19, true, 10000};
    EXPECT_EQ(ledger::tax::write_tax_field(field, small, sizeof small), 0u);
}

TEST(Windows1252, MapsTheUpperControlsAndRefusesTheGaps)
{
    struct case_ {
        char32_t code_point;
        int byte;  // -1: none
    };
    // The last three code points would become 0x13, 0x00 and 0x00 if only their low byte were
    // kept, so they catch a conversion that narrows without looking. U+0081 and U+009D fall on
    // bytes to which the code page gives no character.
    const case_ cases[] = {
        {U'A', 0x41},     {U'\u00e4', 0xE4}, {U'\u00fc', 0xFC}, {U'\u00df', 0xDF}, {U'\u00a0', 0xA0},
        {U'\u20ac', 0x80}, {U'\u201a', 0x82}, {U'\u201e', 0x84}, {U'\u201c', 0x93}, {U'\u201d', 0x94},
        {U'\u2013', 0x96}, {U'\u2014', 0x97}, {U'\u0178', 0x9F}, {U'\u0152', 0x8C}, {U'\u2122', 0x99},
        {U'\u0081', -1},   {U'\u009d', -1},   {U'\u2713', -1},   {U'\u0100', -1},   {U'\U0001F600', -1},
    };
    for (const case_& c : cases) {
        unsigned char byte = 0;
        bool held = ledger::exchange::windows1252_byte(c.code_point, byte);
        EXPECT_EQ(held, c.byte >= 0) << static_cast<long>(c.code_point);
        // The byte is compared only where one was found; after a refusal its content is left open.
        if (held) {
            EXPECT_EQ(byte, c.byte) << static_cast<long>(c.code_point);
        }
    }
}

TEST(Windows1252, ConvertsRefusesReplacesAndCuts)
{
    struct case_ {
        std::string utf8;
        bool replace;
        // The limit counts bytes written, not bytes read: with 4, "abc" and a two-byte a-umlaut
        // still fit, though they take five bytes of UTF-8.
        std::size_t most;
        std::string expected;
        bool refused;
        bool cut;
        std::size_t replaced;
    };
    // Some literals are split in two because a hex escape takes every hex digit that follows:
    // "\x9e" and "a" written together would be one escape. A valid character without a byte turns
    // into a single question mark however many UTF-8 bytes it has, and counts as one replacement.
    const std::vector<case_> cases = {
        {"M\xc3\xbcller \xe2\x80\x9e" "a\xe2\x80\x9c", false, 60, "M\xfcller \x84" "a\x93", false, false, 0},
        {"\xe2\x9c\x93", false, 60, "", true, false, 0},
        {"a\xe2\x9c\x93" "b", true, 60, "a?b", false, false, 1},
        {"\xff" "a", true, 60, "?a", false, false, 1},         // no UTF-8
        {"\xc3\x28", false, 60, "", true, false, 0},          // a broken sequence
        {"\xc0\xbc", false, 60, "", true, false, 0},          // an overlong form
        {"\xc3", false, 60, "", true, false, 0},              // cut short
        {"abc\xc3\xa4" "def", false, 4, "abc\xe4", false, true, 0},
        {"abcd\xe2\x9c\x93", false, 4, "", true, true, 0},    // refused behind the cut too
    };
    for (const case_& c : cases) {
        std::string out;
        bool cut = false;
        ledger::exchange::conversion done = ledger::exchange::append_windows1252(c.utf8, c.replace, c.most, out, cut);
        EXPECT_EQ(done.refused, c.refused) << c.utf8;
        // Text and cut are compared for accepted input only, while the count of replacements must
        // be right after a refusal too.
        if (!c.refused) {
            EXPECT_EQ(out, c.expected) << c.utf8;
            EXPECT_EQ(cut, c.cut) << c.utf8;
        }
        EXPECT_EQ(done.replaced, c.replaced) << c.utf8;
    }
}

// Makes a booking dated in March 2026, on the 1st unless a day is given. A reverses of 0 stands
// for a booking that reverses none.
ledger::exchange::numbered_booking booking(std::int32_t nummer, const char* tax, std::int64_t cents,
                                           std::int32_t reverses = 0, int day = 1)
{
    ledger::exchange::numbered_booking entry;
    entry.booking.nummer = nummer;
    entry.booking.cents = cents;
    entry.booking.reverses = reverses;
    entry.booking.document_date = {2026, 3, static_cast<std::uint8_t>(day)};
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(ledger::tax::parse_tax_field(tax, entry.booking.tax));
    entry.line = nummer + 1;
    return entry;
}

TEST(ExtfRows, MergesPairsAndKeysStornos)
{
    // Bookings 2 and 3 are net and tax of one sale and give one row of 10000 + 1900 = 11900.
    // Bookings 6 and 7 reverse them one for one and merge in the same way. Booking 9 is dated the
    // 20th, a day after the period ends, and gets no row.
    std::vector<ledger::exchange::numbered_booking> bookings = {
        booking(1, "-", 500),           booking(2, "USt19", 10000), booking(3, "USt19:100.00", 1900),
        booking(4, "VSt7", 20000),      booking(5, "VSt7:200.00", 1400), booking(6, "USt19", 10000, 2),
        booking(7, "USt19:100.00", 1900, 3), booking(8, "-", 500, 1), booking(9, "-", 7, 0, 20),
    };
    std::vector<ledger::exchange::extf_row> rows;
    auto problem = ledger::exchange::make_rows(bookings, {2026, 3, 1}, {2026, 3, 19}, rows);
    ASSERT_EQ(problem.fault, ledger::exchange::row_fault::none);
    struct expected_row {
        std::size_t booking;
        std::int64_t cents;
        const char* key;
    };
    // The first number is the index of the pair's net booking, counted from 0, so booking 2
    // appears as 1. A reversal puts a 2 before the key: 3 becomes 23, and a row without a key gets
    // 20.
    const expected_row expected[] = {{0, 500, ""}, {1, 11900, "3"}, {3, 21400, "8"}, {5, 11900, "23"}, {7, 500, "20"}};
    // The loop below indexes expected by the number of rows, so a different count has to stop the
    // test first.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char key[3];
        EXPECT_EQ(rows[i].booking, expected[i].booking) << i;
        EXPECT_EQ(rows[i].cents, expected[i].cents) << i;
        EXPECT_EQ(ledger::exchange::bu_key_text(rows[i], key), expected[i].key) << i;
    }
}

TEST(ExtfRows, RefusesPairsThatDoNotMatch)
{
    using ledger::exchange::row_fault;
    struct case_ {
        std::vector<ledger::exchange::numbered_booking> bookings;
        row_fault fault;
        // The index of the booking to blame: the net booking when its tax line is missing, the tax
        // line itself when no net booking precedes it.
        std::size_t at;
    };
    // Each pair fails in one point only: nothing follows, no tax line follows, the rate differs,
    // the net amount differs (99.00 against 10000 cents), or the numbers leave a gap (1 and 3).
    // The last two match as pairs, yet their rates have no key, although the tax field accepts
    // them.
    const std::vector<case_> cases = {
        {{booking(1, "USt19", 10000)}, row_fault::tax_line_missing, 0},
        {{booking(1, "USt19", 10000), booking(2, "-", 1900)}, row_fault::tax_line_missing, 0},
        {{booking(1, "USt19", 10000), booking(2, "USt7:100.00", 700)}, row_fault::tax_line_missing, 0},
        {{booking(1, "USt19", 10000), booking(2, "USt19:99.00", 1900)}, row_fault::tax_line_missing, 0},
        {{booking(1, "USt19", 10000), booking(3, "USt19:100.00", 1900)}, row_fault::tax_line_missing, 0},
        {{booking(1, "-", 5), booking(2, "VSt19:100.00", 1900)}, row_fault::tax_line_alone, 1},
        {{booking(1, "USt16", 10000), booking(2, "USt16:100.00", 1600)}, row_fault::rate_without_key, 0},
        {{booking(1, "VSt5", 10000), booking(2, "VSt5:100.00", 500)}, row_fault::rate_without_key, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<ledger::exchange::extf_row> rows;
        // The period spans the whole year, so no booking drops out by its date before its fault
        // can be found.
        auto problem = ledger::exchange::make_rows(cases[i].bookings, {2026, 1, 1}, {2026, 12, 31}, rows);
        EXPECT_EQ(problem.fault, cases[i].fault) << i;
        EXPECT_EQ(problem.booking, cases[i].at) << i;
    }
}

}  // namespace
