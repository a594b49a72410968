#include "carry_forward.h"

#include "books/account_balance.h"
#include "books/account_file.h"
#include "books/account_file_set.h"
#include "books/account_lookup.h"
#include "text/amount_text.h"
#include "books/books_unit.h"
#include "books/closing_rules.h"
#include "kit/command_line.h"
#include "books/entry_write.h"
#include "text/exact_sum.h"
#include "text/field_scan.h"
#include "text/field_write.h"
#include "system/interruption.h"
#include "text/line_reader.h"
#include "journal/booking_record.h"
#include "journal/calendar_date.h"
#include "journal/journal_append.h"
#include "journal/journal_line.h"
#include "journal/journal_read.h"
#include "kit/messages.h"
#include "books/reading_lock.h"
#include "system/new_folder.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace vortragen {

namespace {

namespace text = ledger::messages;
using ledger::word;

constexpr std::size_t none = static_cast<std::size_t>(-1);

struct options {
    std::string_view target;
    bool target_given = false;
    std::string_view carry_forward_name;  // --vortrag; empty: the chart's first account 9000 to 9099
    std::string_view profit_name;         // --gewinn; empty: none
    std::string_view date_text;           // --datum: the first day of the new books
    bool date_given = false;
};

// One chart line, and what the old books say of its account.
struct chart_account {
    word name;                      // as the chart gives it (at most 15 characters)
    std::int32_t chart_number = 0;  // the new account file's head takes it, as konten writes it
    ledger::account_file_name file_name;
    bool first_of_file = false;     // the first chart line of its account file: it makes the new file
    ledger::account_balance old;    // the old account file, balanced (first_of_file only)
    std::int64_t cents = 0;         // the balance carried, in cents: a balance-sheet account's, else 0
    std::int32_t nummer = 0;        // the Nummer of its opening entry; 0: it gets none
    bool is_private = false;        // a private account: its balance goes to the profit account
};

// Everything a run holds. The chart is kept, one record a line, since the new books are written only
// after the old ones have all been balanced and checked.
struct carry_run {
    ledger::text_reader chart;
    ledger::read_ahead old_files;           // the old account files, opened ahead in batches
    std::size_t named_until = 0;            // the chart lines whose files have been named ahead
    ledger::text_writer output;
    ledger::text_writer errors;
    ledger::text_writer new_file;
    ledger::line_buffer line;
    ledger::account_file_set files_taken_apart;
    ledger::unit_tally units;  // the unit words of the old books' entry lines: the books' unit
    std::vector<chart_account> accounts;
    ledger::exact_sum balance_sheet_total;
    ledger::exact_sum income_total;
    std::int64_t profit_cents = 0;
    bool account_file_opened = false;
    bool no_account_file_opened = false;  // the chart names account files, but none of them opened
    std::size_t carry_forward = none;  // the carry-forward account, an index into accounts
    std::size_t profit_account = none;
    std::int32_t profit_nummer = 0;    // the Nummer of the profit's entry; 0: there is none
    ledger::new_folder new_books;      // ZIEL, and the folder beside it in which the books are built
    ledger::folder_path file;          // an account file in that folder
    ledger::folder_lock lock;          // shared with other readers: no booking runs while the books are read
    // The new journal: written where the old books have one, or where --datum asks for one.
    ledger::text_reader old_journal;
    bool writes_journal = false;
    ledger::chain_hash anchor;          // the old journal's last hash, zeros without one
    ledger::calendar_date opening_date;  // the Belegdatum of the opening bookings
    ledger::utc_time entered;
};

carry_run run;

double in_units(std::int64_t cents) noexcept { return static_cast<double>(cents) / 100.0; }

std::int64_t magnitude(std::int64_t cents) noexcept { return cents < 0 ? -cents : cents; }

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

// --vortrag KONTO, --gewinn KONTO and ZIEL, in any order, an option also as --gewinn=KONTO; "--" ends the
// options.
bool read_options(int argc, const char* const* argv, options& chosen)
{
    std::array<ledger::command_option, 3> given{{{"--vortrag"}, {"--gewinn"}, {"--datum"}}};
    ledger::option_rules rules{given, true};
    std::string_view culprit;
    switch (ledger::read_options(argc, argv, rules, culprit)) {
    case ledger::call_problem::none:
        break;
    case ledger::call_problem::unknown_option:
        ledger::write_message(run.errors, text::unknown_option, culprit);
        return false;
    case ledger::call_problem::option_without_value:
        ledger::write_message(run.errors, text::option_without_account, culprit);
        return false;
    case ledger::call_problem::option_twice:
        ledger::write_message(run.errors, text::option_twice, culprit);
        return false;
    }
    for (const ledger::command_option& option : given) {
        if (option.given && option.value.empty()) {
            ledger::write_message(run.errors, text::option_without_account, option.name);
            return false;
        }
    }
    chosen.carry_forward_name = given[0].value;
    chosen.profit_name = given[1].value;
    chosen.date_given = given[2].given;
    chosen.date_text = given[2].value;
    ledger::argument_cursor cursor;
    std::string_view argument;
    while (ledger::next_argument(argc, argv, rules, cursor, argument)) {
        if (chosen.target_given) {
            ledger::write_message(run.errors, text::argument_too_many, argument);
            return false;
        }
        chosen.target = argument;
        chosen.target_given = true;
    }
    if (!chosen.target_given) {
        ledger::write_message(run.errors, text::target_missing);
        return false;
    }
    return true;
}

// ZIEL names a new folder: nothing has its name yet, not even a link.
int check_target(std::string_view target)
{
    switch (ledger::check_new_folder(target, run.new_books)) {
    case ledger::new_folder_check::usable:
        return exit_done;
    case ledger::new_folder_check::too_long:
        ledger::write_message(run.errors, text::target_too_long, target);
        break;
    case ledger::new_folder_check::no_folder_name:
        ledger::write_message(run.errors, text::target_no_folder_name, target);
        break;
    case ledger::new_folder_check::exists:
        ledger::write_message(run.errors, text::target_exists, target);
        break;
    }
    return exit_refused;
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

// The side of a balance's own entry: a credit balance is carried as a credit, a debit balance as a debit.
ledger::entry_side side_of(std::int64_t cents) noexcept
{
    return cents > 0 ? ledger::entry_side::credit : ledger::entry_side::debit;
}

ledger::entry_side other_side(ledger::entry_side side) noexcept
{
    return side == ledger::entry_side::credit ? ledger::entry_side::debit : ledger::entry_side::credit;
}

bool write_entry(const chart_account& in, const ledger::entry_fields& entry)
{
    ledger::entry_text laid_out;
    if (ledger::lay_out_entry_line(ledger::new_column_head, ledger::new_haben_column, entry, laid_out) !=
        ledger::layout_outcome::laid_out) {
        ledger::write_message(run.errors, text::entry_not_laid_out, entry.nummer, in.file_name.c_str());
        return false;
    }
    ledger::write_entry_line(run.new_file, laid_out);
    return true;
}

// The account that holds a balance in the new books: a private account's balance goes to the profit
// account, any other stays on its own.
const chart_account& holder_of(const chart_account& account) noexcept
{
    return account.is_private ? run.accounts[run.profit_account] : account;
}

// Writes into the file of account its line of the opening entry of other's balance, where it has one: the
// holder's line against the carry-forward account, or the carry-forward account's line against the holder.
bool write_opening_line(const chart_account& account, const chart_account& other)
{
    const chart_account& carry = run.accounts[run.carry_forward];
    const chart_account& holder = holder_of(other);
    if (other.nummer == 0 || (&account != &carry && &account != &holder))
        return true;
    bool on_carry = &account == &carry;
    ledger::entry_side side = on_carry ? other_side(side_of(other.cents)) : side_of(other.cents);
    std::string_view konto = ledger::short_name_of((on_carry ? holder : carry).name.view());
    std::string_view entry_text = other.is_private ? text::private_text : text::opening_text;
    return write_entry(account, {side, in_units(magnitude(other.cents)), other.old.unit.view(), konto, other.nummer,
                                 entry_text});
}

// The entry lines of one new account file, in the order of their Nummer.
bool write_entries(const chart_account& account)
{
    const chart_account& carry = run.accounts[run.carry_forward];
    std::string_view carry_short = ledger::short_name_of(carry.name.view());
    bool holds_others = &account == &carry || (run.profit_account != none && &run.accounts[run.profit_account] == &account);
    if (holds_others) {
        for (const chart_account& other : run.accounts)
            if (!write_opening_line(account, other))
                return false;
    } else if (!write_opening_line(account, account)) {
        return false;
    }
    if (run.profit_nummer == 0)
        return true;
    // A profit is a credit of the profit account and a debit of the carry-forward account; a loss the reverse.
    std::string_view profit_text = run.profit_cents > 0 ? text::profit_text : text::loss_text;
    const chart_account& profit = run.accounts[run.profit_account];
    if (&account == &carry)
        return write_entry(account, {other_side(side_of(run.profit_cents)), in_units(magnitude(run.profit_cents)),
                                     run.units.books_unit(), ledger::short_name_of(profit.name.view()),
                                     run.profit_nummer, profit_text});
    if (&account == &profit)
        return write_entry(account, {side_of(run.profit_cents), in_units(magnitude(run.profit_cents)),
                                     run.units.books_unit(), carry_short, run.profit_nummer, profit_text});
    return true;
}

// Makes one account file of the new books in the temporary folder, as konten makes it, with its entry
// lines.
int make_account_file(const chart_account& account)
{
    ledger::path_in_new_folder(run.new_books, account.file_name.c_str(), run.file);
    ledger::file_descriptor file = ledger::no_file;
    if (ledger::create_new(run.file.c_str(), file) != ledger::create_outcome::created) {
        ledger::write_message(run.errors, text::cannot_create_file, account.file_name.c_str());
        return exit_not_written;
    }
    ledger::start_writing(run.new_file, file);
    ledger::write_account_file_head(run.new_file, account.name.view(), account.chart_number);
    bool laid_out = write_entries(account);
    if (!ledger::close_text_file(run.new_file)) {
        ledger::write_message(run.errors, text::write_failed, account.file_name.c_str());
        return exit_not_written;
    }
    return laid_out ? exit_done : exit_refused;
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

// The short name of an account's file, as the journal names it.
std::string_view file_short_name(const chart_account& account) noexcept
{
    std::string_view file = account.file_name.c_str();
    return file.substr(0, file.size() - ledger::account_file_ending.size());
}

bool write_journal_booking(ledger::journal_booking& booking, std::int32_t nummer, const chart_account& debit,
                           const chart_account& credit, std::int64_t cents, std::string_view unit,
                           std::string_view entry_text) noexcept
{
    booking.nummer = nummer;
    booking.document_date = run.opening_date;
    booking.entered = run.entered;
    booking.beleg.length = 0;
    booking.reverses = 0;
    booking.cents = cents;
    bool fits = booking.debit.assign(file_short_name(debit)) && booking.credit.assign(file_short_name(credit)) &&
                booking.unit.assign(unit) && booking.text.assign(entry_text);
    ledger::chain_hash previous = booking.hash;
    ledger::journal_line_text line;
    ledger::journal_problem problem;
    if (!fits || ledger::write_journal_line(booking, previous, line, problem) != ledger::journal_write_outcome::written)
        return false;
    ledger::write_text(run.new_file, line.view());
    return true;
}

// The new books' journal: its head names the old journal's last hash, and each opening booking is a
// journal line of the first day, in the order of the Nummern, with the sides and amounts of its lines.
int make_journal()
{
    if (!run.writes_journal)
        return exit_done;
    ledger::path_in_new_folder(run.new_books, ledger::journal_file_name, run.file);
    ledger::file_descriptor file = ledger::no_file;
    if (ledger::create_new(run.file.c_str(), file) != ledger::create_outcome::created) {
        ledger::write_message(run.errors, text::cannot_create_file, ledger::journal_file_name);
        return exit_not_written;
    }
    ledger::start_writing(run.new_file, file);
    ledger::journal_line_text head;
    ledger::write_journal_head(run.anchor, head);
    ledger::write_text(run.new_file, head.view());
    ledger::journal_booking booking;
    booking.hash = run.anchor;
    bool written = true;
    const chart_account& carry = run.accounts[run.carry_forward];
    for (const chart_account& account : run.accounts) {
        if (account.nummer == 0 || !written)
            continue;
        bool debit = account.cents < 0;
        const chart_account& holder = holder_of(account);
        written = write_journal_booking(booking, account.nummer, debit ? holder : carry, debit ? carry : holder,
                                        magnitude(account.cents), account.old.unit.view(),
                                        account.is_private ? text::private_text : text::opening_text);
    }
    if (written && run.profit_nummer != 0) {
        const chart_account& profit = run.accounts[run.profit_account];
        bool loss = run.profit_cents < 0;
        written = write_journal_booking(booking, run.profit_nummer, loss ? profit : carry, loss ? carry : profit,
                                        magnitude(run.profit_cents), run.units.books_unit(),
                                        loss ? text::loss_text : text::profit_text);
    }
    if (!ledger::close_text_file(run.new_file)) {
        ledger::write_message(run.errors, text::write_failed, ledger::journal_file_name);
        return exit_not_written;
    }
    if (!written) {
        ledger::write_message(run.errors, text::opening_not_in_journal);
        return exit_refused;
    }
    return exit_done;
}

// Standard output: one line per opening entry, "Soll an Haben", then the profit.
bool write_opening_entries()
{
    const chart_account& carry = run.accounts[run.carry_forward];
    for (const chart_account& account : run.accounts) {
        if (account.nummer == 0)
            continue;
        bool debit = account.cents < 0;
        const chart_account& holder = holder_of(account);
        ledger::write_formatted(run.output, text::booked, account.nummer,
                                (debit ? holder : carry).name.view(), (debit ? carry : holder).name.view(),
                                in_units(magnitude(account.cents)), account.old.unit.view());
    }
    if (run.profit_nummer != 0) {
        const chart_account& profit = run.accounts[run.profit_account];
        bool loss = run.profit_cents < 0;
        ledger::write_formatted(run.output, text::booked, run.profit_nummer,
                                (loss ? profit : carry).name.view(), (loss ? carry : profit).name.view(),
                                in_units(magnitude(run.profit_cents)), run.units.books_unit());
    }
    if (run.profit_account != none)
        ledger::write_formatted(run.output, text::profit_carried, in_units(run.profit_cents), run.units.books_unit(),
                                run.accounts[run.profit_account].name.view());
    else
        ledger::write_formatted(run.output, text::profit_line, in_units(run.profit_cents), run.units.books_unit());
    ledger::flush_text(run.output);
    if (run.output.failed)
        ledger::write_message(run.errors, text::write_failed, text::standard_output_name);
    return !run.output.failed;
}

// An interruption while the new books are built removes the building folder; one that comes during the
// rename waits until the rename is done. Either way the run then ends by the interruption.
void end_if_interrupted()
{
    if (!ledger::interruption_noted())
        return;
    ledger::abandon_new_folder(run.new_books);  // nothing to remove once the rename is done
    ledger::close_text_file(run.output);
    ledger::flush_text(run.errors);
    ledger::end_by_interruption();
}

// Both or nothing: the new books are made whole in the folder beside ZIEL, which then takes ZIEL's name in
// one rename. Standard output is written before the rename, so that a failure of it leaves nothing made.
// The building folders that killed runs left beside ZIEL are removed first.
int build_new_books(std::string_view target)
{
    ledger::remove_abandoned_new_folders(run.new_books);
    ledger::note_interruptions();
    if (!ledger::start_new_folder(run.new_books)) {
        ledger::write_message(run.errors, text::cannot_make_folder, target);
        return exit_not_written;
    }
    int status = exit_done;
    for (const chart_account& account : run.accounts) {
        end_if_interrupted();
        if (account.first_of_file && status == exit_done)
            status = make_account_file(account);
    }
    end_if_interrupted();
    if (status == exit_done)
        status = make_journal();
    if (status == exit_done && !write_opening_entries())
        status = exit_not_written;
    // Standard output is closed before the rename too: a failing close must leave nothing made either.
    if (status == exit_done && !ledger::close_text_file(run.output)) {
        ledger::write_message(run.errors, text::write_failed, text::standard_output_name);
        status = exit_not_written;
    }
    if (status == exit_done) {
        switch (ledger::put_new_folder_in_place(run.new_books)) {
        case ledger::new_folder_outcome::in_place:
            end_if_interrupted();
            return exit_done;
        case ledger::new_folder_outcome::name_taken:
            ledger::write_message(run.errors, text::target_exists, target);
            status = exit_refused;
            break;
        case ledger::new_folder_outcome::failed:
            ledger::write_message(run.errors, text::cannot_rename_folder, target);
            status = exit_not_written;
            break;
        }
    }
    end_if_interrupted();
    if (!ledger::abandon_new_folder(run.new_books))
        ledger::write_message(run.errors, text::folder_left, run.new_books.building.view());
    return status;
}

int finish(int status)
{
    if (!ledger::close_text_file(run.output) && status == exit_done) {
        ledger::write_message(run.errors, text::write_failed, text::standard_output_name);
        status = exit_not_written;
    }
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace

int carry_forward(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    options chosen;
    if (!read_options(argc, argv, chosen)) {
        ledger::write_message(run.errors, text::vortragen_call);
        return finish(exit_refused);
    }
    int status = check_target(chosen.target);
    ledger::lock_books_for_reading(run.lock, run.errors);
    if (status == exit_done && ledger::journal::booking_record_left()) {
        ledger::write_message(run.errors, text::booking_left_refused, std::string_view(ledger::journal::record_file_name));
        status = exit_refused;
    }
    if (status == exit_done)
        status = read_old_journal(chosen);
    if (status == exit_done)
        status = read_chart();
    if (status == exit_done)
        status = close_old_books();
    if (status == exit_done)
        status = choose_accounts(chosen);
    if (status == exit_done)
        status = close_private_accounts();
    if (status == exit_done)
        status = number_entries();
    if (status == exit_done)
        status = build_new_books(chosen.target);
    if (status != exit_done)
        ledger::write_message(run.errors, text::not_made, chosen.target);
    if (run.no_account_file_opened)
        ledger::write_message(run.errors, text::no_account_file_found);
    return finish(status);
}

}  // namespace vortragen
