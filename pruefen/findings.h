// pruefen's findings: what a finding keeps until the end of the run, the text of each kind of finding (one
// table, one row a kind), and the writing of them all in chart order and, within an account file, in line
// order.
#pragma once

#include "booking_table.h"
#include "books/chart_clash.h"
#include "text/field_scan.h"
#include "text/text_stream.h"

#include <cstdint>
#include <vector>

namespace pruefen {

// The findings of one line are shown in this order.
enum class finding_kind : std::uint8_t {
    name_makes_no_file,
    chart_lines_clash,
    file_missing,
    file_is_folder,
    file_unreadable,
    no_head_line,
    no_column_head,
    haben_begins_column_head,
    piece_read_as_entry,
    amount_without_unit,
    amount_not_finite,
    comma_in_amount,
    unit_begins_with_digit,
    tab_before_unit,
    mixed_unit,
    without_konto,
    without_nummer,
    counter_entry_missing,
    not_of_journal_booking,
    unknown_konto,
    balance_in_no_report,
    text_behind_mark,
    read_error_in_file,
    read_error_in_chart,
};

// Where a finding that belongs to no line of its file stands among the file's findings.
inline constexpr std::uint32_t before_lines = 0;
inline constexpr std::uint32_t behind_lines = UINT32_MAX;
inline constexpr std::uint32_t last_line_number = INT32_MAX;  // a longer file counts on in its last line number

// One finding, kept until the end of the run, when the pairing and the units are judged.
struct finding {
    std::uint32_t chart_line;  // the chart line whose account file it is about
    std::uint32_t line;        // the line of that file, or before_lines, behind_lines
    finding_kind kind;
    std::uint32_t record = none;  // the entry line it is about, in the records; for a clash, in the clashes
    double amount = 0.0;
    std::int32_t number = 0;
    ledger::entry_side side = ledger::entry_side::none;
    ledger::word shown;  // a word the finding shows
};

struct chart_entry {
    ledger::word name;
    std::uint32_t file;          // in the file table; none for a name that makes no file name
    std::uint32_t clash = none;  // in the clashes, where an earlier line named the file with another number
};

// A chart line whose account would share its file with an earlier line of another number.
struct chart_clash {
    ledger::chart_account later;
    ledger::chart_account earlier;
};

// Adds a finding of that kind about that line of the file of that chart line, to be filled in further.
finding& add_finding(std::vector<finding>& findings, std::uint32_t chart_line, std::uint32_t line, finding_kind kind);

// What the texts of the findings show beyond the findings themselves.
struct finding_sources {
    const std::vector<chart_entry>& chart_lines;
    const std::vector<chart_clash>& clashes;
    const file_table& files;
    const record_list& records;
    const unit_tally& units;
};

// Writes every finding, each behind its account file's name (and its line), in chart order and, within an
// account file, in line order; the findings of one line in the order of their kinds.
void write_findings(ledger::text_writer& errors, std::vector<finding>& findings, const finding_sources& sources);

}  // namespace pruefen
