#include "closing.h"

#include "books/account_balance.h"
#include "books/account_file.h"
#include "books/account_file_set.h"
#include "books/account_read.h"
#include "books/books_unit.h"
#include "books/closing_rules.h"
#include "text/exact_sum.h"
#include "text/field_scan.h"
#include "text/field_write.h"
#include "system/interruption.h"
#include "text/line_reader.h"
#include "kit/messages.h"
#include "books/reading_lock.h"
#include "books/read_ahead.h"
#include "system/replaced_file.h"
#include "text/text_stream.h"
#include "books/chart_ahead.h"

#include <cmath>
#include <cstring>

namespace abschluss {

namespace {

using ledger::text_writer;
using ledger::word;

namespace text = ledger::messages;

// A report is written under a temporary name and replaces the old one only when the run is done.
struct report {
    std::string_view name;
    std::string_view head;  // title line and column head
    text_writer file;
    bool opened = false;
    ledger::replaced_file replaced;
};

// Everything a run holds, with static lifetime: the two reports, the streams, the one line buffer, the
// totals and the account files taken apart so far. Only that set allocates, as it grows with the number
// of account files.
struct closing_run {
    report balance_sheet{text::balance_sheet_name, text::balance_sheet_head, {}, false, {}};
    report income_statement{text::income_statement_name, text::income_statement_head, {}, false, {}};
    ledger::text_reader chart;
    ledger::read_ahead accounts;  // the account files, opened ahead in batches
    ledger::chart_ahead chart_named;  // how far the chart's account files are named ahead
    text_writer output;
    text_writer errors;
    ledger::line_buffer line;
    ledger::exact_sum balance_sheet_total;
    ledger::exact_sum income_total;
    ledger::account_file_set taken_apart;
    ledger::unit_tally units;  // the unit words of the entry lines read: the books' unit
    ledger::folder_lock lock;  // shared with other readers: no booking runs while the books are closed
    bool names_a_file = false;  // a chart line named an account file
};

closing_run run;

// An interrupted run removes its temporary reports: the old ones stay.
void remove_temporary_reports() noexcept
{
    for (const report* target : {&run.balance_sheet, &run.income_statement}) {
        const char* temporary = ledger::temporary_name(target->replaced);
        if (temporary[0] != '\0')
            ledger::remove_file(temporary);
    }
}

bool open_report(report& target)
{
    ledger::file_descriptor file = ledger::start_replacing(target.replaced, target.name, "abschluss");
    if (file == ledger::no_file) {
        ledger::write_message(run.errors, text::cannot_create_file, target.name);
        return false;
    }
    ledger::start_writing(target.file, file);
    target.opened = true;
    ledger::write_text(target.file, target.head);
    return true;
}

void write_report_line(report& target, double balance, const word& unit, const word& name, std::int32_t number)
{
    // The side shows only by the place of the amount: a credit stands 15 places further right.
    if (balance > 0)
        ledger::write_blanks(target.file, text::report_side_shift);
    ledger::write_formatted(target.file, text::report_amount, std::fabs(balance), unit.view());
    if (balance < 0)
        ledger::write_blanks(target.file, text::report_side_shift);
    ledger::write_formatted(target.file, text::report_account, name.view(), number);
}

void book_balance(double balance, const word& unit, const word& name, std::int32_t number)
{
    switch (ledger::kind_of(number)) {
    case ledger::account_kind::balance_sheet:
        run.balance_sheet_total.add(balance);
        write_report_line(run.balance_sheet, balance, unit, name, number);
        break;
    case ledger::account_kind::income:
        run.income_total.add(balance);
        write_report_line(run.income_statement, balance, unit, name, number);
        break;
    case ledger::account_kind::misplaced:
        ledger::write_message(run.errors, text::misplaced_balance, balance, unit.view(), number);
        break;
    }
}

enum class account_outcome { done, without_column_head };

// Balances the account that a chart line names, and books its balance.
account_outcome close_account()
{
    word name;
    if (ledger::scan_first_of_two_words(run.line.view(), name) < 1)
        return account_outcome::done;  // a chart line without a word names no account
    ledger::account_file_name file_name;
    bool names_a_file = ledger::make_account_file_name(name.view(), file_name);
    run.names_a_file = run.names_a_file || names_a_file;
    // A file counts once a run: as soon as it opened, not when it is missing, so that a later chart line
    // tries it again.
    if (names_a_file && run.taken_apart.contains(ledger::short_name_of(name.view()))) {
        ledger::pass_read_ahead(run.accounts, file_name);
        ledger::write_message(run.errors, text::file_already_closed, name.view(), std::string_view(file_name.c_str()));
        return account_outcome::done;
    }
    ledger::account_balance account;
    ledger::balance_outcome balanced = ledger::balance_outcome::missing;
    if (names_a_file)
        balanced = ledger::balance_account(run.accounts, run.line, file_name, account, &run.units);
    if (balanced == ledger::balance_outcome::missing || balanced == ledger::balance_outcome::unopened) {
        ledger::write_missing_account(run.errors, name.view());
        return account_outcome::done;
    }
    run.taken_apart.insert(ledger::short_name_of(name.view()));
    // A read error ends an account file as its end would: one before the column head leaves the file
    // without one.
    if (account.haben_column == ledger::no_column_head) {
        ledger::write_message(run.errors, text::closing_without_column_head, name.view(),
                              std::string_view(file_name.c_str()));
        return account_outcome::without_column_head;
    }
    if (account.balance != 0.0)
        book_balance(account.balance, account.unit, account.name, account.number);
    return account_outcome::done;
}

void write_profit()
{
    double income_total = run.income_total.value();
    double balance_sheet_total = run.balance_sheet_total.value();
    std::string_view unit = run.units.books_unit();
    ledger::write_formatted(run.output, text::profit_line, income_total, unit);
    if (!ledger::profits_agree(income_total, balance_sheet_total)) {
        ledger::write_message(run.errors, text::reports_disagree);
        ledger::write_message(run.errors, text::reports_disagree_by, -balance_sheet_total, unit, income_total, unit);
    }
}

// Puts both new reports in place of the old ones, the interruptions waiting until both are renamed. Where
// the balance sheet cannot be put in place, the old income statement stays too. Gives false when a rename
// failed.
bool replace_reports()
{
    ledger::defer_interruptions();
    bool replaced = true;
    for (report* target : {&run.balance_sheet, &run.income_statement}) {
        if (!ledger::finish_replacing(target->replaced, target->name.data())) {
            ledger::write_message(run.errors, text::write_failed, target->name);
            replaced = false;
            break;
        }
    }
    ledger::allow_interruptions();
    return replaced;
}

// Writes out and closes the reports and standard output, and tells of every one that did not get all
// that was written to it. A failed write turns a closing that went through into exit status 2. The new
// reports replace the old ones where the run closed the books or stopped at a file without column head,
// and every write went through; else the old reports stay.
int finish(int status)
{
    ledger::end_read_ahead(run.accounts);
    bool failed[3] = {
        run.balance_sheet.opened && !ledger::close_text_file(run.balance_sheet.file),
        run.income_statement.opened && !ledger::close_text_file(run.income_statement.file),
        !ledger::close_text_file(run.output),
    };
    const std::string_view names[3] = {run.balance_sheet.name, run.income_statement.name, text::standard_output_name};
    for (int i = 0; i < 3; ++i) {
        if (!failed[i])
            continue;
        ledger::write_message(run.errors, text::write_failed, names[i]);
        if (status == exit_closed)
            status = exit_not_written;
    }
    bool reports_whole = run.balance_sheet.opened && run.income_statement.opened && !failed[0] && !failed[1] && !failed[2];
    if (reports_whole && (status == exit_closed || status == exit_no_column_head) && !replace_reports())
        status = exit_not_written;
    ledger::abandon_replacing(run.balance_sheet.replaced);
    ledger::abandon_replacing(run.income_statement.replaced);
    if (status == exit_no_books)
        ledger::write_message(run.errors, text::no_account_file_found);
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace

int close_books()
{
    run.balance_sheet.opened = run.income_statement.opened = false;
    run.balance_sheet_total.clear();
    run.income_total.clear();
    run.taken_apart.clear();
    run.units = {};
    run.names_a_file = false;
    ledger::on_interruption(remove_temporary_reports);
    ledger::start_read_ahead(run.accounts);
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);
    ledger::lock_books_for_reading(run.lock, run.errors);

    if (!open_report(run.balance_sheet) || !open_report(run.income_statement))
        return finish(exit_not_written);

    for (;;) {
        ledger::name_chart_files_ahead(run.chart_named, run.accounts, run.chart);
        if (!ledger::read_whole_line(run.chart, run.line))
            break;
        if (close_account() == account_outcome::without_column_head)
            return finish(exit_no_column_head);
    }

    // Not a single account file of the chart opened: these are no books, and the old reports stay.
    if (run.names_a_file && run.taken_apart.size() == 0)
        return finish(exit_no_books);
    write_profit();
    return finish(exit_closed);
}

}  // namespace abschluss
