/*
 * Reads the chart of accounts and then closes the account file of each usable chart line into the
 * figures the report is built from. read_chart prepares the names and file names that close_year
 * relies on, and the figures stand at the same index as their chart line. Both functions use one
 * line buffer and close_year one read-ahead set, so calls must not overlap.
 */
#include "year_books.h"

#include "books/account_balance.h"
#include "books/account_file_set.h"
#include "text/amount_text.h"
#include "books/closing_rules.h"
#include "text/field_write.h"
#include "text/line_reader.h"
#include "kit/messages.h"
#include "books/read_ahead.h"
#include "report_format.h"


namespace ledger::report {

namespace {

namespace text = ledger::messages;

// The run's account files are opened ahead in batches; one reader set and one line buffer for all.
read_ahead files;
line_buffer line;

}  // namespace

bool read_chart(text_reader& reader, std::vector<chart_account>& chart)
{
    while (read_whole_line(reader, line)) {
        chart_account account;
        std::string_view rest = line.view();
        // The parts are views into the shared line buffer, so they are copied into the account
        // before the next line overwrites it.
        account.name = std::string(take_part(rest));
        std::string_view number = take_part(rest);
        std::int32_t value = 0;
        // The number counts only if the whole field is an integer. Otherwise the rest of the line
        // is dropped and the title falls back to the account's name.
        if (!number.empty() && scan_integer(number, value) == number.size())
            account.number_text = std::string(number);
        else
            rest = {};  // the title is the text behind a number
        std::string_view title = trimmed(rest);
        account.title = std::string(title.empty() ? std::string_view(account.name) : title);
        account.names_file = !account.name.empty() && make_account_file_name(account.name, account.file_name);
        chart.push_back(std::move(account));
    }
    return !reader.failed;
}

year_outcome close_year(const std::vector<chart_account>& chart, year_books& books, text_writer& errors,
                        std::string_view heading)
{
    // Called before each message.
    auto tell = [&errors, &heading] {
        write_text(errors, heading);
        heading = {};
    };
    books.accounts.assign(chart.size(), {});
    static account_file_set taken_apart;  // as the closing counts a file once a run
    // The set outlives the call, so it is emptied here; otherwise the files of one year would
    // count as already closed in the next.
    taken_apart.clear();
    year_outcome outcome = year_outcome::closed;
    start_read_ahead(files);
    std::size_t named = 0;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        // Names files ahead of the line being closed, as long as there is room. Lines without a
        // file name are skipped here just as the loop below skips them, so the files are used in
        // the order in which they were named.
        for (; named < chart.size() && has_room_ahead(files); ++named) {
            if (chart[named].names_file)
                name_ahead(files, chart[named].file_name);
        }
        const chart_account& account = chart[i];
        if (account.name.empty())
            continue;  // a chart line without a word names no account
        if (!account.names_file) {
            tell();
            write_missing_account(errors, account.name);
            outcome = year_outcome::disagrees;
            continue;
        }
        std::string_view short_name = short_name_of(account.name);
        // A second line for the same account gets a message but no figures, so its balance is not
        // counted twice and the outcome is unchanged. Its file was already named ahead and must be
        // passed over to keep the queue in step.
        if (taken_apart.contains(short_name)) {
            pass_read_ahead(files, account.file_name);
            tell();
            write_message(errors, text::file_already_closed, account.name, account.file_name.c_str());
            continue;
        }
        account_balance balance;
        balance_outcome result = balance_account(files, line, account.file_name, balance);
        // A missing file lets the run go on, so one run reports all of them, whereas an unreadable
        // one below ends it at once.
        if (result == balance_outcome::missing) {
            tell();
            write_missing_account(errors, account.name);
            outcome = year_outcome::disagrees;
            continue;
        }
        taken_apart.insert(short_name);
        if (result == balance_outcome::without_column_head) {
            tell();
            write_message(errors, text::chart_account_without_column_head, account.name, account.file_name.c_str());
            end_read_ahead(files);
            return year_outcome::unreadable;
        }
        if (balance.read_failed) {
            tell();
            write_message(errors, text::read_failed, account.file_name.c_str());
            end_read_ahead(files);
            return year_outcome::unreadable;
        }
        account_figures& figures = books.accounts[i];
        figures.closed = true;
        figures.number = balance.number;
        figures.unit = balance.unit;
        if (!amount_in_cents(balance.balance, figures.cents) || !amount_in_cents(balance.debits, figures.debit_cents) ||
            !amount_in_cents(balance.credits, figures.credit_cents)) {
            tell();
            write_message(errors, text::balance_beyond_report, account.name, balance.balance, balance.unit.view());
            // Resetting the whole entry also clears closed, so no half-converted amounts reach the
            // report.
            figures = {};
            outcome = year_outcome::disagrees;
        }
    }
    end_read_ahead(files);
    return outcome;
}

// Keeps the chart's spelling when its whole text reads as the number found in the file. If the
// chart says 1200 and the file 1210, the result is "1210".
std::string shown_number(const chart_account& line, const account_figures& figures)
{
    std::int32_t value = 0;
    if (!line.number_text.empty() && scan_integer(line.number_text, value) == line.number_text.size() &&
        value == figures.number)
        return line.number_text;
    return std::to_string(figures.number);
}

}  // namespace ledger::report
