/*
 * Checks the text form of one journal line in both directions: reading a line into a booking,
 * writing a booking back with its chain hash, and refusing what breaks the form. Two fixed lines
 * serve as the measure; the second is a reversal of the first and is chained to its hash. Most bad
 * input is made from the first line or its booking by changing a single field, so that the
 * reported field can be tied to that change. The smaller functions for the hash field, the head
 * line and amounts as text are checked at the end.
 */
#include "journal/journal_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ledger::journal_fault;
using ledger::journal_field;

const std::string zeros(64, '0');
// Worked out with Python's hashlib (tests/journal/seal_journal.py): the line below chained to 64 zeros, and
// the second chained to the first.
const std::string first_line = "17 2026-03-14 2026-03-14T09:05:00Z RE-17 Kasse Erloese 480.00 DM - - "
                               "b5cf21c19494371c4ff1a034979c54b02a0e4669704bf7dbae940226aab98e67 Auftrag Schmidt";
// This line covers the other shape of a booking: the Beleg is a dash, the reversed Nummer is
// given, and there is no text, so the line ends with the last digit of its hash.
const std::string second_line = "18 2026-03-15 2026-03-15T10:00:00Z - Erloese Kasse 480.00 DM - 17 "
                                "e4d0289e7e0328a94335b2e84021ea351cc954cf85de8401b3a07c374491e58c";

// Copies as many characters as a hash has digits, without looking at the length of the argument,
// so the caller must pass at least that many.
ledger::chain_hash hash_of(std::string_view digits)
{
    ledger::chain_hash hash;
    for (std::size_t i = 0; i < hash.digits.size(); ++i)
        hash.digits[i] = digits[i];
    return hash;
}

// Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function that returns
// void. After a failed read the test is marked as failed, but the booking is still returned and
// the caller goes on.
ledger::journal_booking booking_of(std::string_view line)
{
    ledger::journal_booking booking;
    EXPECT_EQ(ledger::read_journal_line(line, booking).fault, journal_fault::none) << line;
    return booking;
}

TEST(JournalLine, ReadsEveryField)
{
    ledger::journal_booking booking = booking_of(first_line);
    EXPECT_EQ(booking.nummer, 17);
    EXPECT_EQ(booking.document_date, (ledger::calendar_date{2026, 3, 14}));
    EXPECT_EQ(booking.entered, (ledger::utc_time{{2026, 3, 14}, 9, 5, 0}));
    EXPECT_EQ(booking.beleg.view(), "RE-17");
    EXPECT_EQ(booking.debit.view(), "Kasse");
    EXPECT_EQ(booking.credit.view(), "Erloese");
    // Amounts are kept as whole cents, so 480.00 in the line becomes 48000.
    EXPECT_EQ(booking.cents, 48000);
    EXPECT_EQ(booking.unit.view(), "DM");
    // A dash in the line reads as 0 here, and as an empty view for the Beleg of the reversal
    // below.
    EXPECT_EQ(booking.reverses, 0);
    EXPECT_EQ(booking.hash.view(), "b5cf21c19494371c4ff1a034979c54b02a0e4669704bf7dbae940226aab98e67");
    EXPECT_EQ(booking.text.view(), "Auftrag Schmidt");

    ledger::journal_booking reversal = booking_of(second_line);
    EXPECT_EQ(reversal.beleg.view(), "");
    EXPECT_EQ(reversal.reverses, 17);
    EXPECT_EQ(reversal.text.view(), "");
}

// The writer gives the very bytes worked out by another implementation, hash and all.
TEST(JournalLine, WritesTheHandWrittenLinesWithTheirHashes)
{
    ledger::journal_booking booking = booking_of(first_line);
    // The hash that was read is cleared first, so the digits compared below can only come from the
    // writer.
    booking.hash = {};
    ledger::journal_line_text out;
    ledger::journal_problem problem;
    ASSERT_EQ(ledger::write_journal_line(booking, ledger::zero_hash(), out, problem),
              ledger::journal_write_outcome::written);
    EXPECT_EQ(out.view(), first_line + "\n");
    // The hash starts at offset 69: the ten fields before it, each with its blank, take 3 + 11 +
    // 21 + 6 + 6 + 8 + 7 + 3 + 2 + 2 characters.
    EXPECT_EQ(booking.hash.view(), first_line.substr(69, 64));

    ledger::journal_booking reversal = booking_of(second_line);
    // The previous hash is the one the writer has just stored in the first booking, so this call
    // must come after the first one.
    ASSERT_EQ(ledger::write_journal_line(reversal, booking.hash, out, problem), ledger::journal_write_outcome::written);
    EXPECT_EQ(out.view(), second_line + "\n");

    ledger::journal_line_text head;
    ledger::write_journal_head(ledger::zero_hash(), head);
    EXPECT_EQ(head.view(), "Journal 1 " + zeros + "\n");
}

TEST(JournalLine, RoundTripsAtTheLimits)
{
    const std::string beleg36(36, 'B');
    const std::string text254(254, 't');
    // The first line fills its fields to the limit and comes to 484 bytes, the second uses the
    // smallest values, and the third has bytes above 0x7F and two blanks in a row inside the text,
    // which must survive. Its last literal is split before the e because that letter would
    // otherwise be taken as a further digit of the hex escape.
    const std::string lines[] = {
        "2147483647 9999-12-31 2028-02-29T23:59:59Z " + beleg36 +
            " Forderun Umsatzer 9999999999999.99 Unit56789012345 USt19:9999999999999.99 2147483647 " + zeros + " " + text254,
        "1 0001-01-01 0001-01-01T00:00:00Z - a b 0.01 E - - " + zeros,
        "5 2026-01-01 2026-01-01T00:00:00Z \xC4rger K\xFC K\xE4 0.50 \xE2\x82\xAC - - " + zeros + " Gr\xFC\xDF" "e  zwei Blanks",
    };
    // Ties the longest line to the constant: if a field limit changes without max_journal_line, or
    // the other way round, this fails before the lines are read.
    ASSERT_EQ(lines[0].size(), ledger::max_journal_line);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ledger::journal_booking booking = booking_of(line);
        ledger::journal_line_text out;
        ledger::journal_problem problem;
        ASSERT_EQ(ledger::write_journal_line(booking, ledger::zero_hash(), out, problem),
                  ledger::journal_write_outcome::written);
        // The input lines carry 64 zeros as their hash, while the writer puts in the computed one.
        // The expected line is therefore the input with just those 64 digits exchanged; all other
        // bytes must come back unchanged.
        std::size_t at = 0;
        ASSERT_TRUE(ledger::find_hash_field(line, at));
        std::string expected = line;
        expected.replace(at, 64, booking.hash.view());
        EXPECT_EQ(out.view(), expected + "\n");
    }
}

// A line made from the good first line by putting text in place of one field (0 to 10, 11 the text).
std::string with_field(std::size_t index, const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Only the eleven fields before the text are cut at blanks. The rest is taken whole, because
    // the text may hold blanks itself, as "Auftrag Schmidt" does.
    for (std::size_t i = 0; i < 11; ++i) {
        std::size_t blank = first_line.find(' ', at);
        fields.push_back(first_line.substr(at, blank - at));
        at = blank + 1;
    }
    fields.push_back(first_line.substr(at));
    // The replacement goes in unchecked. An empty one leaves its blanks standing: for index 1 two
    // blanks follow each other, which the reader calls a bad field, and for index 11 the line ends
    // in a blank, which counts as a missing text.
    fields[index] = text;
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += " " + fields[i];
    return line;
}

TEST(JournalLine, TellsWhatIsWrongWithABadLine)
{
    // Each row gives the line, then the fault, the field and the offending value the reader must
    // report. A field that is missing has an empty value. A date of the right form that is not in
    // the calendar, such as 2026-02-29, has its own fault. The last two rows differ in the value:
    // with 255 characters of text the line has 389 bytes and the text is reported whole, with 400
    // it has 534, more than the longest line, and the value stays empty.
    const struct {
        std::string line;
        journal_fault fault;
        journal_field field;
        std::string value;
    } cases[] = {
        {"", journal_fault::missing_field, journal_field::nummer, ""},
        {"17", journal_fault::missing_field, journal_field::document_date, ""},
        {"17 2026-03-14 2026-03-14T09:05:00Z RE-17 Kasse Erloese 480.00 DM", journal_fault::missing_field,
         journal_field::tax, ""},
        {"17 2026-03-14 2026-03-14T09:05:00Z RE-17 Kasse Erloese 480.00 DM - -", journal_fault::missing_field,
         journal_field::hash, ""},
        {with_field(0, "0"), journal_fault::bad_field, journal_field::nummer, "0"},
        {with_field(0, "017"), journal_fault::bad_field, journal_field::nummer, "017"},
        {with_field(0, "2147483648"), journal_fault::bad_field, journal_field::nummer, "2147483648"},
        {with_field(0, "-3"), journal_fault::bad_field, journal_field::nummer, "-3"},
        {with_field(1, "2026-02-29"), journal_fault::no_such_day, journal_field::document_date, "2026-02-29"},
        {with_field(1, "14.03.2026"), journal_fault::bad_field, journal_field::document_date, "14.03.2026"},
        {with_field(1, ""), journal_fault::bad_field, journal_field::document_date, ""},
        {with_field(2, "2026-03-14T09:05:00"), journal_fault::bad_field, journal_field::entered, "2026-03-14T09:05:00"},
        {with_field(3, std::string(37, 'B')), journal_fault::bad_field, journal_field::beleg, std::string(37, 'B')},
        {with_field(3, "RE\t17"), journal_fault::bad_field, journal_field::beleg, "RE\t17"},
        {with_field(4, "Forderungen"), journal_fault::bad_field, journal_field::debit, "Forderungen"},
        {with_field(4, "a/b"), journal_fault::bad_field, journal_field::debit, "a/b"},
        {with_field(5, "Bank\x01"), journal_fault::bad_field, journal_field::credit, "Bank\x01"},
        {with_field(6, "480"), journal_fault::bad_field, journal_field::amount, "480"},
        {with_field(6, "480.5"), journal_fault::bad_field, journal_field::amount, "480.5"},
        {with_field(6, "480,00"), journal_fault::bad_field, journal_field::amount, "480,00"},
        {with_field(6, "-5.00"), journal_fault::bad_field, journal_field::amount, "-5.00"},
        {with_field(6, "0.00"), journal_fault::bad_field, journal_field::amount, "0.00"},
        {with_field(6, "00.50"), journal_fault::bad_field, journal_field::amount, "00.50"},
        {with_field(6, "10000000000000.00"), journal_fault::bad_field, journal_field::amount, "10000000000000.00"},
        {with_field(7, "1DM"), journal_fault::bad_field, journal_field::unit, "1DM"},
        {with_field(7, "D.M"), journal_fault::bad_field, journal_field::unit, "D.M"},
        {with_field(8, "19"), journal_fault::bad_field, journal_field::tax, "19"},
        {with_field(8, "USt8"), journal_fault::bad_field, journal_field::tax, "USt8"},
        {with_field(8, "VSt7:0.00"), journal_fault::bad_field, journal_field::tax, "VSt7:0.00"},
        {with_field(9, "0"), journal_fault::bad_field, journal_field::reverses, "0"},
        {with_field(9, "x"), journal_fault::bad_field, journal_field::reverses, "x"},
        {with_field(10, std::string(64, 'A')), journal_fault::bad_field, journal_field::hash, std::string(64, 'A')},
        {with_field(10, zeros.substr(1)), journal_fault::bad_field, journal_field::hash, zeros.substr(1)},
        {with_field(11, ""), journal_fault::missing_field, journal_field::text, ""},  // a blank behind the hash, then nothing
        {with_field(11, "Auftrag\tSchmidt"), journal_fault::text_control, journal_field::text, "Auftrag\tSchmidt"},
        {with_field(11, "Auftrag\rSchmidt"), journal_fault::text_control, journal_field::text, "Auftrag\rSchmidt"},
        {with_field(11, std::string(255, 't')), journal_fault::too_long, journal_field::text, std::string(255, 't')},
        {with_field(11, std::string(400, 't')), journal_fault::too_long, journal_field::text, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        ledger::journal_booking booking;
        // None of the rows contains 99 as its Nummer, so finding it afterwards shows that a
        // refused line did not overwrite the booking's number.
        booking.nummer = 99;
        ledger::journal_problem problem = ledger::read_journal_line(row.line, booking);
        EXPECT_EQ(problem.fault, row.fault);
        EXPECT_EQ(problem.field, row.field);
        EXPECT_EQ(problem.value, row.value);
        EXPECT_EQ(booking.nummer, 99);  // untouched
    }
}

TEST(JournalLine, WriterRefusesWhatWouldNotReadBack)
{
    // The lambdas capture nothing and so convert to plain function pointers. A blank in the Beleg
    // or unit would split the field in two when read back, and a line feed in the text would end
    // the line early. The amount 1000000000000000 is one cent above 9999999999999.99, the largest
    // that the round trip above uses.
    const struct {
        void (*spoil)(ledger::journal_booking&);
        journal_field field;
    } cases[] = {
        {[](ledger::journal_booking& b) { b.nummer = 0; }, journal_field::nummer},
        {[](ledger::journal_booking& b) { b.document_date = {2026, 2, 29}; }, journal_field::document_date},
        {[](ledger::journal_booking& b) { b.entered.hour = 24; }, journal_field::entered},
        {[](ledger::journal_booking& b) { b.beleg.assign("RE 17"); }, journal_field::beleg},
        {[](ledger::journal_booking& b) { b.debit.assign(""); }, journal_field::debit},
        {[](ledger::journal_booking& b) { b.cents = 0; }, journal_field::amount},
        {[](ledger::journal_booking& b) { b.cents = 1000000000000000; }, journal_field::amount},
        {[](ledger::journal_booking& b) { b.unit.assign("D M"); }, journal_field::unit},
        {[](ledger::journal_booking& b) { b.reverses = -1; }, journal_field::reverses},
        {[](ledger::journal_booking& b) { b.text.assign("a\nb"); }, journal_field::text},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(ledger::journal_field_name(row.field));
        // The booking is read anew for each row, so that exactly one field is spoiled at a time
        // and the reported field is unambiguous.
        ledger::journal_booking booking = booking_of(first_line);
        row.spoil(booking);
        ledger::journal_line_text out;
        // The length is set to a mark, 3, that no written line would have; it must still be there
        // after the refusal.
        out.length = 3;
        ledger::journal_problem problem;
        EXPECT_EQ(ledger::write_journal_line(booking, ledger::zero_hash(), out, problem),
                  ledger::journal_write_outcome::bad_field);
        EXPECT_EQ(problem.field, row.field);
        EXPECT_EQ(out.length, 3u);
    }
}

TEST(JournalLine, HashFieldAndHead)
{
    std::size_t at = 0;
    EXPECT_TRUE(ledger::find_hash_field(first_line, at));
    EXPECT_EQ(at, 69u);
    EXPECT_TRUE(ledger::find_hash_field(second_line, at));
    // Without a text the hash must be the last 64 characters; one digit less, as in the next
    // check, and it is no longer recognised.
    EXPECT_EQ(second_line.substr(at), second_line.substr(second_line.size() - 64));
    EXPECT_FALSE(ledger::find_hash_field(second_line.substr(0, second_line.size() - 1), at));
    EXPECT_FALSE(ledger::find_hash_field("1 2 3", at));

    ledger::chain_hash computed;
    // The line is passed with its recorded hash still in it, and 69 tells where that field begins.
    // The result must equal the digits recorded there.
    ASSERT_TRUE(ledger::compute_line_hash(ledger::zero_hash(), first_line, 69, computed));
    EXPECT_EQ(computed.view(), first_line.substr(69, 64));

    // Starts from other digits than those in the head, so the comparison below shows that the
    // anchor was really taken over.
    ledger::chain_hash anchor = hash_of(zeros);
    const std::string anchor_digits = first_line.substr(69, 64);
    EXPECT_TRUE(ledger::read_journal_head("Journal 1 " + anchor_digits, anchor));
    EXPECT_EQ(anchor.view(), anchor_digits);
    // The head is matched to the byte: another version, a second blank, a small j, a trailing
    // blank, 63 digits, no anchor and an empty line are each refused, and the anchor passed in
    // keeps its old digits.
    for (std::string bad : {"Journal 2 " + zeros, "Journal 1  " + zeros, "journal 1 " + zeros, "Journal 1 " + zeros + " ",
                            "Journal 1 " + zeros.substr(1), std::string("Journal 1"), std::string()}) {
        ledger::chain_hash untouched = hash_of(zeros);
        EXPECT_FALSE(ledger::read_journal_head(bad, untouched)) << bad;
        EXPECT_EQ(untouched.view(), zeros);
    }
}

TEST(JournalLine, CentsAsText)
{
    // The small values need a leading zero, and -5 must keep its sign although its whole part is
    // 0. INT64_MIN has no positive counterpart in 64 bits, so it shows whether the digits are
    // formed without plain negation.
    const struct {
        std::int64_t cents;
        const char* text;
    } cases[] = {{0, "0.00"}, {5, "0.05"}, {-5, "-0.05"}, {100, "1.00"}, {48000, "480.00"},
                 {999999999999999, "9999999999999.99"}, {INT64_MIN, "-92233720368547758.08"}};
    for (const auto& row : cases) {
        char out[ledger::cents_text_capacity];
        // The returned length bounds the string, so nothing here depends on a terminating zero in
        // the buffer.
        EXPECT_EQ(std::string(out, ledger::write_cents(row.cents, out)), row.text);
    }
}

}  // namespace
