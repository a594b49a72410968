#include "check.h"

#include "books/account_file.h"
#include "books/account_file_set.h"
#include "books/account_read.h"
#include "books/chart_clash.h"
#include "booking_table.h"
#include "books/closing_rules.h"
#include "text/exact_sum.h"
#include "text/field_scan.h"
#include "text/field_write.h"
#include "entry_check.h"
#include "findings.h"
#include "journal/journal_check.h"
#include "journal_match.h"
#include "text/line_reader.h"
#include "journal/booking_record.h"
#include "kit/messages.h"
#include "books/reading_lock.h"
#include "books/read_ahead.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pruefen {

namespace {

using ledger::word;

namespace text = ledger::messages;

// Everything a run holds. The chart and the tables grow with the accounts and the entry lines; the line
// buffer and the streams are the closing's.
struct check_run {
    ledger::text_reader chart;
    ledger::read_ahead opened_ahead;       // the account files, opened ahead in batches
    ledger::text_reader* account = nullptr;  // the account file being checked, one of opened_ahead's
    std::uint32_t named_until = 0;           // the chart lines whose files have been named ahead
    ledger::text_writer output;
    ledger::text_writer errors;
    ledger::line_buffer line;
    std::vector<chart_entry> chart_lines;
    std::vector<chart_clash> clashes;
    file_table files;
    std::vector<std::uint32_t> taken_by;  // for each file the chart line that took it apart, or none
    unit_tally units;
    record_list records;
    std::vector<finding> findings;
    ledger::exact_sum debit_total;
    ledger::exact_sum credit_total;
    ledger::exact_sum balance_sheet_total;
    ledger::exact_sum income_total;
    bool not_read = false;  // standard input or an account file could not be read
    ledger::folder_lock lock;   // shared with other readers: no booking runs while the books are checked
    bool booking_left = false;  // a booking that was not finished, not taken back yet
    ledger::text_reader journal;    // the folder's journal, where it has one
    journal_match journal_bookings;
    ledger::folder_journal journal_read = ledger::folder_journal::absent;
    bool journal_findings = false;  // its lines or its chain were found wanting
};

check_run run;

void add_record_finding(std::uint32_t record, finding_kind kind)
{
    const entry_record& r = run.records[record];
    add_finding(run.findings, run.taken_by[r.file], r.line, kind).record = record;
}

// Reads the chart whole, so that a Konto word can be judged against every account file of the chart, and
// tells each line whose file an earlier line named with another number.
void read_chart()
{
    ledger::chart_clash_table first_of_file;
    ledger::chart_account account;
    while (ledger::read_whole_line(run.chart, run.line)) {
        if (account.line < INT32_MAX)
            ++account.line;
        chart_entry entry{{}, none};
        int fields = ledger::scan_name_and_number(run.line.view(), entry.name, account.number);
        if (fields < 1)
            continue;  // a chart line without a word names no account
        ledger::account_file_name file_name;
        std::string_view short_name = ledger::short_name_of(entry.name.view());
        if (ledger::make_account_file_name(entry.name.view(), file_name)) {
            entry.file = run.files.add(ledger::account_file_key(short_name), short_name);
            account.name = entry.name;
            const ledger::chart_account* earlier = fields < 2 ? nullptr : first_of_file.enter(account);
            if (earlier != nullptr && ledger::accounts_clash(account, *earlier)) {
                entry.clash = static_cast<std::uint32_t>(run.clashes.size());
                run.clashes.push_back({account, *earlier});
            }
        }
        run.chart_lines.push_back(entry);
    }
    run.taken_by.assign(run.files.size(), none);
    if (run.chart.failed) {
        run.not_read = true;
        add_finding(run.findings, static_cast<std::uint32_t>(run.chart_lines.size()), before_lines, finding_kind::read_error_in_chart);
    }
}

// The account's line in the list, its share of the sums and the closing's totals.
void list_account(std::uint32_t chart_line, const word& name, std::int32_t number, const word& unit,
                  const account_sums& sums)
{
    double balance = ledger::after_zero_rule(sums.balance.value());
    double debit = sums.debit.value();
    double credit = sums.credit.value();
    std::string_view mark = balance < 0   ? text::debit_balance_mark
                            : balance > 0 ? text::credit_balance_mark
                                          : text::zero_balance_mark;
    ledger::write_formatted(run.output, text::trial_balance_line, name.view(), number, debit, credit,
                            std::fabs(balance), mark, unit.view());
    run.debit_total.add(debit);
    run.credit_total.add(credit);
    switch (ledger::kind_of(number)) {
    case ledger::account_kind::balance_sheet:
        run.balance_sheet_total.add(balance);
        break;
    case ledger::account_kind::income:
        run.income_total.add(balance);
        break;
    case ledger::account_kind::misplaced:
        if (balance != 0.0) {
            finding& f = add_finding(run.findings, chart_line, behind_lines, finding_kind::balance_in_no_report);
            f.amount = balance;
            f.number = number;
            f.shown = unit;
        }
        break;
    }
}

// Takes the open account file apart: its head, then every line behind the column head.
void check_account_file(std::uint32_t chart_line, std::uint32_t file)
{
    line_count count;
    word name;
    std::int32_t number = 0;
    std::int16_t haben_column = ledger::no_column_head;
    bool head_found = false;
    for (std::string_view piece; !head_found && !(piece = read_counted_piece(*run.account, run.line, count)).empty();)
        head_found = ledger::scan_account_head_line(piece, name, number, haben_column);
    if (!head_found || haben_column == ledger::no_column_head) {
        if (run.account->failed) {
            run.not_read = true;
            add_finding(run.findings, chart_line, behind_lines, finding_kind::read_error_in_file);
        } else if (head_found) {
            add_finding(run.findings, chart_line, count.number, finding_kind::haben_begins_column_head);
        } else {
            add_finding(run.findings, chart_line, before_lines,
                        name.length == 0 ? finding_kind::no_head_line : finding_kind::no_column_head);
        }
        return;
    }
    ledger::entry_line entry;
    account_sums sums;
    entry_books books{run.files, run.units, run.records, run.findings};
    check_entry_lines(books, {*run.account, run.line, chart_line, file, haben_column}, count, entry, sums);
    if (run.account->failed) {
        run.not_read = true;
        add_finding(run.findings, chart_line, behind_lines, finding_kind::read_error_in_file);
    } else if (ledger::has_text_behind_mark(*run.account)) {
        add_finding(run.findings, chart_line, behind_lines, finding_kind::text_behind_mark);
    }
    list_account(chart_line, name, number, entry.unit, sums);
}

// Opens the account file that a chart line names, once a run, and checks it.
void check_chart_line(std::uint32_t chart_line)
{
    const chart_entry& entry = run.chart_lines[chart_line];
    if (entry.file == none) {
        add_finding(run.findings, chart_line, before_lines, finding_kind::name_makes_no_file).shown = entry.name;
        return;
    }
    ledger::account_file_name file_name;
    ledger::make_account_file_name(entry.name.view(), file_name);
    // A line that repeats its file's number names the same account again: nothing to count twice, nothing
    // to tell. One of another number is told, and its file is not counted for it either.
    if (entry.clash != none) {
        ledger::pass_read_ahead(run.opened_ahead, file_name);
        add_finding(run.findings, chart_line, before_lines, finding_kind::chart_lines_clash).record = entry.clash;
        return;
    }
    if (run.taken_by[entry.file] != none) {
        ledger::pass_read_ahead(run.opened_ahead, file_name);
        return;
    }
    ledger::open_result opened = ledger::open_read_ahead(run.opened_ahead, file_name, run.account);
    if (opened != ledger::open_result::opened) {
        // Not taken apart: a later chart line that names the same file tries it again. Windows opens no
        // folder, so what is there decides.
        // A FIFO or a device named like an account file counts as no file at all.
        ledger::name_kind there = opened == ledger::open_result::is_folder     ? ledger::name_kind::folder
                                  : opened == ledger::open_result::not_regular ? ledger::name_kind::nothing
                                                                               : ledger::kind_of_name(file_name.c_str());
        finding_kind kind = there == ledger::name_kind::folder ? finding_kind::file_is_folder
                            : there == ledger::name_kind::file ? finding_kind::file_unreadable
                                                               : finding_kind::file_missing;
        if (kind == finding_kind::file_unreadable)
            run.not_read = true;
        add_finding(run.findings, chart_line, before_lines, kind).shown = entry.name;
        return;
    }
    run.taken_by[entry.file] = chart_line;
    check_account_file(chart_line, entry.file);
    ledger::close_read_ahead(run.opened_ahead, *run.account);
}

// Names ahead the account files of the chart lines to come, as far as there is room.
void name_files_ahead()
{
    for (; run.named_until < run.chart_lines.size() && ledger::has_room_ahead(run.opened_ahead); ++run.named_until) {
        const chart_entry& entry = run.chart_lines[run.named_until];
        ledger::account_file_name file_name;
        if (entry.file != none && ledger::make_account_file_name(entry.name.view(), file_name))
            ledger::name_ahead(run.opened_ahead, file_name);
    }
}

// The findings that need all the books: units other than the most used one, and lines without partner.
void judge_books()
{
    // The unit word is kept for each run of records.
    std::uint32_t most_used = run.units.most_used();
    const std::vector<record_list::run_of_lines>& runs = run.records.runs();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::size_t end = r + 1 < runs.size() ? runs[r + 1].first : run.records.size();
        for (std::size_t i = runs[r].first; runs[r].unit != most_used && i < end; ++i)
            add_record_finding(static_cast<std::uint32_t>(i), finding_kind::mixed_unit);
    }
    std::vector<std::uint32_t> unpaired;
    pair_bookings(run.records, static_cast<std::uint32_t>(run.files.size()), unpaired);
    for (std::uint32_t record : unpaired)
        add_record_finding(record, finding_kind::counter_entry_missing);
}

// The chart names account files, but not one of them opened: these are no books.
bool no_account_file_opened()
{
    for (std::uint32_t taken_by : run.taken_by)
        if (taken_by != none)
            return false;
    for (const chart_entry& entry : run.chart_lines)
        if (entry.file != none)
            return true;
    return false;
}

// Every finding in chart order and, within an account file, in line order; the closing's agreement last.
void write_findings()
{
    pruefen::write_findings(run.errors, run.findings, {run.chart_lines, run.clashes, run.files, run.records, run.units});
    double income_total = run.income_total.value();
    double balance_sheet_total = run.balance_sheet_total.value();
    if (!ledger::profits_agree(income_total, balance_sheet_total))
        ledger::write_formatted(run.errors, text::profits_differ, -balance_sheet_total, income_total);
    if (no_account_file_opened())
        ledger::write_text(run.errors, text::no_account_file_found);
}

// Where the folder has a journal: it is read before the findings of the account files are told, so that
// every entry line that carries a Nummer of the journal but does not belong to that booking is one of
// them.
void read_journal()
{
    run.journal_read = run.journal_bookings.read(run.journal, run.files, run.errors);
    if (run.journal_read == ledger::folder_journal::absent)
        return;
    if (run.journal_read == ledger::folder_journal::not_read)
        run.not_read = true;
    std::vector<std::uint32_t> strays;
    std::vector<std::uint32_t> booking_lines;
    run.journal_bookings.match(run.records, strays, booking_lines);
    for (std::size_t i = 0; i < strays.size(); ++i) {
        const entry_record& r = run.records[strays[i]];
        finding& f = add_finding(run.findings, run.taken_by[r.file], r.line, finding_kind::not_of_journal_booking);
        f.record = strays[i];
        f.number = static_cast<std::int32_t>(booking_lines[i]);
    }
}

// The journal's own findings, each naming its journal line, after those of the account files.
void check_journal()
{
    if (run.journal_read != ledger::folder_journal::absent && run.journal_bookings.write_findings(run.errors))
        run.journal_findings = true;
}

int finish()
{
    bool findings = run.booking_left || !run.findings.empty() ||
                    !ledger::profits_agree(run.income_total.value(), run.balance_sheet_total.value()) ||
                    run.journal_findings;
    int status = run.not_read ? exit_not_read_or_written : findings ? exit_findings : exit_no_finding;
    if (!ledger::close_text_file(run.output)) {
        ledger::write_formatted(run.errors, text::write_failed, text::standard_output_name);
        status = exit_not_read_or_written;
    }
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace

int check_books()
{
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    ledger::lock_books_for_reading(run.lock, run.errors);
    run.booking_left = ledger::journal::booking_record_left();
    if (run.booking_left) {
        ledger::write_formatted(run.errors, text::finding_in_file, std::string_view(ledger::journal::record_file_name));
        ledger::write_message(run.errors, text::booking_left_finding);
    }
    read_chart();
    ledger::write_text(run.output, text::trial_balance_head);
    ledger::start_read_ahead(run.opened_ahead);
    run.named_until = 0;
    for (std::uint32_t chart_line = 0; chart_line < run.chart_lines.size(); ++chart_line) {
        name_files_ahead();
        check_chart_line(chart_line);
    }
    ledger::end_read_ahead(run.opened_ahead);
    ledger::write_formatted(run.output, text::trial_balance_total, run.debit_total.value(),
                            run.credit_total.value());

    judge_books();
    read_journal();
    write_findings();
    check_journal();
    return finish();
}

int write_anchor()
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);
    return ledger::write_journal_anchor(run.journal, run.output, run.errors);
}

}  // namespace pruefen
