#include "entry_check.h"

#include "books/entry_run.h"
#include "books/whole_entry_line.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace pruefen {

namespace {

// Where a line stands: its file's chart line, its line number, and whether it is a piece of a longer line
// but not its first.
struct line_place {
    std::uint32_t chart_line;
    std::uint32_t number;
    bool continued;
};

finding& add_line_finding(entry_books& books, const line_place& at, finding_kind kind)
{
    return add_finding(books.findings, at.chart_line, at.number, kind);
}

// Keeps the record of an entry line whose Konto word names konto_file (none: it takes no part in the
// pairing), unless the records are full; only then is its unit word counted.
template <class Unit>
[[gnu::always_inline]] inline void keep_record(entry_books& books, double amount, const Unit& unit, std::int32_t nummer,
                                               const line_place& at, std::uint32_t file, std::uint32_t konto_file,
                                               ledger::entry_side side)
{
    if (books.records.size() == max_records)
        return;
    std::uint32_t unit_index;
    if constexpr (std::is_same_v<Unit, ledger::short_word>)
        unit_index = books.units.count_short(unit);
    else
        unit_index = books.units.count(unit);
    books.records.push_back({amount, nummer, at.number, file, konto_file, unit_index, side});
}

// A common line with all four fields, its sums taken: its Konto word looked up, its record.
template <class Unit>
[[gnu::always_inline]] inline void check_common_line(entry_books& books, const line_place& at, std::uint32_t file,
                                                     ledger::entry_side side, double amount, const Unit& unit,
                                                     const ledger::word& konto, std::int32_t nummer)
{
    if (at.continued)
        add_line_finding(books, at, finding_kind::piece_read_as_entry);
    const std::uint32_t named = books.files.find_word(konto);
    if (named == none)
        add_line_finding(books, at, finding_kind::unknown_konto).shown = konto;
    keep_record(books, amount, unit, nummer, at, file, named, side);
}

// The common lines many in a row, each a whole line of its own (none follows a piece that did not end its
// line), and the unit word of the last of them kept as the last entry line's, as ever. The amounts of cents
// among them are summed in registers, exactly, and go into the account's sums at the run's end; any other
// amount goes into them at once.
struct run_judging {
    entry_books& books;
    const account_lines& lines;
    line_count& count;
    account_sums& sums;
    ledger::short_word last_unit = 0;
    ledger::exact_run_sum debits{};
    ledger::exact_run_sum credits{};

    [[gnu::always_inline]] void operator()(const ledger::entry_run::whole_common_line& line) noexcept
    {
        count_whole_line(count);
        take_sums(line);
        check_common_line(books, {lines.chart_line, count.number, false}, lines.file_index, line.side, line.amount,
                          line.unit, line.konto, line.nummer);
        last_unit = line.unit;
    }
    [[gnu::always_inline]] void take_sums(const ledger::entry_run::common_line& line) noexcept
    {
        if (line.negative || line.decimals != 2) {
            sums.add(line.side, line.amount);
            return;
        }
        // The other side's sum adds a zero, which adds nothing. The side is chosen by bits: the sides come in
        // no order that a branch could guess.
        const std::uint64_t credit = line.side == ledger::entry_side::credit ? ~std::uint64_t{0} : 0;
        const auto bits = std::bit_cast<std::uint64_t>(line.amount);
        debits.add_cents(std::bit_cast<double>(bits & ~credit), 0);
        credits.add_cents(std::bit_cast<double>(bits & credit), 0);
    }
    void finish(ledger::entry_line& entry) noexcept
    {
        sums.debit.add_run(debits);
        sums.credit.add_run(credits);
        // The balance adds the credits and takes the debits away.
        ledger::exact_run_sum balance = credits;
        balance.take_away(debits);
        sums.balance.add_run(balance);
        if (last_unit != 0)
            ledger::store_short_word(last_unit, entry.unit);
    }
};

// A run never holds more lines than the reader's buffer holds bytes.
static_assert(sizeof(ledger::text_reader::buffer) < ledger::exact_run_sum::most_terms);

void take_common_lines(run_judging& judging) noexcept
{
    ledger::take_whole_common_entry_lines(judging.lines.file, judging.lines.haben_column, judging);
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void take_common_lines_avx2(run_judging& judging) noexcept
{
    ledger::take_whole_common_entry_lines_avx2(judging.lines.file, judging.lines.haben_column, judging);
}
#endif

// A line that the whole-line reader did not take: read by the general reading of an entry line, and judged
// on everything that such a line may hold.
[[gnu::noinline]] void check_other_line(entry_books& books, std::string_view line, const line_place& at,
                                        std::uint32_t file, std::int16_t haben_column, ledger::entry_line& entry,
                                        account_sums& sums)
{
    ledger::entry_scan found;
    ledger::entry_side side = ledger::scan_entry_line(line, haben_column, entry, found);
    if (side == ledger::entry_side::none) {
        if (found.fields == 1)
            add_line_finding(books, at, finding_kind::amount_without_unit);
        return;
    }
    sums.add(side, entry.amount);

    if (at.continued)
        add_line_finding(books, at, finding_kind::piece_read_as_entry);
    if (!std::isfinite(entry.amount))
        add_line_finding(books, at, finding_kind::amount_not_finite);
    // "12,50 DM" reads as 12 with the unit ",50", "12 50 DM" as 12 with the unit 50: the fields behind
    // the amount are not what was meant, so the line is judged no further.
    char first = entry.unit.text[0];
    bool misread = first == ',' || ledger::is_digit(first);
    if (misread) {
        finding& f = add_line_finding(books, at, first == ',' ? finding_kind::comma_in_amount
                                                              : finding_kind::unit_begins_with_digit);
        f.amount = entry.amount;
        f.shown = entry.unit;
    }
    if (line.substr(0, found.unit_position).find('\t') != std::string_view::npos)
        add_line_finding(books, at, finding_kind::tab_before_unit).side = side;
    if (misread)
        return;

    std::uint32_t konto_file = none;
    if (found.fields < 3) {
        add_line_finding(books, at, finding_kind::without_konto);
    } else {
        if (found.fields < 4)
            add_line_finding(books, at, finding_kind::without_nummer);
        // Only names that make a file name are in the file table, so a Konto word such as "../Kasse"
        // names none.
        std::uint32_t named = books.files.find_word(entry.konto);
        if (named == none)
            add_line_finding(books, at, finding_kind::unknown_konto).shown = entry.konto;
        else if (found.fields == 4)
            konto_file = named;
    }
    keep_record(books, entry.amount, entry.unit, found.fields < 4 ? 0 : entry.nummer, at, file, konto_file, side);
}

}  // namespace

void check_entry_lines(entry_books& books, const account_lines& lines, line_count& count, ledger::entry_line& entry,
                       account_sums& sums)
{
#if defined(LEDGER_ENTRY_RUN_AVX2)
    const bool avx2 = ledger::processor_has_avx2();
#endif
    for (std::string_view line;;) {
        if (!count.line_open) {
            run_judging judging{books, lines, count, sums};
#if defined(LEDGER_ENTRY_RUN_AVX2)
            if (avx2)
                take_common_lines_avx2(judging);
            else
#endif
                take_common_lines(judging);
            judging.finish(entry);
        }
        if ((line = read_counted_piece(lines.file, lines.line, count)).empty())
            break;
        const line_place at{lines.chart_line, count.number, count.continued};
        // A common line holds all four fields and a finite amount, its unit word begins with neither a comma
        // nor a digit, and no tab stands in front of it.
        std::size_t unit_position = 0;
        if (!ledger::scan_whole_common_entry(line, entry, unit_position)) {
            check_other_line(books, line, at, lines.file_index, lines.haben_column, entry, sums);
            continue;
        }
        const ledger::entry_side side = ledger::side_of_unit_at(unit_position, lines.haben_column);
        sums.add(side, entry.amount);
        check_common_line(books, at, lines.file_index, side, entry.amount, entry.unit, entry.konto, entry.nummer);
    }
}

}  // namespace pruefen
