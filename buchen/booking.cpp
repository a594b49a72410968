#include "booking.h"

#include "books/account_append.h"
#include "books/account_folder.h"
#include "books/account_lookup.h"
#include "books/account_file.h"
#include "books/account_read.h"
#include "text/amount_text.h"
#include "books/booking_input.h"
#include "books/books_unit.h"
#include "books/unit_from_end.h"
#include "kit/command_line.h"
#include "books/entry_write.h"
#include "text/field_write.h"
#include "books/account_append_two.h"
#include "journal/booking_record.h"
#include "journal/calendar_date.h"
#include "journal/journal_append.h"
#include "journal/journal_line.h"
#include "text/line_reader.h"
#include "kit/messages.h"
#include "system/signals.h"
#include "kit/system_reason.h"
#include "system/system_file.h"
#include "text/text_stream.h"
#include "tax/tax_field.h"
#include "tax/vat.h"
#include "tax/vat_booking.h"

#include <array>
#include <cstdint>
#include <utility>

namespace buchen {

namespace {

namespace text = ledger::messages;

// What the command line asks for.
struct request {
    std::string_view nummer_text;
    bool nummer_given = false;
    std::int32_t nummer = 0;
    std::string_view unit;
    bool unit_given = false;  // by --einheit or BUCHHALTUNG_EINHEIT; else from the account files
    std::string_view debit_name;
    std::string_view credit_name;
    std::string_view amount_text;
    double amount = 0.0;
    std::array<char, ledger::max_entry_line> booking_text{};  // the TEXT words joined by one blank
    std::size_t booking_text_length = 0;
    bool booking_text_too_long = false;  // cannot fit into any entry line
    std::string_view date_text;
    bool date_given = false;
    ledger::calendar_date date;  // the Belegdatum: --datum, else today
    ledger::utc_time entered;
    std::string_view beleg;
    bool beleg_given = false;
    std::string_view storno_text;
    bool storno_given = false;
    std::int32_t storno = 0;  // the Nummer of the booking reversed; 0: none
    std::int64_t cents = 0;
    std::string_view rate_text;
    bool rate_given = false;  // --ust: BETRAG is gross, booked as its net line and its tax line
    int rate = 0;
    std::string_view tax_account_text;
    bool tax_account_given = false;
    // The text of the account lines: the date, the Beleg and the booking text.
    std::array<char, ledger::max_entry_line> line_text{};
    std::size_t line_text_length = 0;

    std::string_view joined_text() const { return {booking_text.data(), booking_text_length}; }
    std::string_view account_text() const { return {line_text.data(), line_text_length}; }
};

// One of the two account files of the booking, from its opening to its entry line.
struct account {
    std::string_view name;  // as given, or for an account given by number its file's short name
    std::string_view shown_name;  // in the confirmation: as given, or the name in the head line of the file
    ledger::account_file_name file_name;
    ledger::word head_name;  // the name in the head line, of an account given by number
    ledger::word last_unit;  // the unit word of the file's last entry line, where it was read
    ledger::file_descriptor file = ledger::no_file;
    ledger::line_buffer column_head;
    std::int16_t haben_column = ledger::no_column_head;
    ledger::append_point point;
    ledger::entry_text line;
    ledger::appended_bytes appended;
    ledger::journal::file_change change;
    bool changed = false;  // bytes may have been written to it: it is cut back if the booking fails
    // The account that both bookings of a VAT booking share takes a second line, its tax line.
    bool two_lines = false;
    ledger::entry_text second_line;
    ledger::appended_two_lines appended_two;
};

// The second booking of a VAT booking (--ust, or the Storno of one): its tax line, one Nummer behind the
// net line, between the tax account and the net line's debit account (tax credited) or credit account
// (tax debited).
struct tax_booking {
    bool wanted = false;
    ledger::tax::tax_field net_field;  // the key on the net line
    ledger::tax::tax_field field;      // the key and the net amount on the tax line
    ledger::tax::tax_side side = ledger::tax::tax_side::credited;
    std::int32_t nummer = 0;
    std::int32_t reverses = 0;  // a Storno: the tax line it reverses
    std::int64_t cents = 0;
    double amount = 0.0;
    std::array<char, 12> number_text{};  // the tax account's number, where it is looked up by number
    std::array<char, ledger::max_entry_line> booking_text{};
    std::size_t booking_text_length = 0;
    std::array<char, ledger::max_entry_line> line_text{};
    std::size_t line_text_length = 0;
    ledger::journal_booking entry;
    ledger::journal_append_bytes journal_bytes;
    std::array<char, 2 * (2 + 2 * (ledger::max_journal_line + 2))> both_journal_lines{};
    std::size_t both_length = 0;
    // A Storno: the two bookings reversed, kept for the names they lend the accounts.
    ledger::journal_booking reversed_net;
    ledger::journal_booking reversed_tax;

    std::string_view joined_text() const { return {booking_text.data(), booking_text_length}; }
    std::string_view account_text() const { return {line_text.data(), line_text_length}; }
};

// Everything a run holds, with static lifetime.
struct booking_run {
    request wanted;
    account debit;
    account credit;
    account tax;  // the tax account of a VAT booking
    tax_booking taxed;
    ledger::text_reader reader;
    ledger::line_buffer line;
    ledger::text_writer output;
    ledger::text_writer errors;
    ledger::folder_lock lock;
    ledger::journal::recovery recovered;
    ledger::journal::record_file record;  // open from the recovery to the end of the run
    // The journal: its file, its end, the line appended and its part of the booking record.
    ledger::file_descriptor journal = ledger::no_file;
    bool journal_created = false;  // this run made the file: it goes again if the booking fails
    ledger::journal_end journal_end;
    ledger::journal_booking entry;
    ledger::journal_append_bytes journal_bytes;
    ledger::journal::file_change journal_change;
    bool journal_changed = false;
    ledger::booking_search reversed;
    // The booking a Storno reverses, kept: the search above is used again for the Nummer of the Storno.
    ledger::journal_booking kept_reversed;
};

booking_run run;

using ledger::reason_of;

std::string_view last_reason() { return reason_of(ledger::last_system_error()); }

int refuse_call(ledger::checked_format<std::string_view> problem, std::string_view argument)
{
    ledger::write_message<std::string_view>(run.errors, problem, argument);
    ledger::write_message(run.errors, text::buchen_call);
    return exit_refused;
}

// Joins the TEXT words by one blank; a text longer than any entry line is only marked so.
void join_text(request& wanted, int argc, const char* const* argv, const ledger::option_rules& rules,
               ledger::argument_cursor& cursor)
{
    std::string_view word;
    for (bool first = true; ledger::next_argument(argc, argv, rules, cursor, word); first = false) {
        std::size_t room = wanted.booking_text.size() - wanted.booking_text_length;
        std::size_t needed = word.size() + (first ? 0 : 1);
        if (needed > room) {
            wanted.booking_text_too_long = true;
            return;
        }
        if (!first)
            wanted.booking_text[wanted.booking_text_length++] = ' ';
        for (char c : word)
            wanted.booking_text[wanted.booking_text_length++] = c;
    }
}

// The options anywhere before a "--"; the other words are the two accounts and the amount, then the text.
int read_command_line(int argc, const char* const* argv, request& wanted)
{
    std::array<ledger::command_option, 7> options{
        {{"--nummer"}, {"--einheit"}, {"--datum"}, {"--beleg"}, {"--storno"}, {"--ust"}, {"--steuerkonto"}}};
    ledger::option_rules rules{options};
    std::string_view culprit;
    switch (ledger::read_options(argc, argv, rules, culprit)) {
    case ledger::call_problem::none:
        break;
    case ledger::call_problem::unknown_option:
        return refuse_call(text::unknown_option, culprit);
    case ledger::call_problem::option_without_value:
        return refuse_call(text::option_without_value, culprit);
    case ledger::call_problem::option_twice:
        return refuse_call(text::option_twice, culprit);
    }
    wanted.nummer_given = options[0].given;
    wanted.nummer_text = options[0].value;
    wanted.unit_given = options[1].given;
    if (wanted.unit_given)
        wanted.unit = options[1].value;
    wanted.date_given = options[2].given;
    wanted.date_text = options[2].value;
    wanted.beleg_given = options[3].given;
    wanted.beleg = options[3].value;
    wanted.storno_given = options[4].given;
    wanted.storno_text = options[4].value;
    wanted.rate_given = options[5].given;
    wanted.rate_text = options[5].value;
    wanted.tax_account_given = options[6].given;
    wanted.tax_account_text = options[6].value;
    ledger::argument_cursor cursor;
    if (wanted.storno_given) {
        // A Storno takes its accounts, amount and unit from the booking it reverses: every word is text.
        join_text(wanted, argc, argv, rules, cursor);
        return exit_booked;
    }
    std::string_view* accounts_and_amount[3] = {&wanted.debit_name, &wanted.credit_name, &wanted.amount_text};
    for (std::string_view* argument : accounts_and_amount) {
        if (!ledger::next_argument(argc, argv, rules, cursor, *argument)) {
            ledger::write_message(run.errors, text::too_few_arguments);
            ledger::write_message(run.errors, text::buchen_call);
            return exit_refused;
        }
    }
    join_text(wanted, argc, argv, rules, cursor);
    return exit_booked;
}

int refuse_amount(ledger::amount_check outcome, std::string_view amount)
{
    switch (outcome) {
    case ledger::amount_check::comma: {
        std::array<char, ledger::max_amount_digits + 1 + ledger::max_amount_decimals> with_point{};
        for (std::size_t i = 0; i < amount.size() && i < with_point.size(); ++i)
            with_point[i] = amount[i] == ',' ? '.' : amount[i];
        ledger::write_message(run.errors, text::amount_with_comma, amount, std::string_view(with_point.data(), amount.size()));
        break;
    }
    case ledger::amount_check::sign:
        ledger::write_message(run.errors, text::amount_with_sign, amount);
        break;
    case ledger::amount_check::exponent:
        ledger::write_message(run.errors, text::amount_with_exponent, amount);
        break;
    case ledger::amount_check::too_many_decimals:
        ledger::write_message(run.errors, text::amount_with_decimals, amount);
        break;
    case ledger::amount_check::too_many_digits:
        ledger::write_message(run.errors, text::amount_too_large, amount);
        break;
    case ledger::amount_check::zero:
        ledger::write_message(run.errors, text::amount_zero, amount);
        break;
    case ledger::amount_check::valid:
    case ledger::amount_check::not_a_number:
        ledger::write_message(run.errors, text::amount_not_a_number, amount);
        break;
    }
    return exit_refused;
}

bool name_account(account& target, std::string_view name)
{
    target.name = target.shown_name = name;
    if (ledger::is_account_word(name) && ledger::make_account_file_name(name, target.file_name))
        return true;
    ledger::write_message(run.errors, text::bad_account_name, name);
    return false;
}

// A Beleg is one word of 1 to 36 characters without white space or control characters; "-" stands for
// none in the journal and is no Beleg.
bool is_beleg_word(std::string_view word)
{
    if (word.empty() || word.size() > ledger::max_beleg_length || word == ledger::no_value_field)
        return false;
    for (char c : word) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f)
            return false;
    }
    return true;
}

// --datum, else today; the time of entry from the same clock.
int check_date(request& wanted)
{
    ledger::calendar_date today;
    ledger::read_entry_clock(wanted.entered, today);
    wanted.date = today;
    if (!wanted.date_given)
        return exit_booked;
    switch (ledger::check_date_text(wanted.date_text, wanted.date)) {
    case ledger::date_check::valid:
        return exit_booked;
    case ledger::date_check::bad_form:
        ledger::write_message(run.errors, text::date_bad_form, wanted.date_text);
        break;
    case ledger::date_check::no_such_day:
        ledger::write_message(run.errors, text::date_no_such_day, wanted.date_text);
        break;
    }
    return exit_refused;
}

// The arguments of a Storno: the Nummer reversed, and no unit of its own.
int check_storno(request& wanted)
{
    if (!ledger::check_nummer_text(wanted.storno_text, wanted.storno)) {
        ledger::write_message(run.errors, text::bad_nummer, wanted.storno_text);
        return exit_refused;
    }
    if (wanted.unit_given) {
        ledger::write_message(run.errors, text::storno_with_unit);
        return exit_refused;
    }
    if (!ledger::is_booking_text(wanted.joined_text())) {
        ledger::write_message(run.errors, text::text_with_control);
        return exit_refused;
    }
    return exit_booked;
}

// --ust SATZ: one of the rates, written as 19, 7, 16 or 5; not with --storno (the Storno of a VAT booking
// reverses both of its bookings by itself). --steuerkonto only with --ust.
int check_tax_options(request& wanted)
{
    if (!wanted.rate_given) {
        if (!wanted.tax_account_given)
            return exit_booked;
        ledger::write_message(run.errors, text::tax_account_without_ust);
        return exit_refused;
    }
    if (wanted.storno_given) {
        ledger::write_message(run.errors, text::ust_with_storno);
        return exit_refused;
    }
    std::string_view digits = wanted.rate_text;
    bool written_well = !digits.empty() && digits.size() <= 2 && digits[0] != '0';
    int rate = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            written_well = false;
        else
            rate = rate * 10 + (c - '0');
    }
    if (!written_well || !ledger::tax::is_vat_rate(rate)) {
        ledger::write_message(run.errors, text::ust_rate_bad, digits);
        return exit_refused;
    }
    wanted.rate = rate;
    run.taxed.wanted = true;
    return exit_booked;
}

// The gross amount of --ust split into the amounts of the net line and the tax line; a tax of zero is no
// booking.
int split_gross_amount(request& wanted)
{
    ledger::tax::gross_split split;
    if (!ledger::tax::split_gross(wanted.cents, wanted.rate, split))
        return refuse_amount(ledger::amount_check::too_many_digits, wanted.amount_text);
    if (split.tax_cents == 0) {
        char net[ledger::cents_text_capacity];
        ledger::write_message(run.errors, text::ust_tax_zero, wanted.amount_text, static_cast<std::int32_t>(wanted.rate),
                              std::string_view(net, ledger::write_cents(split.net_cents, net)));
        return exit_refused;
    }
    wanted.cents = split.net_cents;
    wanted.amount = static_cast<double>(split.net_cents) / 100.0;
    run.taxed.cents = split.tax_cents;
    run.taxed.amount = static_cast<double>(split.tax_cents) / 100.0;
    return exit_booked;
}

// Checks every argument before any file is touched, in the order they are given.
int check_request(request& wanted)
{
    if (int status = check_tax_options(wanted); status != exit_booked)
        return status;
    if (wanted.nummer_given && !ledger::check_nummer_text(wanted.nummer_text, wanted.nummer)) {
        ledger::write_message(run.errors, text::bad_nummer, wanted.nummer_text);
        return exit_refused;
    }
    if (int status = check_date(wanted); status != exit_booked)
        return status;
    if (wanted.beleg_given && !is_beleg_word(wanted.beleg)) {
        ledger::write_message(run.errors, text::bad_beleg, wanted.beleg);
        return exit_refused;
    }
    if (wanted.storno_given)
        return check_storno(wanted);
    if (!wanted.unit_given)
        wanted.unit_given = ledger::unit_from_environment(wanted.unit);
    if (wanted.unit_given && !ledger::is_unit_word(wanted.unit)) {
        ledger::write_message(run.errors, text::bad_unit, wanted.unit);
        return exit_refused;
    }
    if (!name_account(run.debit, wanted.debit_name) || !name_account(run.credit, wanted.credit_name))
        return exit_refused;
    if (auto outcome = ledger::check_amount_text(wanted.amount_text, wanted.amount);
        outcome != ledger::amount_check::valid)
        return refuse_amount(outcome, wanted.amount_text);
    if (!ledger::amount_in_booking_cents(wanted.amount, wanted.cents))
        return refuse_amount(ledger::amount_check::too_many_digits, wanted.amount_text);
    if (wanted.rate_given)
        if (int status = split_gross_amount(wanted); status != exit_booked)
            return status;
    if (!ledger::is_booking_text(wanted.joined_text())) {
        ledger::write_message(run.errors, text::text_with_control);
        return exit_refused;
    }
    if (wanted.booking_text_too_long) {
        ledger::write_message(run.errors, text::line_too_long, run.debit.file_name.c_str());
        return exit_refused;
    }
    return exit_booked;
}

// A word of digits that names no account file names the account file whose head line carries that number.
// The tax account of a VAT booking is looked up by number alone; missing, it is told with the key it is for.
int find_by_number(account& target, std::string_view tax_key = {})
{
    std::int32_t number = 0;
    if (!ledger::scan_account_number_word(target.name, number)) {
        ledger::write_message(run.errors, text::unknown_account, target.name, target.file_name.c_str());
        return exit_refused;
    }
    ledger::number_lookup found;
    switch (ledger::find_account_by_number(number, found)) {
    case ledger::number_lookup_outcome::found:
        break;
    case ledger::number_lookup_outcome::not_found:
        if (!tax_key.empty())
            ledger::write_message(run.errors, text::ust_tax_account_missing, number, tax_key);
        else
            ledger::write_message(run.errors, text::account_number_unknown, target.name, target.file_name.c_str());
        return exit_refused;
    case ledger::number_lookup_outcome::ambiguous:
        ledger::write_message(run.errors, text::account_number_twice, target.name, found.file.c_str(),
                              found.other_file.c_str());
        return exit_refused;
    case ledger::number_lookup_outcome::cannot_list:
        ledger::write_message(run.errors, text::cannot_list_folder, reason_of(found.problem.why));
        return exit_failed;
    case ledger::number_lookup_outcome::cannot_read:
        ledger::write_message(run.errors, text::cannot_read, found.problem.name(), reason_of(found.problem.why));
        return exit_failed;
    }
    target.file_name = found.file;
    target.head_name = found.head_name;
    target.shown_name = target.head_name.view();
    std::string_view file_name = target.file_name.c_str();
    target.name = file_name.substr(0, file_name.size() - ledger::account_file_ending.size());
    return exit_booked;
}

int open_account(account& target)
{
    ledger::update_outcome opened = ledger::open_for_update(target.file_name.c_str(), target.file);
    if (opened == ledger::update_outcome::missing || opened == ledger::update_outcome::is_folder) {
        if (int status = find_by_number(target); status != exit_booked)
            return status;
        opened = ledger::open_for_update(target.file_name.c_str(), target.file);
    }
    switch (opened) {
    case ledger::update_outcome::opened:
        return exit_booked;
    case ledger::update_outcome::missing:
    case ledger::update_outcome::is_folder:
        ledger::write_message(run.errors, text::unknown_account, target.name, target.file_name.c_str());
        return exit_refused;
    case ledger::update_outcome::failed:
        break;
    }
    ledger::write_message(run.errors, text::cannot_open_account, target.file_name.c_str(), last_reason());
    return exit_failed;
}

// Reads the file's head up to its column head, as the closing reads it; false where it cannot be read.
bool read_head(account& target)
{
    ledger::word name;
    std::int32_t number = 0;
    bool moved = ledger::seek_to(target.file, 0);
    ledger::start_reading(run.reader, target.file);
    if (moved)
        target.haben_column = ledger::read_account_head(run.reader, target.column_head, name, number);
    return moved && !run.reader.failed;
}

// Reads the column head as the closing reads it, then, where the unit is still to be found, the last entry
// line's unit (from the file's end where that tells it, else from all entry lines), then finds where the
// new line goes.
int read_account(account& target, bool wants_unit)
{
    if (!read_head(target)) {
        ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
        return exit_failed;
    }
    if (target.haben_column == ledger::no_column_head) {
        ledger::write_message(run.errors, text::account_file_without_column_head, target.file_name.c_str());
        return exit_refused;
    }
    ledger::end_unit from_end = wants_unit ? ledger::unit_from_end(target.file, run.reader, run.line,
                                                                   target.haben_column, target.last_unit)
                                           : ledger::end_unit::found;
    if (from_end == ledger::end_unit::read_failed || (from_end == ledger::end_unit::not_certain && !read_head(target))) {
        ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
        return exit_failed;
    }
    if (from_end != ledger::end_unit::found) {
        ledger::entry_line entry;
        while (ledger::read_entry_amount(run.reader, run.line, target.haben_column, entry) != ledger::entry_side::none)
            target.last_unit = entry.unit;
        if (run.reader.failed) {
            ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
            return exit_failed;
        }
    }
    switch (ledger::find_append_point(target.file, target.point)) {
    case ledger::append_outcome::ready:
        return exit_booked;
    case ledger::append_outcome::text_behind_mark:
        ledger::write_message(run.errors, text::text_behind_mark, target.file_name.c_str());
        return exit_refused;
    case ledger::append_outcome::read_failed:
        break;
    }
    ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
    return exit_failed;
}

// Locks the account files of the booking (both, or with the tax account all three), in the system's order
// of files, before any is read: a run in another folder that shares a file by a link waits for this one,
// and two runs never wait for each other.
int lock_accounts()
{
    std::array<account*, 3> targets{&run.debit, &run.credit, &run.tax};
    std::size_t count = run.tax.file != ledger::no_file ? 3 : 2;
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0; --j) {
            ledger::file_order order = ledger::order_of_files(targets[j - 1]->file, targets[j]->file);
            if (order == ledger::file_order::first_unknown || order == ledger::file_order::second_unknown) {
                const account* unknown = order == ledger::file_order::first_unknown ? targets[j - 1] : targets[j];
                ledger::write_message(run.errors, text::cannot_read, unknown->file_name.c_str(), last_reason());
                return exit_failed;
            }
            if (order == ledger::file_order::first_before)
                break;
            std::swap(targets[j - 1], targets[j]);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (account* target = targets[i]; !ledger::lock_file(target->file)) {
            ledger::write_message(run.errors, text::cannot_lock_account, target->file_name.c_str(), last_reason());
            return exit_failed;
        }
    return exit_booked;
}

// The number in the head line of an opened account file, read before it is locked (the choice of the tax
// account needs it); 0 for a file without a head line or a head line without a number.
int peek_number(const account& target, std::int32_t& number)
{
    ledger::word name;
    number = 0;
    switch (ledger::read_head_line(target.file_name.c_str(), name, number)) {
    case ledger::head_outcome::found:
        return exit_booked;
    case ledger::head_outcome::no_head_line:
        number = 0;
        return exit_booked;
    case ledger::head_outcome::is_folder:
    case ledger::head_outcome::unreadable:
        break;
    }
    ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
    return exit_failed;
}

// The tax account of a --ust booking: the one that --steuerkonto names (a tax account at the rate, whose
// kind says its side), else the one of the SKR04 numbers of the pair: a sale credits output tax, a
// purchase debits input tax.
int choose_tax_account(request& wanted)
{
    tax_booking& taxed = run.taxed;
    ledger::tax::tax_kind kind = ledger::tax::tax_kind::none;
    if (wanted.tax_account_given) {
        if (!name_account(run.tax, wanted.tax_account_text))
            return exit_refused;
        if (int status = open_account(run.tax); status != exit_booked)
            return status;
        std::int32_t number = 0;
        if (int status = peek_number(run.tax, number); status != exit_booked)
            return status;
        int rate = 0;
        if (!ledger::tax::tax_of_account(number, kind, rate) || rate != wanted.rate) {
            ledger::write_message(run.errors, text::ust_tax_account_not_tax, wanted.tax_account_text, number,
                                  static_cast<std::int32_t>(wanted.rate),
                                  ledger::tax::tax_account_number(ledger::tax::tax_kind::output, wanted.rate),
                                  ledger::tax::tax_account_number(ledger::tax::tax_kind::input, wanted.rate));
            return exit_refused;
        }
    } else {
        std::int32_t debit = 0;
        std::int32_t credit = 0;
        if (int status = peek_number(run.debit, debit); status != exit_booked)
            return status;
        if (int status = peek_number(run.credit, credit); status != exit_booked)
            return status;
        kind = ledger::tax::kind_of_numbered_pair(debit, credit);
        if (kind == ledger::tax::tax_kind::none) {
            ledger::write_message(run.errors, text::ust_pair_unknown, run.debit.shown_name, run.credit.shown_name);
            return exit_refused;
        }
    }
    taxed.net_field = {kind, wanted.rate, false, 0};
    taxed.field = {kind, wanted.rate, true, wanted.cents};
    taxed.side = ledger::tax::side_of_kind(kind);
    if (wanted.tax_account_given)
        return exit_booked;
    std::int32_t number = ledger::tax::tax_account_number(kind, wanted.rate);
    char key[ledger::tax::max_tax_field_length];
    std::string_view key_text(key, ledger::tax::write_tax_field(taxed.net_field, key, sizeof key));
    std::size_t length = 0;
    for (std::int32_t rest = number; rest != 0; rest /= 10)
        taxed.number_text[length++] = static_cast<char>('0' + rest % 10);
    for (std::size_t i = 0; i < length / 2; ++i)
        std::swap(taxed.number_text[i], taxed.number_text[length - 1 - i]);
    run.tax.name = run.tax.shown_name = std::string_view(taxed.number_text.data(), length);
    if (int status = find_by_number(run.tax, key_text); status != exit_booked)
        return status;
    return open_account(run.tax);
}

// The tax account of a VAT booking, opened: chosen for --ust, or the one of the tax line that a Storno
// reverses; it is neither of the net line's account files.
int open_tax_account(request& wanted)
{
    if (int status = wanted.storno_given ? open_account(run.tax) : choose_tax_account(wanted); status != exit_booked)
        return status;
    for (const account* other : {&run.debit, &run.credit}) {
        switch (ledger::same_open_file(run.tax.file, other->file)) {
        case ledger::sameness::different:
            continue;
        case ledger::sameness::same:
            ledger::write_message(run.errors, text::ust_tax_account_booked, run.tax.file_name.c_str());
            return exit_refused;
        case ledger::sameness::first_unknown:
        case ledger::sameness::second_unknown:
            break;
        }
        ledger::write_message(run.errors, text::cannot_read, run.tax.file_name.c_str(), last_reason());
        return exit_failed;
    }
    return exit_booked;
}

int open_accounts()
{
    if (int status = open_account(run.debit); status != exit_booked)
        return status;
    if (int status = open_account(run.credit); status != exit_booked)
        return status;
    // Where the system cannot tell, two names might be one file: then nothing is booked.
    switch (ledger::same_open_file(run.debit.file, run.credit.file)) {
    case ledger::sameness::different:
        break;
    case ledger::sameness::same:
        ledger::write_message(run.errors, text::same_account_file, run.debit.file_name.c_str());
        return exit_refused;
    case ledger::sameness::first_unknown:
        ledger::write_message(run.errors, text::cannot_read, run.debit.file_name.c_str(), last_reason());
        return exit_failed;
    case ledger::sameness::second_unknown:
        ledger::write_message(run.errors, text::cannot_read, run.credit.file_name.c_str(), last_reason());
        return exit_failed;
    }
    if (run.taxed.wanted)
        if (int status = open_tax_account(run.wanted); status != exit_booked)
            return status;
    if (int status = lock_accounts(); status != exit_booked)
        return status;
    bool wants_unit = !run.wanted.unit_given;
    if (int status = read_account(run.debit, wants_unit); status != exit_booked)
        return status;
    if (int status = read_account(run.credit, wants_unit && run.debit.last_unit.length == 0); status != exit_booked)
        return status;
    return run.taxed.wanted ? read_account(run.tax, false) : exit_booked;
}

// Without --einheit and BUCHHALTUNG_EINHEIT: the unit of the debit account's last entry line, else of the
// credit account's, else that of new books.
int choose_unit(request& wanted)
{
    if (wanted.unit_given)
        return exit_booked;
    for (const account* target : {&run.debit, &run.credit}) {
        if (target->last_unit.length == 0)
            continue;
        wanted.unit = target->last_unit.view();
        if (ledger::is_unit_word(wanted.unit))
            return exit_booked;
        ledger::write_message(run.errors, text::unit_of_last_entry_invalid, wanted.unit, target->file_name.c_str());
        return exit_refused;
    }
    wanted.unit = ledger::unit_of_new_books;
    return exit_booked;
}

// The journal, opened for the booking: made (empty) where the folder has none; its end read.
int open_journal()
{
    const char* name = ledger::journal_file_name.data();
    ledger::update_outcome opened = ledger::open_for_update(name, run.journal);
    if (opened == ledger::update_outcome::missing) {
        if (ledger::create_new(name, run.journal) == ledger::create_outcome::created)
            run.journal_created = true;
        else
            opened = ledger::update_outcome::failed;
    } else if (opened == ledger::update_outcome::is_folder) {
        ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
        return exit_failed;
    }
    if (!run.journal_created && opened != ledger::update_outcome::opened) {
        ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
        return exit_failed;
    }
    if (!ledger::lock_file(run.journal)) {
        ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
        return exit_failed;
    }
    switch (ledger::read_journal_end(run.journal, run.journal_end)) {
    case ledger::tail_outcome::found:
        return exit_booked;
    case ledger::tail_outcome::no_head:
        ledger::write_message(run.errors, text::journal_without_head);
        return exit_refused;
    case ledger::tail_outcome::bad_last_line:
        ledger::write_message(run.errors, text::journal_last_line_bad);
        return exit_refused;
    case ledger::tail_outcome::end_mark:
        ledger::write_message(run.errors, text::journal_ends_in_mark);
        return exit_refused;
    case ledger::tail_outcome::read_failed:
        break;
    }
    ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
    return exit_failed;
}

// Reads the journal from its start for the booking of a Nummer (and whoever reverses it).
int search_journal(std::int32_t nummer)
{
    ledger::booking_search& search = run.reversed;
    search = {};
    search.nummer = nummer;
    if (!ledger::seek_to(run.journal, 0)) {
        ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
        return exit_failed;
    }
    ledger::start_reading(run.reader, run.journal);
    switch (ledger::find_journal_booking(run.reader, search)) {
    case ledger::journal_scan::read_through:
        return exit_booked;
    case ledger::journal_scan::read_failed:
        ledger::write_message(run.errors, text::cannot_read, ledger::journal_file_name, last_reason());
        return exit_failed;
    case ledger::journal_scan::no_hash:
        ledger::write_message(run.errors, text::no_sha256);
        return exit_failed;
    }
    return exit_failed;
}

// The Nummer given, which must not stand in the journal yet (the journal is read for it), or one more
// than the journal's last. Books without a booking in their journal yet (kept by hand before, or new)
// take one more than the highest of any entry line in the folder's account files.
int choose_nummer(request& wanted)
{
    std::int32_t last = run.journal_end.last_nummer;
    if (wanted.nummer_given) {
        if (last == 0)
            return exit_booked;
        if (int status = search_journal(wanted.nummer); status != exit_booked)
            return status;
        if (!run.reversed.found)
            return exit_booked;
        ledger::write_message(run.errors, text::nummer_not_free, wanted.nummer);
        return exit_refused;
    }
    if (last != 0) {
        if (last == INT32_MAX) {
            ledger::write_message(run.errors, text::no_free_nummer);
            return exit_refused;
        }
        wanted.nummer = last + 1;
        return exit_booked;
    }
    std::int32_t highest = 0;
    ledger::folder_problem problem;
    switch (ledger::find_highest_nummer(run.reader, run.line, highest, problem)) {
    case ledger::folder_outcome::done:
        break;
    case ledger::folder_outcome::cannot_list:
        ledger::write_message(run.errors, text::cannot_list_folder, reason_of(problem.why));
        return exit_failed;
    case ledger::folder_outcome::cannot_read:
        ledger::write_message(run.errors, text::cannot_read, problem.name(), reason_of(problem.why));
        return exit_failed;
    }
    if (highest == INT32_MAX) {
        ledger::write_message(run.errors, text::no_free_nummer);
        return exit_refused;
    }
    wanted.nummer = highest + 1;
    return exit_booked;
}

// A VAT booking takes two Nummern: the net line's, and the one behind it for the tax line, both free.
int choose_nummers(request& wanted)
{
    if (int status = choose_nummer(wanted); status != exit_booked)
        return status;
    if (!run.taxed.wanted)
        return exit_booked;
    if (wanted.nummer == INT32_MAX) {
        ledger::write_message(run.errors, text::no_free_nummer);
        return exit_refused;
    }
    run.taxed.nummer = wanted.nummer + 1;
    if (!wanted.nummer_given || run.journal_end.last_nummer == 0)
        return exit_booked;
    if (int status = search_journal(run.taxed.nummer); status != exit_booked)
        return status;
    if (!run.reversed.found)
        return exit_booked;
    ledger::write_message(run.errors, text::nummer_not_free, run.taxed.nummer);
    return exit_refused;
}

// A Storno of either booking of a VAT booking reverses both: the reversal of the net line, then that of
// the tax line, each naming the booking it reverses and carrying its tax field, so that the return nets
// them out. Refused where the other booking is not the pair's, or was reversed already.
int find_tax_pair(request& wanted)
{
    tax_booking& taxed = run.taxed;
    const bool found_tax_line = run.reversed.booking.tax.on_tax_line;
    (found_tax_line ? taxed.reversed_tax : taxed.reversed_net) = run.reversed.booking;
    const std::int32_t found = wanted.storno;
    const std::int32_t other = found_tax_line ? found - 1 : found == INT32_MAX ? 0 : found + 1;
    if (other != 0)
        if (int status = search_journal(other); status != exit_booked)
            return status;
    if (other != 0 && run.reversed.found)
        (found_tax_line ? taxed.reversed_net : taxed.reversed_tax) = run.reversed.booking;
    const ledger::journal_booking& net = taxed.reversed_net;
    const ledger::journal_booking& tax = taxed.reversed_tax;
    ledger::tax::tax_side side = ledger::tax::tax_side::credited;
    if (other == 0 || !run.reversed.found || !ledger::tax::is_tax_line_of(net, tax) ||
        !ledger::tax::tax_side_of(net, tax, side) || tax.unit.view() != net.unit.view()) {
        ledger::write_message(run.errors, text::ust_storno_partner_missing, found, other);
        return exit_refused;
    }
    if (run.reversed.reversed_by != 0) {
        ledger::write_message(run.errors, text::storno_twice, other, run.reversed.reversed_by);
        return exit_refused;
    }
    wanted.storno = net.nummer;
    wanted.debit_name = net.credit.view();
    wanted.credit_name = net.debit.view();
    wanted.cents = net.cents;
    wanted.amount = static_cast<double>(net.cents) / 100.0;
    wanted.unit = net.unit.view();
    wanted.unit_given = true;
    taxed.wanted = true;
    taxed.net_field = net.tax;
    taxed.field = tax.tax;
    taxed.reverses = tax.nummer;
    taxed.cents = tax.cents;
    taxed.amount = static_cast<double>(tax.cents) / 100.0;
    // The reversal books the other way round: the tax account takes the other side.
    bool was_credited = side == ledger::tax::tax_side::credited;
    taxed.side = was_credited ? ledger::tax::tax_side::debited : ledger::tax::tax_side::credited;
    if (!name_account(run.debit, wanted.debit_name) || !name_account(run.credit, wanted.credit_name) ||
        !name_account(run.tax, was_credited ? tax.credit.view() : tax.debit.view()))
        return exit_refused;
    return exit_booked;
}

// A Storno: the booking it reverses, from the journal; its accounts swapped, its amount and unit. A booking
// with tax comes as two journal bookings, its net and its tax line: find_tax_pair reverses both.
int find_reversed(request& wanted)
{
    ledger::booking_search& search = run.reversed;
    if (run.journal_end.last_nummer == 0) {
        ledger::write_message(run.errors, text::storno_not_found, wanted.storno);
        return exit_refused;
    }
    if (int status = search_journal(wanted.storno); status != exit_booked)
        return status;
    if (!search.found) {
        ledger::write_message(run.errors, text::storno_not_found, wanted.storno);
        return exit_refused;
    }
    if (search.booking.reverses != 0) {
        ledger::write_message(run.errors, text::storno_of_storno, wanted.storno, search.booking.reverses);
        return exit_refused;
    }
    if (search.reversed_by != 0) {
        ledger::write_message(run.errors, text::storno_twice, wanted.storno, search.reversed_by);
        return exit_refused;
    }
    if (search.booking.tax.kind != ledger::tax::tax_kind::none)
        return find_tax_pair(wanted);
    const ledger::journal_booking& reversed = run.kept_reversed = search.booking;
    wanted.debit_name = reversed.credit.view();
    wanted.credit_name = reversed.debit.view();
    wanted.cents = reversed.cents;
    wanted.amount = static_cast<double>(reversed.cents) / 100.0;
    wanted.unit = reversed.unit.view();
    wanted.unit_given = true;
    if (!name_account(run.debit, wanted.debit_name) || !name_account(run.credit, wanted.credit_name))
        return exit_refused;
    return exit_booked;
}

// "Storno zu N" and, behind one blank, the words given; false where that is longer than an entry line.
bool storno_text_of(std::int32_t reversed, std::string_view words, std::array<char, ledger::max_entry_line>& out,
                    std::size_t& out_length)
{
    std::array<char, 16> digits{};
    std::size_t count = 0;
    for (std::int32_t rest = reversed; rest != 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    std::size_t length = 0;
    auto add = [&](std::string_view part) {
        for (char c : part) {
            if (length == out.size())
                return false;
            out[length++] = c;
        }
        return true;
    };
    bool fits = add(text::storno_text_front);
    while (fits && count > 0)
        fits = add(std::string_view(&digits[--count], 1));
    if (fits && !words.empty())
        fits = add(" ") && add(words);
    out_length = length;
    return fits;
}

// The text of an account line: the date (TT.MM.JJJJ), the Beleg where there is one, and the booking text;
// false where that is longer than an entry line.
bool line_text_of(const request& wanted, std::string_view booking_text, std::array<char, ledger::max_entry_line>& out,
                  std::size_t& out_length)
{
    char date[ledger::german_date_length];
    ledger::write_german_date(wanted.date, date);
    std::string_view parts[] = {std::string_view(date, sizeof date), wanted.beleg, booking_text};
    std::size_t length = 0;
    for (std::string_view part : parts) {
        if (part.empty())
            continue;
        std::size_t needed = part.size() + (length == 0 ? 0 : 1);
        if (needed > out.size() - length)
            return false;
        if (length != 0)
            out[length++] = ' ';
        for (char c : part)
            out[length++] = c;
    }
    out_length = length;
    return true;
}

// The texts of the booking: a Storno's "Storno zu N" in front of the words given; the account lines'
// text is the date, the Beleg where there is one, and that text. The tax line of a VAT booking has the
// same texts, a Storno's naming the tax line it reverses.
int compose_texts(request& wanted)
{
    tax_booking& taxed = run.taxed;
    std::string_view words = wanted.joined_text();
    bool fits = true;
    if (taxed.wanted) {
        if (wanted.storno != 0) {
            fits = storno_text_of(taxed.reverses, words, taxed.booking_text, taxed.booking_text_length);
        } else {
            for (char c : words)
                taxed.booking_text[taxed.booking_text_length++] = c;
        }
        fits = fits && line_text_of(wanted, taxed.joined_text(), taxed.line_text, taxed.line_text_length);
    }
    if (fits && wanted.storno != 0) {
        std::array<char, ledger::max_entry_line> joined{};
        std::size_t length = 0;
        fits = storno_text_of(wanted.storno, words, joined, length);
        wanted.booking_text = joined;
        wanted.booking_text_length = length;
    }
    fits = fits && line_text_of(wanted, wanted.joined_text(), wanted.line_text, wanted.line_text_length);
    if (fits)
        return exit_booked;
    ledger::write_message(run.errors, text::line_too_long, run.debit.file_name.c_str());
    return exit_refused;
}

// Plans the append of a journal line at end, where its fields fit (fits), telling what stops it.
int plan_journal_line(const ledger::journal_end& end, bool fits, ledger::journal_booking& entry,
                      ledger::journal_append_bytes& bytes)
{
    ledger::journal_problem problem;
    ledger::journal_write_outcome outcome =
        fits ? ledger::plan_journal_append(end, entry, bytes, problem) : ledger::journal_write_outcome::bad_field;
    if (outcome == ledger::journal_write_outcome::no_hash) {
        ledger::write_message(run.errors, text::no_sha256);
        return exit_failed;
    }
    if (outcome != ledger::journal_write_outcome::written) {
        ledger::write_message(run.errors, text::booking_field_bad, ledger::journal_field_name(problem.field),
                              problem.value);
        return exit_refused;
    }
    return exit_booked;
}

// The journal's line of the booking, chained to its last, and its part of the booking record.
int plan_journal(const request& wanted)
{
    ledger::journal_booking& entry = run.entry;
    entry.nummer = wanted.nummer;
    entry.document_date = wanted.date;
    entry.entered = wanted.entered;
    entry.reverses = wanted.storno;
    entry.cents = wanted.cents;
    entry.tax = run.taxed.net_field;
    bool fits = entry.beleg.assign(wanted.beleg) && entry.debit.assign(ledger::short_name_of(run.debit.name)) &&
                entry.credit.assign(ledger::short_name_of(run.credit.name)) && entry.unit.assign(wanted.unit) &&
                entry.text.assign(wanted.joined_text());
    if (int status = plan_journal_line(run.journal_end, fits, entry, run.journal_bytes); status != exit_booked)
        return status;
    ledger::journal::file_change& change = run.journal_change;
    change.name = ledger::journal_file_name.data();
    change.file = run.journal;
    change.old_length = run.journal_end.length;
    change.offset = run.journal_end.length;
    change.old_bytes = {};
    change.new_bytes = run.journal_bytes.view();
    return exit_booked;
}

// The tax line of a VAT booking in the journal, chained behind its net line: the journal's change then
// appends both lines.
int plan_tax_journal()
{
    tax_booking& taxed = run.taxed;
    ledger::journal_booking& entry = taxed.entry;
    entry = run.entry;
    entry.nummer = taxed.nummer;
    entry.reverses = taxed.reverses;
    entry.cents = taxed.cents;
    entry.tax = taxed.field;
    bool credited = taxed.side == ledger::tax::tax_side::credited;
    const account& debit = credited ? run.debit : run.tax;
    const account& credit = credited ? run.tax : run.credit;
    ledger::journal_end behind_net{true, run.entry.nummer, run.entry.hash,
                                   run.journal_end.length + run.journal_bytes.length, false};
    bool fits = entry.debit.assign(ledger::short_name_of(debit.name)) &&
                entry.credit.assign(ledger::short_name_of(credit.name)) && entry.text.assign(taxed.joined_text());
    if (int status = plan_journal_line(behind_net, fits, entry, taxed.journal_bytes); status != exit_booked)
        return status;
    std::size_t length = 0;
    for (std::string_view part : {run.journal_bytes.view(), taxed.journal_bytes.view()})
        for (char c : part)
            taxed.both_journal_lines[length++] = c;
    taxed.both_length = length;
    run.journal_change.new_bytes = std::string_view(taxed.both_journal_lines.data(), length);
    return exit_booked;
}

// Lays out the entry line of one side under that file's own column head; other is the account booked
// against, whose short name is the Konto word.
int lay_out_line(account& target, ledger::entry_text& line, const ledger::entry_fields& entry)
{
    switch (ledger::lay_out_entry_line(target.column_head.view(), target.haben_column, entry, line)) {
    case ledger::layout_outcome::laid_out:
        return exit_booked;
    case ledger::layout_outcome::side_out_of_reach:
        ledger::write_message(run.errors, text::debit_out_of_reach, target.file_name.c_str());
        break;
    case ledger::layout_outcome::too_long:
        ledger::write_message(run.errors, text::line_too_long, target.file_name.c_str());
        break;
    case ledger::layout_outcome::read_back_differs:
        ledger::write_message(run.errors, text::read_back_differs, target.file_name.c_str());
        break;
    }
    return exit_refused;
}

int lay_out(account& target, ledger::entry_side side, const account& other, const request& wanted)
{
    ledger::entry_fields entry{side,           wanted.amount, wanted.unit, ledger::short_name_of(other.name),
                               wanted.nummer, wanted.account_text()};
    return lay_out_line(target, target.line, entry);
}

// The tax line of a VAT booking in the tax account and, as its second line, in the account of the net line
// that it shares.
int lay_out_tax(const request& wanted)
{
    const tax_booking& taxed = run.taxed;
    bool credited = taxed.side == ledger::tax::tax_side::credited;
    account& shared = credited ? run.debit : run.credit;
    ledger::entry_side shared_side = credited ? ledger::entry_side::debit : ledger::entry_side::credit;
    ledger::entry_side tax_side = credited ? ledger::entry_side::credit : ledger::entry_side::debit;
    ledger::entry_fields in_shared{shared_side,   taxed.amount, wanted.unit, ledger::short_name_of(run.tax.name),
                                   taxed.nummer, taxed.account_text()};
    ledger::entry_fields in_tax{tax_side,      taxed.amount, wanted.unit, ledger::short_name_of(shared.name),
                                taxed.nummer, taxed.account_text()};
    shared.two_lines = true;
    if (int status = lay_out_line(shared, shared.second_line, in_shared); status != exit_booked)
        return status;
    return lay_out_line(run.tax, run.tax.line, in_tax);
}

// The bytes that the booking writes into one account file from its append point on, and what they
// write over there: that file's part of the booking record.
static_assert(ledger::max_entry_line <= ledger::max_appended_line, "an entry line always fits");
void plan_change(account& target)
{
    ledger::plan_append(target.point, target.line.view(), target.appended);
    ledger::journal::file_change& change = target.change;
    change.name = target.file_name.c_str();
    change.file = target.file;
    change.old_length = target.point.old_length;
    change.offset = target.point.offset;
    change.old_bytes = target.appended.written_over;
    change.new_bytes = target.appended.view();
    if (target.two_lines) {
        ledger::plan_append_two(target.point, target.line.view(), target.second_line.view(), target.appended_two);
        change.old_bytes = target.appended_two.written_over;
        change.new_bytes = target.appended_two.view();
    }
}

bool append_line(account& target)
{
    target.changed = true;
    if (ledger::journal::apply_change(target.change))
        return true;
    ledger::write_message(run.errors, text::cannot_write_account, target.file_name.c_str(), last_reason());
    return false;
}

// Puts back every account file that this run may have changed, then removes the booking record; where a
// file could not be put back, it says so and leaves the record for the next run. A record that cannot be
// removed is harmless once the files are back (the next run finds them unchanged); it is told unless
// that was told already.
void cut_back_all(bool removal_told = false)
{
    bool all_back = true;
    if (run.journal_changed) {
        // A journal not put back stays marked as changed: it is not removed, whoever made it.
        if (ledger::journal::take_back_change(run.journal_change)) {
            run.journal_changed = false;
        } else {
            ledger::write_message(run.errors, text::cannot_cut_back_journal, last_reason());
            all_back = false;
        }
    }
    for (account* target : {&run.credit, &run.debit, &run.tax}) {
        if (!target->changed)
            continue;
        if (!ledger::journal::take_back_change(target->change)) {
            ledger::write_message(run.errors, text::cannot_cut_back, target->file_name.c_str(), last_reason());
            all_back = false;
        }
        target->changed = false;
    }
    if (all_back && !ledger::journal::finish_booking(run.record) && !removal_told)
        ledger::write_message(run.errors, text::cannot_remove_record, std::string_view(ledger::journal::record_file_name),
                              last_reason());
}

bool append_journal()
{
    run.journal_changed = true;
    if (ledger::journal::apply_change(run.journal_change))
        return true;
    ledger::write_message(run.errors, text::cannot_write_journal, last_reason());
    return false;
}

// The booking record first, then the debit file, the credit file and the journal, each written through
// to the disk: all three or none, also where the process is killed on the way.
int append_all()
{
    plan_change(run.debit);
    plan_change(run.credit);
    // A VAT booking: its tax account too, in front of the journal; both bookings in the one record.
    bool taxed = run.taxed.wanted;
    if (taxed)
        plan_change(run.tax);
    const ledger::journal::file_change changes[] = {run.debit.change, run.credit.change,
                                                     taxed ? run.tax.change : run.journal_change, run.journal_change};
    if (!ledger::journal::begin_booking(run.record, run.wanted.nummer, changes, taxed ? 4 : 3)) {
        ledger::write_message(run.errors, text::cannot_record_booking,
                              std::string_view(ledger::journal::record_file_name), last_reason());
        return exit_failed;
    }
    if (append_line(run.debit) && append_line(run.credit) && (!taxed || append_line(run.tax)) && append_journal())
        return exit_booked;
    cut_back_all();
    return exit_failed;
}

// Tells what was booked, then removes the booking record. A booking that cannot be told, or whose record
// cannot be removed, is taken back: exit status 0 means both booked and told, and a run that ends in any
// other way before has its booking taken back (at the latest by the next run).
int confirm(const request& wanted)
{
    ledger::write_formatted(run.output, text::booked, wanted.nummer, run.debit.shown_name, run.credit.shown_name,
                            wanted.amount, wanted.unit);
    if (const tax_booking& taxed = run.taxed; taxed.wanted) {
        bool credited = taxed.side == ledger::tax::tax_side::credited;
        ledger::write_formatted(run.output, text::booked, taxed.nummer,
                                credited ? run.debit.shown_name : run.tax.shown_name,
                                credited ? run.tax.shown_name : run.credit.shown_name, taxed.amount, wanted.unit);
    }
    if (ledger::close_text_file(run.output)) {
        // A record that stays would have the next run take the booking back: then it is taken back now.
        if (ledger::journal::finish_booking(run.record))
            return exit_booked;
        ledger::write_message(run.errors, text::cannot_remove_record,
                              std::string_view(ledger::journal::record_file_name), last_reason());
        cut_back_all(true);
        return exit_failed;
    }
    cut_back_all();
    ledger::write_message(run.errors, text::confirmation_not_written);
    return exit_failed;
}

// A Journal of no bytes is one that a booking began and did not finish (it made the file, then was
// stopped, or was taken back): it goes, so that the folder is as before that booking.
void remove_unbegun_journal()
{
    const char* name = ledger::journal_file_name.data();
    ledger::file_descriptor file = ledger::no_file;
    if (ledger::open_for_update(name, file) != ledger::update_outcome::opened)
        return;
    std::uint64_t length = 1;
    bool empty = ledger::file_length(file, length) && length == 0;
    ledger::close_file(file);
    if (empty)
        ledger::remove_file(name);
}

// Takes back a booking that a run before this one did not finish, before anything else is read.
int take_back_unfinished()
{
    ledger::journal::recovery& found = run.recovered;
    ledger::journal::recovery_outcome outcome = ledger::journal::recover_booking(run.record, found);
    remove_unbegun_journal();
    if (outcome == ledger::journal::recovery_outcome::nothing || outcome == ledger::journal::recovery_outcome::incomplete)
        return exit_booked;
    for (std::size_t i = 0; i < found.count; ++i) {
        const ledger::journal::file_recovered& file = found.files[i];
        if (file.outcome == ledger::journal::file_recovery::changed_since)
            ledger::write_message(run.errors, text::booking_file_changed_since, file.c_str(), found.nummer);
        if (file.outcome == ledger::journal::file_recovery::failed)
            ledger::write_message(run.errors, text::booking_not_taken_back, found.nummer, file.c_str(),
                                  reason_of(file.why));
    }
    const std::string_view record = ledger::journal::record_file_name;
    switch (outcome) {
    case ledger::journal::recovery_outcome::taken_back:
        ledger::write_message(run.errors, text::booking_taken_back, found.nummer);
        return exit_booked;
    case ledger::journal::recovery_outcome::record_unreadable:
        ledger::write_message(run.errors, text::cannot_read, record, reason_of(found.why));
        break;
    case ledger::journal::recovery_outcome::record_not_removed:
        ledger::write_message(run.errors, text::cannot_remove_record, record, reason_of(found.why));
        break;
    case ledger::journal::recovery_outcome::nothing:
    case ledger::journal::recovery_outcome::incomplete:
    case ledger::journal::recovery_outcome::file_not_put_back:
        break;
    }
    return exit_failed;
}

int finish(int status)
{
    for (account* target : {&run.debit, &run.credit, &run.tax})
        if (target->file != ledger::no_file)
            ledger::close_file(target->file);
    if (run.journal != ledger::no_file) {
        ledger::close_file(run.journal);
        // A journal this run began and did not book into goes again: the folder is as before.
        if (status != exit_booked && run.journal_created && !run.journal_changed)
            ledger::remove_file(ledger::journal_file_name.data());
    }
    ledger::journal::close_record(run.record);
    ledger::unlock_folder(run.lock);
    ledger::flush_text(run.errors);
    ledger::let_stop_signals_through();
    return status;
}

}  // namespace

int book(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    if (int status = read_command_line(argc, argv, run.wanted); status != exit_booked)
        return finish(status);
    if (int status = check_request(run.wanted); status != exit_booked)
        return finish(status);
    if (!ledger::lock_current_folder(run.lock)) {
        ledger::write_message(run.errors, text::cannot_lock, last_reason());
        return finish(exit_failed);
    }
    if (int status = take_back_unfinished(); status != exit_booked)
        return finish(status);
    if (run.wanted.storno_given) {
        if (int status = open_journal(); status != exit_booked)
            return finish(status);
        if (int status = find_reversed(run.wanted); status != exit_booked)
            return finish(status);
    }
    if (int status = open_accounts(); status != exit_booked)
        return finish(status);
    if (int status = choose_unit(run.wanted); status != exit_booked)
        return finish(status);
    if (!run.wanted.storno_given)
        if (int status = open_journal(); status != exit_booked)
            return finish(status);
    if (int status = choose_nummers(run.wanted); status != exit_booked)
        return finish(status);
    if (int status = compose_texts(run.wanted); status != exit_booked)
        return finish(status);
    if (int status = lay_out(run.debit, ledger::entry_side::debit, run.credit, run.wanted); status != exit_booked)
        return finish(status);
    if (int status = lay_out(run.credit, ledger::entry_side::credit, run.debit, run.wanted); status != exit_booked)
        return finish(status);
    if (run.taxed.wanted)
        if (int status = lay_out_tax(run.wanted); status != exit_booked)
            return finish(status);
    if (int status = plan_journal(run.wanted); status != exit_booked)
        return finish(status);
    if (run.taxed.wanted)
        if (int status = plan_tax_journal(); status != exit_booked)
            return finish(status);
    // From the booking record to its removal, an interrupt or a plain kill waits until the booking is
    // done or taken back.
    ledger::hold_stop_signals();
    if (int status = append_all(); status != exit_booked)
        return finish(status);
    return finish(confirm(run.wanted));
}

}  // namespace buchen
