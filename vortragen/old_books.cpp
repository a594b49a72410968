// The old books' checks: the old journal, the chart, and every account file balanced as the closing would
// balance it, then the accounts that the options name, the private accounts and the Nummern of the
// opening entries. Nothing is written here but messages.
#include "carry_forward.h"
#include "carry_run.h"

#include "books/account_lookup.h"
#include "text/amount_text.h"
#include "books/closing_rules.h"
#include "text/field_write.h"
#include "journal/journal_append.h"
#include "journal/journal_read.h"
#include "kit/messages.h"

#include <limits>

namespace vortragen {

namespace {

namespace text = ledger::messages;

// Adds cents to sum. Gives false, and leaves sum, when the sum would not fit.
bool add_cents(std::int64_t& sum, std::int64_t cents) noexcept
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if (cents > 0 ? sum > most - cents : sum < least - cents)
        return false;
    sum += cents;
    return true;
}

bool same_file(std::string_view one, std::string_view other) noexcept
{
    return ledger::account_file_key(ledger::short_name_of(one)) == ledger::account_file_key(ledger::short_name_of(other));
}

// What the old journal ends with: its last booking's Belegdatum, and whether any line has a problem.
class old_journal_end final : public ledger::journal_visitor {
public:
    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        last_date = booking.document_date;
        any_booking = true;
    }
    void problem(const ledger::journal_problem&, std::int64_t) noexcept override { ++problems; }

    ledger::calendar_date last_date;
    bool any_booking = false;
    std::int64_t problems = 0;
};

}  // namespace

// The old books' journal: its last hash is the anchor of the new one, and the new year begins on 1
// January of the year after its last Belegdatum, unless --datum names the day. Books without a journal
// get a new one only where --datum names its first day: else they stay books without a journal.
int read_old_journal(const options& chosen)
{
    ledger::calendar_date today;
    ledger::read_entry_clock(run.entered, today);
    if (chosen.date_given) {
        switch (ledger::check_date_text(chosen.date_text, run.opening_date)) {
        case ledger::date_check::valid:
            break;
        case ledger::date_check::bad_form:
            ledger::write_message(run.errors, text::date_bad_form, chosen.date_text);
            return exit_refused;
        case ledger::date_check::no_such_day:
            ledger::write_message(run.errors, text::date_no_such_day, chosen.date_text);
            return exit_refused;
        }
    }
    run.anchor = ledger::zero_hash();
    const char* name = ledger::journal_file_name.data();
    ledger::file_descriptor file = ledger::open_for_reading(name);
    if (file == ledger::no_file) {
        if (ledger::kind_of_name(name) != ledger::name_kind::nothing) {
            ledger::write_message(run.errors, text::read_failed, ledger::journal_file_name);
            return exit_not_written;
        }
        run.writes_journal = chosen.date_given;
        return exit_done;
    }
    ledger::start_reading(run.old_journal, file);
    old_journal_end end;
    ledger::journal_summary summary;
    ledger::journal_scan scan = ledger::scan_journal(run.old_journal, end, summary);
    ledger::close_text_file(run.old_journal);
    if (scan != ledger::journal_scan::read_through) {
        ledger::write_message(run.errors, text::read_failed, ledger::journal_file_name);
        return exit_not_written;
    }
    if (end.problems != 0) {
        ledger::write_message(run.errors, text::old_journal_unsound);
        return exit_refused;
    }
    run.anchor = summary.last_hash;
    run.writes_journal = true;
    if (chosen.date_given)
        return exit_done;
    if (!end.any_booking || end.last_date.year >= 9999) {
        ledger::write_message(run.errors, text::opening_date_unknown);
        return exit_refused;
    }
    run.opening_date = {static_cast<std::int16_t>(end.last_date.year + 1), 1, 1};
    return exit_done;
}

// The chart, read whole: every line must give a name and a number, as konten needs them.
int read_chart()
{
    while (ledger::read_whole_line(run.chart, run.line)) {
        chart_account account;
        if (ledger::scan_name_and_number(run.line.view(), account.name, account.chart_number) < 2 ||
            !ledger::make_account_file_name(account.name.view(), account.file_name)) {
            ledger::write_message(run.errors, text::bad_chart_line, run.line.view());
            ledger::write_message(run.errors, text::chart_line_end);
            return exit_refused;
        }
        run.accounts.push_back(account);
    }
    if (run.chart.failed) {
        ledger::write_message(run.errors, text::read_failed, text::standard_input_name);
        return exit_not_written;
    }
    return exit_done;
}

namespace {

enum class account_check { fits, refused, stop, unreadable };

// Balances one chart line's account file as the closing does, and takes its balance into the totals.
account_check close_account(chart_account& account)
{
    std::string_view short_name = ledger::short_name_of(account.name.view());
    if (run.files_taken_apart.contains(short_name)) {
        ledger::pass_read_ahead(run.old_files, account.file_name);
        ledger::write_message(run.errors, text::file_already_closed, account.name.view(), account.file_name.c_str());
        return account_check::fits;
    }
    account.first_of_file = true;
    ledger::balance_outcome balanced =
        ledger::balance_account(run.old_files, run.line, account.file_name, account.old, &run.units);
    run.account_file_opened = run.account_file_opened || balanced != ledger::balance_outcome::missing;
    switch (balanced) {
    case ledger::balance_outcome::missing:
        ledger::write_missing_account(run.errors, account.name.view());
        ledger::flush_text(run.errors);
        return account_check::refused;
    case ledger::balance_outcome::without_column_head:
        ledger::write_message(run.errors, text::chart_account_without_column_head, account.name.view(), account.file_name.c_str());
        return account_check::stop;
    case ledger::balance_outcome::unopened:
    case ledger::balance_outcome::balanced:
        break;
    }
    run.files_taken_apart.insert(short_name);
    const ledger::account_balance& old = account.old;
    if (old.read_failed) {
        ledger::write_message(run.errors, text::read_failed, account.file_name.c_str());
        return account_check::unreadable;
    }
    if (old.balance == 0.0)
        return account_check::fits;
    switch (ledger::kind_of(old.number)) {
    case ledger::account_kind::balance_sheet:
        run.balance_sheet_total.add(old.balance);
        if (!ledger::amount_in_booking_cents(old.balance, account.cents)) {
            ledger::write_message(run.errors, text::balance_too_big, account.name.view(), old.balance, old.unit.view());
            return account_check::refused;
        }
        return account_check::fits;
    case ledger::account_kind::income:
        run.income_total.add(old.balance);
        return account_check::fits;
    case ledger::account_kind::misplaced:
        ledger::write_message(run.errors, text::misplaced_balance, old.balance, old.unit.view(), old.number);
        return account_check::refused;
    }
    return account_check::fits;
}

// Balances the account file of every chart line, in chart order, the files named ahead. Gives unreadable
// or stop for the account at which the run ends, else refused when any account was refused.
account_check balance_old_accounts()
{
    account_check overall = account_check::fits;
    run.named_until = 0;
    for (std::size_t line = 0; line < run.accounts.size(); ++line) {
        // Every chart line names a file (the chart was refused otherwise), in this order.
        for (; run.named_until < run.accounts.size() && ledger::has_room_ahead(run.old_files); ++run.named_until)
            ledger::name_ahead(run.old_files, run.accounts[run.named_until].file_name);
        account_check check = close_account(run.accounts[line]);
        if (check == account_check::unreadable || check == account_check::stop)
            return check;
        if (check == account_check::refused)
            overall = account_check::refused;
    }
    return overall;
}

}  // namespace

// The old books must close as the closing would close them, with no message but for shared files.
int close_old_books()
{
    ledger::start_read_ahead(run.old_files);
    account_check checked = balance_old_accounts();
    ledger::end_read_ahead(run.old_files);
    run.no_account_file_opened = !run.accounts.empty() && !run.account_file_opened;
    if (checked == account_check::unreadable)
        return exit_not_written;
    if (checked == account_check::stop)
        return exit_refused;
    int status = checked == account_check::refused ? exit_refused : exit_done;
    double income_total = run.income_total.value();
    double balance_sheet_total = run.balance_sheet_total.value();
    if (!ledger::profits_agree(income_total, balance_sheet_total)) {
        ledger::write_message(run.errors, text::reports_disagree);
        ledger::write_message(run.errors, text::reports_disagree_by, -balance_sheet_total, run.units.books_unit(),
                              income_total, run.units.books_unit());
        return exit_refused;
    }
    if (status == exit_done && !ledger::amount_in_booking_cents(income_total, run.profit_cents)) {
        ledger::write_message(run.errors, text::balance_too_big, text::income_statement_name, income_total,
                              run.units.books_unit());
        return exit_refused;
    }
    return status;
}

namespace {

// The account of an option, where it must be a balance-sheet account.
std::size_t balance_sheet_account(std::string_view option, std::string_view name, std::size_t i)
{
    const chart_account& account = run.accounts[i];
    if (ledger::kind_of(account.chart_number) != ledger::account_kind::balance_sheet) {
        ledger::write_message(run.errors, text::option_account_not_balance_sheet, option, name, account.chart_number);
        return none;
    }
    return i;
}

// The account of an option given by number: the account file of the chart whose head line carries it.
std::size_t find_account_by_number(std::string_view option, std::string_view name, std::int32_t number)
{
    std::size_t found = none;
    for (std::size_t i = 0; i < run.accounts.size(); ++i) {
        const chart_account& account = run.accounts[i];
        if (!account.first_of_file || account.old.number != number)
            continue;
        if (found != none) {
            ledger::write_message(run.errors, text::option_account_number_twice, option, name,
                                  run.accounts[found].file_name.c_str(), account.file_name.c_str());
            return none;
        }
        found = i;
    }
    if (found == none) {
        ledger::write_message(run.errors, text::option_account_number_unknown, option, name);
        return none;
    }
    return balance_sheet_account(option, name, found);
}

// The account of an option: the first chart line of the account file that name names, else, for a word
// of digits, the account of that number.
std::size_t find_account(std::string_view option, std::string_view name)
{
    for (std::size_t i = 0; i < run.accounts.size(); ++i)
        if (run.accounts[i].first_of_file && same_file(run.accounts[i].name.view(), name))
            return balance_sheet_account(option, name, i);
    if (std::int32_t number = 0; ledger::scan_account_number_word(name, number))
        return find_account_by_number(option, name, number);
    ledger::write_message(run.errors, text::option_account_not_in_chart, option, name);
    return none;
}

}  // namespace

int choose_accounts(const options& chosen)
{
    if (!chosen.carry_forward_name.empty()) {
        run.carry_forward = find_account("--vortrag", chosen.carry_forward_name);
    } else {
        for (std::size_t i = 0; i < run.accounts.size() && run.carry_forward == none; ++i)
            if (run.accounts[i].first_of_file && ledger::is_carry_forward_number(run.accounts[i].chart_number))
                run.carry_forward = i;
        if (run.carry_forward == none)
            ledger::write_message(run.errors, text::no_carry_forward_account);
    }
    if (!chosen.profit_name.empty() && (run.profit_account = find_account("--gewinn", chosen.profit_name)) == none)
        return exit_refused;
    if (run.carry_forward == none)
        return exit_refused;
    chart_account& carry = run.accounts[run.carry_forward];
    if (run.profit_account == run.carry_forward) {
        ledger::write_message(run.errors, text::same_carry_forward_and_profit, carry.file_name.c_str());
        return exit_refused;
    }
    if (carry.old.balance != 0.0) {
        ledger::write_message(run.errors, text::carry_forward_not_zero, carry.name.view(), carry.old.balance, carry.old.unit.view());
        return exit_refused;
    }
    if (run.profit_cents != 0 && run.profit_account == none) {
        ledger::write_message(run.errors, text::profit_without_account, in_units(run.profit_cents),
                              run.units.books_unit());
        return exit_refused;
    }
    return exit_done;
}

// The private accounts start the new year at zero: their balances go to the profit account, which must be
// named and must be no private account itself.
int close_private_accounts()
{
    for (chart_account& account : run.accounts) {
        if (!ledger::is_private_number(account.chart_number))
            continue;
        if (run.profit_account == none) {
            ledger::write_message(run.errors, text::private_without_profit_account, account.name.view(),
                                  account.chart_number);
            return exit_refused;
        }
        account.is_private = account.first_of_file;
    }
    const chart_account* profit = run.profit_account == none ? nullptr : &run.accounts[run.profit_account];
    if (profit != nullptr && profit->is_private) {
        ledger::write_message(run.errors, text::profit_account_is_private, profit->name.view(), profit->chart_number);
        return exit_refused;
    }
    return exit_done;
}

// Numbers the opening entries in chart order, the profit's last, and checks in cents that the
// carry-forward account's lines add up to zero.
int number_entries()
{
    std::int32_t nummer = 0;
    std::int64_t carried = 0;
    bool fits = add_cents(carried, run.profit_cents);
    constexpr std::int32_t last_nummer = std::numeric_limits<std::int32_t>::max();
    for (chart_account& account : run.accounts) {
        if (account.cents == 0)
            continue;
        fits = fits && nummer < last_nummer && add_cents(carried, account.cents);
        account.nummer = fits ? ++nummer : 0;
    }
    if (run.profit_cents != 0) {
        fits = fits && nummer < last_nummer;
        run.profit_nummer = fits ? ++nummer : 0;
    }
    if (!fits || carried != 0) {
        // The carry-forward account holds the other side of every line: minus what was carried.
        ledger::write_message(run.errors, text::carry_forward_remainder, run.accounts[run.carry_forward].name.view(),
                      fits ? in_units(-carried) : std::numeric_limits<double>::infinity(), run.units.books_unit());
        return exit_refused;
    }
    return exit_done;
}

}  // namespace vortragen
