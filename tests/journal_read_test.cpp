/*
 * Checks the two ways of reading a whole journal: the scan from head to end, which reports
 * bookings and problems to a visitor, and the quick look at the tail for the last Nummer and hash.
 * Journals are made in memory by the real writer, each line chained to the one before, then
 * changed as lists of lines and joined to bytes. The scan reads those bytes through a reader, the
 * tail reads them from a temporary file. For sound journals the scan's last hash serves as the
 * measure for the tail.
 */
#include "journal/journal_read.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ledger::journal_fault;

// A journal of count bookings made by the writer (whose bytes the line tests hold to hand-written lines),
// as its lines without line ends; line 0 is the head.
std::vector<std::string> journal_lines(int count, const ledger::chain_hash& anchor = ledger::zero_hash())
{
    std::vector<std::string> lines;
    ledger::journal_line_text text;
    ledger::write_journal_head(anchor, text);
    // The written text ends in one line feed, which is cut off here so that joined can choose the
    // line end.
    lines.emplace_back(text.view().substr(0, text.length - 1));
    ledger::chain_hash previous = anchor;
    for (int n = 1; n <= count; ++n) {
        ledger::journal_booking booking;
        booking.nummer = n;
        // The remainder keeps the day within 1 to 28, so any count gives valid dates. Booking 2
        // gets 2026-01-03, which a case below searches for, as another does for the 3.07 of
        // booking 3; changing these formulas breaks those cases.
        booking.document_date = {2026, 1, static_cast<std::uint8_t>(n % 28 + 1)};
        booking.entered = {{2026, 2, 1}, 8, 0, static_cast<std::uint8_t>(n % 60)};
        booking.debit.assign(n % 2 ? "Kasse" : "Bank");
        booking.credit.assign("Erloese");
        booking.cents = 100 * n + 7;
        booking.unit.assign("DM");
        booking.text.assign("Buchung " + std::to_string(n));
        ledger::journal_problem problem;
        EXPECT_EQ(ledger::write_journal_line(booking, previous, text, problem), ledger::journal_write_outcome::written);
        // The writer stores the new hash in the booking, so it can be taken only after the write;
        // the next line is chained to it.
        previous = booking.hash;
        lines.emplace_back(text.view().substr(0, text.length - 1));
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, std::string_view end = "\r\n")
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + std::string(end);
    return bytes;
}

// Keeps what the scan reports, in the order reported. Bookings and problems go to separate lists,
// so the order between the two kinds is not recorded.
struct recorder final : ledger::journal_visitor {
    std::vector<std::int32_t> nummern;
    std::vector<std::pair<std::int64_t, journal_fault>> problems;
    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        nummern.push_back(booking.nummer);
    }
    void problem(const ledger::journal_problem& problem, std::int64_t line) noexcept override
    {
        problems.emplace_back(line, problem.fault);
    }
};

struct scanned {
    ledger::journal_scan outcome;
    ledger::journal_summary summary;
    recorder seen;
};

scanned scan(std::string_view bytes)
{
    test::reader_over input(bytes);
    scanned result;
    result.outcome = ledger::scan_journal(input.reader, result.seen, result.summary);
    return result;
}

TEST(JournalScan, ASoundJournalHasNoProblem)
{
    std::vector<std::string> lines = journal_lines(5);
    for (std::string_view end : {"\r\n", "\n"}) {
        scanned result = scan(joined(lines, end));
        EXPECT_EQ(result.outcome, ledger::journal_scan::read_through);
        EXPECT_TRUE(result.seen.problems.empty());
        EXPECT_EQ(result.seen.nummern, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
        // The head counts as a line: five bookings make six.
        EXPECT_EQ(result.summary.lines, 6);
        std::size_t at = 0;
        ASSERT_TRUE(ledger::find_hash_field(lines[5], at));
        EXPECT_EQ(result.summary.last_hash.view(), lines[5].substr(at, 64));
    }
}

using problem_list = std::vector<std::pair<std::int64_t, journal_fault>>;

// Each change of a sound journal of five bookings, and where it must be found.
TEST(JournalScan, EveryChangeIsFoundAtItsLine)
{
    const std::vector<std::string> sound = journal_lines(5);
    const journal_fault broken = journal_fault::chain_broken;
    const struct {
        const char* what;
        void (*change)(std::vector<std::string>&);
        problem_list found;
    } cases[] = {
        {"a byte of the text", [](auto& l) { l[3].back() = 'X'; }, {{4, broken}}},
        {"a cent of the amount", [](auto& l) { l[3].replace(l[3].find("3.07"), 4, "3.08"); }, {{4, broken}}},
        {"the Belegdatum", [](auto& l) { l[2].replace(l[2].find("2026-01-03"), 10, "2026-01-04"); }, {{3, broken}}},
        {"the first line's hash",
         [](auto& l) {
             // The text "Buchung 1" and its blank take the last ten characters, so the twentieth
             // from the end is a digit of the hash. It is exchanged for another valid digit, so
             // that the field stays readable and only the chain breaks.
             char& digit = l[1][l[1].size() - 20];
             digit = digit == '0' ? '1' : '0';
         },
         {{2, broken}, {3, broken}}},
        {"a line taken out", [](auto& l) { l.erase(l.begin() + 3); }, {{4, broken}}},
        {"the last line taken out", [](auto& l) { l.pop_back(); }, {}},
        {"a line put in (a copy of the line before)", [](auto& l) { l.insert(l.begin() + 3, l[2]); }, {{4, broken}}},
        {"two lines swapped", [](auto& l) { std::swap(l[2], l[3]); }, {{3, broken}, {4, broken}, {5, broken}}},
        {"the head's anchor", [](auto& l) { l[0].back() = '1'; }, {{2, broken}}},
        {"the head's version", [](auto& l) { l[0][8] = '2'; }, {{1, journal_fault::bad_head}}},
        {"a field made unreadable", [](auto& l) { l[2].replace(l[2].find("DM"), 2, "1M"); },
         {{3, journal_fault::bad_field}, {3, broken}}},
        {"a line too long", [](auto& l) { l[2] += std::string(500, 'x'); }, {{3, journal_fault::too_long}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Each case changes a fresh copy, so the changes do not add up.
        std::vector<std::string> lines = sound;
        row.change(lines);
        scanned result = scan(joined(lines));
        EXPECT_EQ(result.outcome, ledger::journal_scan::read_through);
        EXPECT_EQ(result.seen.problems, row.found);
        EXPECT_EQ(result.summary.problems, static_cast<std::int64_t>(result.seen.problems.size()));
    }
}

TEST(JournalScan, TextRulesOfTheBooks)
{
    std::vector<std::string> lines = journal_lines(3);
    // A Ctrl-Z ends the journal; a last line without its line end is read; an empty file has no head.
    scanned cut = scan(joined({lines[0], lines[1]}) + "\x1a" + lines[2] + "\r\n");
    // Booking 2 stands behind the mark and must not be reported, neither as a booking nor as a
    // problem.
    EXPECT_EQ(cut.seen.nummern, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(cut.seen.problems.empty());
    scanned open_end = scan(joined(lines).substr(0, joined(lines).size() - 2));
    EXPECT_EQ(open_end.seen.nummern, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(open_end.seen.problems.empty());
    scanned empty = scan("");
    EXPECT_EQ(empty.seen.problems, (problem_list{{1, journal_fault::bad_head}}));
    scanned head_only = scan(lines[0] + "\r\n");
    EXPECT_TRUE(head_only.seen.problems.empty());
    // With no booking the last hash is the anchor from the head, which is what a first booking
    // would be chained to.
    EXPECT_EQ(head_only.summary.last_hash, ledger::zero_hash());
}

TEST(JournalScan, AnchorOfCarriedForwardBooks)
{
    ledger::chain_hash anchor;
    anchor.digits.fill('a');
    std::vector<std::string> lines = journal_lines(2, anchor);
    scanned result = scan(joined(lines));
    EXPECT_TRUE(result.seen.problems.empty());
    EXPECT_EQ(result.summary.anchor, anchor);
    lines[0] = "Journal 1 " + std::string(64, '0');
    EXPECT_EQ(scan(joined(lines)).seen.problems, (problem_list{{2, journal_fault::chain_broken}}));
}

struct tail_result {
    ledger::tail_outcome outcome;
    ledger::journal_tail tail;
};

tail_result tail_of(std::string_view bytes)
{
    test::temporary_file file(bytes);
    // The start values are an outcome and a Nummer that the sound cases do not expect, so a tail
    // left unfilled cannot pass for a result.
    tail_result result{ledger::tail_outcome::read_failed, {-1, {}}};
    result.outcome = ledger::read_journal_tail(file.descriptor(), result.tail);
    return result;
}

TEST(JournalTail, LastNummerAndHashFromTheEnd)
{
    std::vector<std::string> lines = journal_lines(40);  // longer than the block read from the end
    ASSERT_GT(joined(lines).size(), ledger::journal_tail_block);
    // The counts are in lines: the head alone, the head with one booking, and all 41, which is
    // more than one block holds.
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{41}}) {
        SCOPED_TRACE(count);
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
        scanned whole = scan(joined(part));
        // The same lines are tried with CR LF, with LF alone, and with the final CR LF cut off;
        // the answer must be the same for all three.
        for (std::string bytes : {joined(part), joined(part, "\n"), joined(part).substr(0, joined(part).size() - 2)}) {
            tail_result result = tail_of(bytes);
            ASSERT_EQ(result.outcome, ledger::tail_outcome::found);
            // The head is no booking and the bookings are numbered from 1, so 41 lines end with
            // Nummer 40 and the head alone gives 0.
            EXPECT_EQ(result.tail.last_nummer, static_cast<std::int32_t>(count - 1));
            EXPECT_EQ(result.tail.last_hash, whole.summary.last_hash);
        }
    }
    EXPECT_EQ(tail_of("").outcome, ledger::tail_outcome::no_head);
    EXPECT_EQ(tail_of("Journal 2\r\n").outcome, ledger::tail_outcome::no_head);
    // The scan accepts a Ctrl-Z as the end of the journal, but the tail reports it as an outcome
    // of its own. An extra line end is refused too, as it leaves an empty last line.
    EXPECT_EQ(tail_of(joined(lines) + "\x1a").outcome, ledger::tail_outcome::end_mark);
    EXPECT_EQ(tail_of(joined(lines) + "\r\n").outcome, ledger::tail_outcome::bad_last_line);
    EXPECT_EQ(tail_of(joined(lines) + "kaputt\r\n").outcome, ledger::tail_outcome::bad_last_line);
}

}  // namespace
