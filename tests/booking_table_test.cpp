/*
 * Checks the booking table: pairing the two lines of a booking, storing entry records in blocks,
 * counting unit words and looking up account files. Records go into a record_list, and
 * pair_bookings reports the ones without a partner by their index in that list, so the order of
 * push_back decides what a test expects. The unit tally and the file table likewise hand out
 * indexes, which later calls return again for the same word or key. Where nothing is found, the
 * answer is the value none.
 */
#include "booking_table.h"

#include "books/account_file_set.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using pruefen::entry_record;
using pruefen::none;
using side = ledger::entry_side;
// Used with both signs, since an infinite amount must still match its own sign and no other.
constexpr double infinity = std::numeric_limits<double>::infinity();

// Builds a record with unit 0. The counter is static, so line numbers keep rising through all
// rows, and a braced list is evaluated left to right, so they also rise within a row.
entry_record line(std::uint32_t file, side s, double amount, std::uint32_t konto_file, std::int32_t nummer)
{
    static std::uint32_t line_number = 0;
    return {amount, nummer, ++line_number, file, konto_file, 0, s};
}

// Two lines pair when they stand on opposite sides, each names the other's file, and Nummer and
// amount in cents agree. Each line is used up by one partner at most, so of several equal lines
// the later ones stay unpaired.
TEST(PairBookings, PairsEachLineWithOneOnTheOtherSideOfTheNamedFile)
{
    constexpr std::uint32_t a = 0, b = 1, c = 2;
    struct row {
        const char* what;
        std::vector<entry_record> records;
        // Indexes into records, ascending; the comparison below is sensitive to order.
        std::vector<std::uint32_t> unpaired;
    };
    // Amounts are compared as cents: 12.504 and 12.5 both come to 1250 and pair, while 12.51 comes
    // to 1251 and leaves both lines over.
    const row rows[] = {
        {"a booking", {line(a, side::debit, 12.5, b, 1), line(b, side::credit, 12.5, a, 1)}, {}},
        {"either order", {line(b, side::credit, 12.5, a, 1), line(a, side::debit, 12.5, b, 1)}, {}},
        {"equal to the cent", {line(a, side::debit, 12.504, b, 1), line(b, side::credit, 12.5, a, 1)}, {}},
        {"a cent apart", {line(a, side::debit, 12.51, b, 1), line(b, side::credit, 12.5, a, 1)}, {0, 1}},
        {"both debits", {line(a, side::debit, 12.5, b, 1), line(b, side::debit, 12.5, a, 1)}, {0, 1}},
        {"another Nummer", {line(a, side::debit, 12.5, b, 1), line(b, side::credit, 12.5, a, 2)}, {0, 1}},
        {"Konto names a third file", {line(a, side::debit, 12.5, b, 1), line(b, side::credit, 12.5, c, 1)}, {0, 1}},
        {"a line of the named file's own booking", {line(a, side::debit, 12.5, b, 1), line(c, side::credit, 12.5, a, 1)}, {0, 1}},
        {"negative Nummer and amount", {line(a, side::debit, -3, b, -7), line(b, side::credit, -3, a, -7)}, {}},
        {"within one file", {line(a, side::credit, 9, a, 4), line(a, side::debit, 9, a, 4)}, {}},
        {"the later of two debits is left over",
         {line(a, side::debit, 10, b, 4), line(a, side::debit, 10, b, 4), line(b, side::credit, 10, a, 4)}, {1}},
        {"the two later of three credits",
         {line(b, side::credit, 10, a, 4), line(a, side::debit, 10, b, 4), line(b, side::credit, 10, a, 4),
          line(b, side::credit, 10, a, 4)},
         {2, 3}},
        {"no Konto file: not paired, not told", {line(a, side::debit, 12.5, none, 0)}, {}},
        {"infinite amounts pair by their sign",
         {line(a, side::debit, infinity, b, 1), line(b, side::credit, infinity, a, 1), line(a, side::debit, -infinity, b, 1)},
         {2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        pruefen::record_list records;
        for (const entry_record& record : r.records)
            records.push_back(record);
        std::vector<std::uint32_t> unpaired;
        // The 3 is the number of files, so every file index in the rows (a, b, c) lies below it.
        pruefen::pair_bookings(records, 3, unpaired);
        EXPECT_EQ(unpaired, r.unpaired);
    }
}

TEST(PairBookings, FindsTheLinesLeftOverAmongManyFilesAndBookings)
{
    // 5,000 bookings among 150 files, the files read one after the other as pruefen reads them: every
    // 37th booking lacks its credit line, every 53rd has its debit line twice, and many bookings share
    // their Nummer or their amount, so that a file's credits lie all over the records and the bookings of
    // a file meet in its table.
    constexpr std::uint32_t files = 150;
    // Nummer repeats after 2500 bookings and the amount after 40. As 2500 is no multiple of 40,
    // the two together still tell all bookings apart: 7 and 2507 share Nummer 7 but have 7.25 and
    // 27.25. Change these numbers only if that stays true, or expected no longer holds.
    constexpr std::uint32_t bookings = 5000;
    auto debit_file = [](std::uint32_t b) { return b % files; };
    // Never the debit file of the same booking: that would need 6b + 3 to be a multiple of 150,
    // but it is odd.
    auto credit_file = [](std::uint32_t b) { return (b * 7 + 3) % files; };
    auto amount = [](std::uint32_t b) { return static_cast<double>(b % 40) + 0.25; };
    auto nummer = [](std::uint32_t b) { return static_cast<std::int32_t>(b % 2500); };
    pruefen::record_list records;
    std::vector<std::uint32_t> expected;
    std::uint32_t line_number = 0;
    for (std::uint32_t f = 0; f < files; ++f) {
        for (std::uint32_t b = 0; b < bookings; ++b) {
            if (debit_file(b) == f) {
                for (int copy = 0; copy < (b % 53 == 0 ? 2 : 1); ++copy) {
                    // The size before push_back is the index the record is about to get. Without a
                    // credit every copy is left over; with one, only the second copy is. Booking 0
                    // meets both conditions, so both its debits are expected.
                    if (b % 37 == 0 || copy == 1)
                        expected.push_back(static_cast<std::uint32_t>(records.size()));
                    records.push_back({amount(b), nummer(b), ++line_number, f, credit_file(b), 0, side::debit});
                }
            }
            if (credit_file(b) == f && b % 37 != 0)
                records.push_back({amount(b), nummer(b), ++line_number, f, debit_file(b), 0, side::credit});
        }
    }
    std::vector<std::uint32_t> unpaired;
    pruefen::pair_bookings(records, files, unpaired);
    EXPECT_EQ(unpaired, expected);
}

TEST(RecordList, KeepsEveryRecordAcrossItsBlocks)
{
    // Fills two blocks and puts three records into a third.
    constexpr std::size_t count = 2 * pruefen::record_list::block_size + 3;
    pruefen::record_list records;
    for (std::uint32_t i = 0; i < count; ++i)
        records.push_back({i * 0.5, static_cast<std::int32_t>(i), i, i + 1, none, i % 7, side::credit});
    ASSERT_EQ(records.size(), count);
    // The first and last record, and those on either side of a block boundary, where a wrong split
    // of the index would show.
    for (std::size_t i : {std::size_t{0}, pruefen::record_list::block_size - 1, pruefen::record_list::block_size,
                          2 * pruefen::record_list::block_size, count - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].line, i);
        EXPECT_EQ(records[i].file, i + 1);
        EXPECT_EQ(records[i].amount, static_cast<double>(i) * 0.5);
    }
}

TEST(RecordList, GivesBackEachLineUnitAndSideAcrossRunsOfLines)
{
    // One long file whose lines lie further apart than a run counts, its unit word changing now and then,
    // then a second file: the records are given back whole, in record order and out of it.
    auto record_of = [](std::uint32_t i) -> entry_record {
        std::uint32_t file = i < 90000 ? 4 : 9;
        std::uint32_t unit = (i / 7000) % 3 == 2 ? 1 : 0;
        side s = i % 3 == 0 ? side::debit : side::credit;
        return {i * 0.25, static_cast<std::int32_t>(i) - 5, 2 + i * 3, file, i % 5 == 0 ? none : i % 11, unit, s};
    };
    constexpr std::uint32_t count = 100000;
    pruefen::record_list records;
    for (std::uint32_t i = 0; i < count; ++i)
        records.push_back(record_of(i));
    // Compares every field, so a unit, side or Konto file carried over from a neighbouring record
    // is noticed.
    auto same = [](const entry_record& a, const entry_record& b) {
        return a.amount == b.amount && a.nummer == b.nummer && a.line == b.line && a.file == b.file &&
               a.konto_file == b.konto_file && a.unit == b.unit && a.side == b.side;
    };
    for (std::uint32_t i = 0; i < count; ++i)
        ASSERT_TRUE(same(records[i], record_of(i))) << i;
    // Jumps back and forth, so that a lookup cannot lean on the record read before it; 89999 and
    // 90000 lie on either side of the change of file.
    for (std::uint32_t i : {99999u, 0u, 50000u, 89999u, 90000u, 7000u, 6999u, 32768u, 1u})
        EXPECT_TRUE(same(records[i], record_of(i))) << i;
}

// Goes through scan_word, so the tables are asked with words as the scanner builds them.
ledger::word word_of(const char* text)
{
    ledger::word w;
    ledger::scan_word(text, w);
    return w;
}

// count returns the unit's index, the same one each time the word comes again, and most_used
// returns the index with the highest count. Before the first word there is none.
TEST(UnitTally, TheMostUsedUnitAndOnATieTheFirstMet)
{
    pruefen::unit_tally units;
    EXPECT_EQ(units.most_used(), none);
    std::uint32_t eur = units.count(word_of("EUR"));
    std::uint32_t dm = units.count(word_of("DM"));
    EXPECT_EQ(units.most_used(), eur);  // one line each
    units.count(word_of("DM"));
    EXPECT_EQ(units.most_used(), dm);
    EXPECT_EQ(units.count(word_of("EUR")), eur);
    EXPECT_EQ(units.most_used(), eur);  // two each: EUR was met first
    units.count(word_of("dm"));         // another word, not another spelling of DM
    units.count(word_of("dm"));
    units.count(word_of("dm"));
    EXPECT_EQ(units.unit(units.most_used()), "dm");
    // Bytes behind a word's end do not count; words of eight characters and more are told apart too.
    ledger::word dm_behind = word_of("dm");
    // The word's length stays 2, so this byte lies outside it.
    dm_behind.text[3] = 'x';
    // Holds whichever argument is evaluated first: dm leads with three or four lines against two.
    EXPECT_EQ(units.count(dm_behind), units.most_used());
    std::uint32_t long_unit = units.count(word_of("Euro-Cent"));
    EXPECT_EQ(units.count(word_of("Euro-Cent")), long_unit);
    // Differs from Euro-Cent only in the ninth character, so comparing the first eight would not
    // be enough.
    EXPECT_NE(units.count(word_of("Euro-Cenx")), long_unit);
    EXPECT_EQ(units.count(word_of("Euro")), units.count(word_of("Euro")));
    EXPECT_NE(units.count(word_of("Euro")), units.count(word_of("Eur")));
}

TEST(FileTable, FindsEveryFileOfABigChartByItsKey)
{
    // Names that differ only in their last characters, as in a numbered chart.
    pruefen::file_table files;
    // Pads to six digits, giving eight characters: 123 becomes Fi000123. A number of more than six
    // digits would make the padding length wrap around.
    auto name = [](int i) {
        std::string digits = std::to_string(i);
        return "Fi" + std::string(6 - digits.size(), '0') + digits;
    };
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(files.add(ledger::account_file_key(name(i)), name(i)), static_cast<std::uint32_t>(i));
    // Adding a known key returns its old index and leaves the size as it was.
    EXPECT_EQ(files.add(ledger::account_file_key(name(7)), name(7)), 7u);
    EXPECT_EQ(files.size(), 20000u);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(files.find(ledger::account_file_key(name(i))), static_cast<std::uint32_t>(i));
    EXPECT_EQ(files.short_name(123), "Fi000123");
    EXPECT_EQ(files.find(ledger::account_file_key("Kasse")), none);
}

// A Konto word is cut to its first eight characters and must then equal a whole short name:
// Forderungen finds Forderun, but Forderu, one character short, finds nothing.
TEST(FileTable, AKontoWordFindsTheFileOfItsShortName)
{
    pruefen::file_table files;
    for (const char* name : {"Kasse", "Forderun", "A", "Bank1234"})
        files.add(ledger::account_file_key(name), name);
    struct row {
        const char* konto;
        // The position of the name in the list above, as add numbers files from 0.
        std::uint32_t file;
    };
    const row rows[] = {
        {"Kasse", 0}, {"Forderungen", 1}, {"Forderun", 1}, {"A", 2}, {"Bank12345678", 3},
        {"Kass", none}, {"Kassen", none}, {"", none}, {"Forderu", none}, {"AB", none},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.konto);
        ledger::word konto = word_of(r.konto);
        EXPECT_EQ(files.find_word(konto), r.file);
        // Bytes behind the word's end do not count.
        if (konto.length < konto.text.size())
            konto.text[konto.length] = 'x';
        EXPECT_EQ(files.find_word(konto), r.file);
    }
}

}  // namespace
