/*
 * Turns the findings gathered during a run into German-facing message text and writes them,
 * sorted, to a text writer. A finding carries only its kind, its place and a few values or
 * indexes; its kind picks a row of a constant table, and that row says which text to use and which
 * values to fill in. Values kept elsewhere, such as records, units, file names and chart clashes,
 * are looked up only at writing time, so the sources passed in must still be the ones the indexes
 * were made for. The order of the kinds serves twice, as the index into the table and as the last
 * sort key, and a check at compile time ties the table to it.
 */
#include "findings.h"

#include "books/account_file.h"
#include "text/field_write.h"
#include "kit/messages.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace pruefen {

namespace {

namespace text = ledger::messages;
using ledger::format_matches;

// What a finding's text shows, in the order of its conversions.
enum class shown_as : std::uint8_t {
    text_alone,
    word,                // the finding's word
    amount_and_word,     // the amount read and the unit word read
    side,                // "Soll" or "Haben": where the line was read
    units,               // the line's unit word and the most used one
    counter_entry,       // the partner's file, its side, the amount, the own file's short name, the Nummer
    journal_booking,     // the line's Nummer and the journal line of that booking
    misplaced_balance,   // the balance, the unit word, the account's number
    chart_lines,         // the later chart line, its account and number, the earlier line, its account and number
};

// The kind is kept here only for the compile-time check; writing finds the row by its index and
// never reads this field.
struct finding_text {
    finding_kind kind;
    std::string_view text;
    shown_as shown;
};

// One row a kind of finding, in the order of the kinds.
constexpr finding_text finding_texts[] = {
    {finding_kind::name_makes_no_file, text::name_makes_no_file, shown_as::word},
    {finding_kind::chart_lines_clash, text::chart_lines_clash_found, shown_as::chart_lines},
    {finding_kind::file_missing, text::file_missing, shown_as::word},
    {finding_kind::file_is_folder, text::file_is_folder, shown_as::word},
    {finding_kind::file_unreadable, text::file_unreadable, shown_as::word},
    {finding_kind::no_head_line, text::no_head_line, shown_as::text_alone},
    {finding_kind::no_column_head, text::unchecked_without_column_head, shown_as::text_alone},
    {finding_kind::haben_begins_column_head, text::haben_begins_column_head, shown_as::text_alone},
    {finding_kind::piece_read_as_entry, text::piece_read_as_entry, shown_as::text_alone},
    {finding_kind::amount_without_unit, text::amount_without_unit, shown_as::text_alone},
    {finding_kind::amount_not_finite, text::amount_not_finite, shown_as::text_alone},
    {finding_kind::comma_in_amount, text::comma_in_amount, shown_as::amount_and_word},
    {finding_kind::unit_begins_with_digit, text::unit_begins_with_digit, shown_as::amount_and_word},
    {finding_kind::tab_before_unit, text::tab_before_unit, shown_as::side},
    {finding_kind::mixed_unit, text::mixed_unit, shown_as::units},
    {finding_kind::without_konto, text::unpaired_without_konto, shown_as::text_alone},
    {finding_kind::without_nummer, text::unpaired_without_nummer, shown_as::text_alone},
    {finding_kind::counter_entry_missing, text::counter_entry_missing, shown_as::counter_entry},
    {finding_kind::not_of_journal_booking, text::line_not_of_journal_booking, shown_as::journal_booking},
    {finding_kind::unknown_konto, text::unknown_konto, shown_as::word},
    {finding_kind::balance_in_no_report, text::balance_in_no_report, shown_as::misplaced_balance},
    {finding_kind::text_behind_mark, text::text_behind_end_mark, shown_as::text_alone},
    {finding_kind::read_error_in_file, text::read_error_in_file, shown_as::text_alone},
    {finding_kind::read_error_in_chart, text::read_error_in_chart, shown_as::text_alone},
};

// Every row stands at its kind, and its text takes the arguments that its way of showing gives.
consteval bool texts_match_their_rows()
{
    using s = std::string_view;
    using n = std::int32_t;
    for (std::size_t i = 0; i < std::size(finding_texts); ++i) {
        const finding_text& row = finding_texts[i];
        bool matches = false;
        // The type lists below must agree with the argument lists in write_finding_text, in
        // number, type and order. A way of showing without a case here leaves matches false, which
        // stops the build. Two arguments of the same type that change places are not noticed.
        switch (row.shown) {
        case shown_as::text_alone: matches = format_matches<>(row.text); break;
        case shown_as::word: matches = format_matches<s>(row.text); break;
        case shown_as::amount_and_word: matches = format_matches<double, s>(row.text); break;
        case shown_as::side: matches = format_matches<s>(row.text); break;
        case shown_as::units: matches = format_matches<s, s>(row.text); break;
        case shown_as::counter_entry: matches = format_matches<s, s, double, s, n>(row.text); break;
        case shown_as::journal_booking: matches = format_matches<n, n>(row.text); break;
        case shown_as::misplaced_balance: matches = format_matches<double, s, n>(row.text); break;
        case shown_as::chart_lines: matches = format_matches<n, s, n, n, s, n>(row.text); break;
        }
        // Row 0 must hold the kind with value 0, row 1 the kind with value 1, and so on; two rows
        // swapped would otherwise give each kind the other's text.
        if (static_cast<std::size_t>(row.kind) != i || !matches)
            return false;
    }
    // Counts on read_error_in_chart being the last kind. A kind added behind it must take its
    // place here, or the length is compared with the wrong number.
    return std::size(finding_texts) == static_cast<std::size_t>(finding_kind::read_error_in_chart) + 1;
}
static_assert(texts_match_their_rows(), "one row a kind of finding, in their order, each text with its arguments");

// "Forderungen" shows as Forderun.hb, whether or not it names a file that can be opened.
struct shown_file_name {
    // Room for the longest short name plus the ending, with no terminating zero: "Forderun.hb"
    // fills 11 characters. Only the first length characters are set.
    char text[ledger::short_name_length + ledger::account_file_ending.size()];
    std::size_t length = 0;

    explicit shown_file_name(std::string_view name) noexcept
    {
        for (char c : ledger::short_name_of(name))
            text[length++] = c;
        for (char c : ledger::account_file_ending)
            text[length++] = c;
    }
    // The view points into this object, so the object must outlive every use of it; callers keep
    // it in a named local while they write.
    std::string_view view() const noexcept { return {text, length}; }
};

// Everything but debit gets the credit title, entry_side::none too, so the side must have been set
// before.
std::string_view title_of(ledger::entry_side side) noexcept
{
    return side == ledger::entry_side::debit ? ledger::debit_title : ledger::credit_title;
}

void write_finding_text(ledger::text_writer& out, const finding& f, const finding_sources& from)
{
    // Indexed without a search or a range check, which the compile-time check of the table's order
    // and length makes possible.
    const finding_text& row = finding_texts[static_cast<std::size_t>(f.kind)];
    switch (row.shown) {
    case shown_as::text_alone:
        return ledger::write_conversions(out, row.text, {});
    case shown_as::word:
        return ledger::write_conversions(out, row.text, {f.shown.view()});
    case shown_as::amount_and_word:
        return ledger::write_conversions(out, row.text, {f.amount, f.shown.view()});
    case shown_as::side:
        return ledger::write_conversions(out, row.text, {title_of(f.side)});
    case shown_as::units: {
        const entry_record r = from.records[f.record];
        return ledger::write_conversions(out, row.text,
                                         {from.units.unit(r.unit), from.units.unit(from.units.most_used())});
    }
    case shown_as::counter_entry: {
        const entry_record r = from.records[f.record];
        shown_file_name partner(from.files.short_name(r.konto_file));
        std::string_view own = ledger::short_name_of(from.chart_lines[f.chart_line].name.view());
        // The record is the line that was found, while the text names the entry missing on the
        // other side. A debit of 12.50 in Kasse with the Konto Bank therefore shows Bank.hb, the
        // credit title, 12.50, Kasse and the Nummer.
        const ledger::entry_side other_side =
            r.side == ledger::entry_side::debit ? ledger::entry_side::credit : ledger::entry_side::debit;
        return ledger::write_conversions(out, row.text, {partner.view(), title_of(other_side), r.amount, own, r.nummer});
    }
    case shown_as::journal_booking:
        return ledger::write_conversions(out, row.text, {from.records[f.record].nummer, f.number});
    case shown_as::misplaced_balance:
        return ledger::write_conversions(out, row.text, {f.amount, f.shown.view(), f.number});
    case shown_as::chart_lines: {
        // For this kind, f.record is an index into the clashes, not into the entry records as in
        // the cases above.
        const chart_clash& c = from.clashes[f.record];
        return ledger::write_conversions(out, row.text,
                                         {c.later.line, c.later.name.view(), c.later.number, c.earlier.line,
                                          c.earlier.name.view(), c.earlier.number});
    }
    }
}

}  // namespace

// Only place and kind are set here; the caller fills in what the kind's row shows, such as amount
// and shown for comma_in_amount. The reference points into the vector and may dangle after the
// next finding is added, so it must be used at once.
finding& add_finding(std::vector<finding>& findings, std::uint32_t chart_line, std::uint32_t line, finding_kind kind)
{
    finding& added = findings.emplace_back();
    added.chart_line = chart_line;
    added.line = line;
    added.kind = kind;
    return added;
}

void write_findings(ledger::text_writer& errors, std::vector<finding>& findings, const finding_sources& sources)
{
    // Sorts the caller's vector in place by chart line, then line, then kind. Being stable, it
    // keeps findings equal in all three in the order they were added, so the output does not vary
    // between runs.
    std::stable_sort(findings.begin(), findings.end(), [](const finding& a, const finding& b) {
        if (a.chart_line != b.chart_line)
            return a.chart_line < b.chart_line;
        if (a.line != b.line)
            return a.line < b.line;
        return a.kind < b.kind;
    });
    for (const finding& f : findings) {
        // A read error in the chart belongs to no account, so it gets no file name and its
        // chart_line is not used as an index.
        if (f.kind != finding_kind::read_error_in_chart) {
            shown_file_name file(sources.chart_lines[f.chart_line].name.view());
            // These two values mark a place outside the counted lines, so the file is named
            // without a line number.
            if (f.line == before_lines || f.line == behind_lines)
                ledger::write_formatted(errors, text::finding_in_file, file.view());
            else
                ledger::write_formatted(errors, text::finding_at_line, file.view(), static_cast<std::int32_t>(f.line));
        }
        write_finding_text(errors, f, sources);
    }
}

}  // namespace pruefen
