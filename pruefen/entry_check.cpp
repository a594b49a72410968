#include "entry_check.h"

#include "books/whole_entry_line.h"

#include <cmath>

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
// pairing), unless the records are full.
[[gnu::always_inline]] inline void keep_record(entry_books& books, const ledger::entry_line& entry, std::int32_t nummer,
                                               const line_place& at, std::uint32_t file, std::uint32_t konto_file,
                                               ledger::entry_side side)
{
    if (books.records.size() == max_records)
        return;
    books.records.push_back({entry.amount, nummer, at.number, file, konto_file, books.units.count(entry.unit), side});
}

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
    keep_record(books, entry, found.fields < 4 ? 0 : entry.nummer, at, file, konto_file, side);
}

}  // namespace

void check_entry_lines(entry_books& books, const account_lines& lines, line_count& count, ledger::entry_line& entry,
                       account_sums& sums)
{
    for (std::string_view line; !(line = read_counted_piece(lines.file, lines.line, count)).empty();) {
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
        if (at.continued)
            add_line_finding(books, at, finding_kind::piece_read_as_entry);
        const std::uint32_t named = books.files.find_word(entry.konto);
        if (named == none)
            add_line_finding(books, at, finding_kind::unknown_konto).shown = entry.konto;
        keep_record(books, entry, entry.nummer, at, lines.file_index, named, side);
    }
}

}  // namespace pruefen
