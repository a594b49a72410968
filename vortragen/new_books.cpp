// The new books' making: each account file of the new books as konten makes it, with its opening entries,
// the new journal, the opening entries on standard output, all in a folder beside ZIEL that takes ZIEL's
// name when it is whole.
#include "carry_forward.h"
#include "carry_run.h"

#include "books/entry_write.h"
#include "text/field_write.h"
#include "system/interruption.h"
#include "kit/messages.h"

namespace vortragen {

namespace {

namespace text = ledger::messages;

std::int64_t magnitude(std::int64_t cents) noexcept { return cents < 0 ? -cents : cents; }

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

}  // namespace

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

}  // namespace vortragen
