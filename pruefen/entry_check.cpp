#include "entry_check.h"

#include "books/whole_entry_line.h"

#include <cmath>

namespace pruefen {

// Judges one line behind the column head, adds it to the sums as the closing does, and keeps a record of
// an entry line for the judging at the end.
void check_entry_line(entry_books& books, std::string_view line, std::uint32_t chart_line, std::uint32_t file,
                      std::int16_t haben_column, const line_count& count, ledger::entry_line& entry,
                      account_sums& sums)
{
    ledger::entry_scan found;
    // A common line is read whole at once: all four fields, a finite amount, no tab in front of its unit
    // word. Any other line is read by the general reading of an entry line.
    const bool common = ledger::scan_whole_common_entry(line, entry, found.unit_position);
    ledger::entry_side side = ledger::entry_side::none;
    if (common) {
        found.fields = 4;
        side = ledger::side_of_unit_at(found.unit_position, haben_column);
    } else {
        side = ledger::scan_entry_line(line, haben_column, entry, found);
    }
    if (side == ledger::entry_side::none) {
        if (found.fields == 1)
            add_finding(books.findings, chart_line, count.number, finding_kind::amount_without_unit);
        return;
    }
    sums.add(side, entry.amount);

    if (count.continued)
        add_finding(books.findings, chart_line, count.number, finding_kind::piece_read_as_entry);
    if (!common && !std::isfinite(entry.amount))
        add_finding(books.findings, chart_line, count.number, finding_kind::amount_not_finite);
    // "12,50 DM" reads as 12 with the unit ",50", "12 50 DM" as 12 with the unit 50: the fields behind
    // the amount are not what was meant, so the line is judged no further.
    char first = entry.unit.text[0];
    bool misread = first == ',' || ledger::is_digit(first);
    if (misread) {
        finding& f = add_finding(books.findings, chart_line, count.number,
                                 first == ',' ? finding_kind::comma_in_amount : finding_kind::unit_begins_with_digit);
        f.amount = entry.amount;
        f.shown = entry.unit;
    }
    if (!common && line.substr(0, found.unit_position).find('\t') != std::string_view::npos)
        add_finding(books.findings, chart_line, count.number, finding_kind::tab_before_unit).side = side;
    if (misread)
        return;

    std::uint32_t konto_file = none;
    if (found.fields < 3) {
        add_finding(books.findings, chart_line, count.number, finding_kind::without_konto);
    } else {
        if (found.fields < 4)
            add_finding(books.findings, chart_line, count.number, finding_kind::without_nummer);
        // Only names that make a file name are in the file table, so a Konto word such as "../Kasse"
        // names none.
        std::uint32_t named = books.files.find_word(entry.konto);
        if (named == none)
            add_finding(books.findings, chart_line, count.number, finding_kind::unknown_konto).shown = entry.konto;
        else if (found.fields == 4)
            konto_file = named;
    }
    if (books.records.size() == max_records)
        return;
    books.records.push_back({entry.amount, found.fields < 4 ? 0 : entry.nummer, count.number, file, konto_file,
                           books.units.count(entry.unit), side});
}

}  // namespace pruefen
