#include "booking.h"

#include "books/account_append.h"
#include "books/account_folder.h"
#include "books/account_lookup.h"
#include "books/account_file.h"
#include "books/account_read.h"
#include "text/amount_text.h"
#include "books/booking_input.h"
#include "books/books_unit.h"
#include "kit/command_line.h"
#include "books/entry_write.h"
#include "text/field_write.h"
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

#include <array>
#include <cstdint>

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
};

// Everything a run holds, with static lifetime.
struct booking_run {
    request wanted;
    account debit;
    account credit;
    ledger::text_reader reader;
    ledger::line_buffer line;
    ledger::text_writer output;
    ledger::text_writer errors;
    ledger::folder_lock lock;
    ledger::journal::recovery recovered;
    // The journal: its file, its end, the line appended and its part of the booking record.
    ledger::file_descriptor journal = ledger::no_file;
    bool journal_created = false;  // this run made the file: it goes again if the booking fails
    ledger::journal_end journal_end;
    ledger::journal_booking entry;
    ledger::journal_append_bytes journal_bytes;
    ledger::journal::file_change journal_change;
    bool journal_changed = false;
    ledger::booking_search reversed;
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
    std::array<ledger::command_option, 5> options{
        {{"--nummer"}, {"--einheit"}, {"--datum"}, {"--beleg"}, {"--storno"}}};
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

// Checks every argument before any file is touched, in the order they are given.
int check_request(request& wanted)
{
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
int find_by_number(account& target)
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

// Reads the column head as the closing reads it, then, where the unit is still to be found, the entry
// lines for the last one's unit, then finds where the new line goes.
int read_account(account& target, bool wants_unit)
{
    ledger::word name;
    std::int32_t number = 0;
    bool moved = ledger::seek_to(target.file, 0);
    ledger::start_reading(run.reader, target.file);
    if (moved)
        target.haben_column = ledger::read_account_head(run.reader, target.column_head, name, number);
    if (!moved || run.reader.failed) {
        ledger::write_message(run.errors, text::cannot_read, target.file_name.c_str(), last_reason());
        return exit_failed;
    }
    if (target.haben_column == ledger::no_column_head) {
        ledger::write_message(run.errors, text::account_file_without_column_head, target.file_name.c_str());
        return exit_refused;
    }
    if (wants_unit) {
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

// Locks both account files, in the system's order of files, before either is read: a run in another
// folder that shares a file by a link waits for this one, and two runs never wait for each other.
int lock_accounts()
{
    ledger::file_order order = ledger::order_of_files(run.debit.file, run.credit.file);
    if (order == ledger::file_order::first_unknown || order == ledger::file_order::second_unknown) {
        const account& unknown = order == ledger::file_order::first_unknown ? run.debit : run.credit;
        ledger::write_message(run.errors, text::cannot_read, unknown.file_name.c_str(), last_reason());
        return exit_failed;
    }
    bool debit_first = order == ledger::file_order::first_before;
    account* first = debit_first ? &run.debit : &run.credit;
    account* second = debit_first ? &run.credit : &run.debit;
    for (account* target : {first, second})
        if (!ledger::lock_file(target->file)) {
            ledger::write_message(run.errors, text::cannot_lock_account, target->file_name.c_str(), last_reason());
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
    if (int status = lock_accounts(); status != exit_booked)
        return status;
    bool wants_unit = !run.wanted.unit_given;
    if (int status = read_account(run.debit, wants_unit); status != exit_booked)
        return status;
    return read_account(run.credit, wants_unit && run.debit.last_unit.length == 0);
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

// A Storno: the booking it reverses, from the journal; its accounts swapped, its amount and unit.
// (A booking with tax comes as two journal bookings, its net and its tax line: their Storno will reverse
// both, and is refused here until then by the tax field.)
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
    wanted.debit_name = search.booking.credit.view();
    wanted.credit_name = search.booking.debit.view();
    wanted.cents = search.booking.cents;
    wanted.amount = static_cast<double>(search.booking.cents) / 100.0;
    wanted.unit = search.booking.unit.view();
    wanted.unit_given = true;
    if (!name_account(run.debit, wanted.debit_name) || !name_account(run.credit, wanted.credit_name))
        return exit_refused;
    return exit_booked;
}

// The texts of the booking: a Storno's "Storno zu N" in front of the words given; the account lines'
// text is the date (TT.MM.JJJJ), the Beleg where there is one, and that text.
int compose_texts(request& wanted)
{
    if (wanted.storno != 0) {
        std::array<char, 16> digits{};
        std::size_t count = 0;
        for (std::int32_t rest = wanted.storno; rest != 0; rest /= 10)
            digits[count++] = static_cast<char>('0' + rest % 10);
        std::array<char, ledger::max_entry_line> joined{};
        std::size_t length = 0;
        auto add = [&](std::string_view part) {
            for (char c : part) {
                if (length == joined.size())
                    return false;
                joined[length++] = c;
            }
            return true;
        };
        bool fits = add(text::storno_text_front);
        while (fits && count > 0)
            fits = add(std::string_view(&digits[--count], 1));
        if (fits && wanted.booking_text_length > 0)
            fits = add(" ") && add(wanted.joined_text());
        if (!fits) {
            ledger::write_message(run.errors, text::line_too_long, run.debit.file_name.c_str());
            return exit_refused;
        }
        wanted.booking_text = joined;
        wanted.booking_text_length = length;
    }
    char date[ledger::german_date_length];
    ledger::write_german_date(wanted.date, date);
    std::string_view parts[] = {std::string_view(date, sizeof date), wanted.beleg, wanted.joined_text()};
    std::size_t length = 0;
    for (std::string_view part : parts) {
        if (part.empty())
            continue;
        std::size_t needed = part.size() + (length == 0 ? 0 : 1);
        if (needed > wanted.line_text.size() - length) {
            ledger::write_message(run.errors, text::line_too_long, run.debit.file_name.c_str());
            return exit_refused;
        }
        if (length != 0)
            wanted.line_text[length++] = ' ';
        for (char c : part)
            wanted.line_text[length++] = c;
    }
    wanted.line_text_length = length;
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
    bool fits = entry.beleg.assign(wanted.beleg) && entry.debit.assign(ledger::short_name_of(run.debit.name)) &&
                entry.credit.assign(ledger::short_name_of(run.credit.name)) && entry.unit.assign(wanted.unit) &&
                entry.text.assign(wanted.joined_text());
    ledger::journal_problem problem;
    ledger::journal_write_outcome outcome =
        fits ? ledger::plan_journal_append(run.journal_end, entry, run.journal_bytes, problem)
             : ledger::journal_write_outcome::bad_field;
    if (outcome == ledger::journal_write_outcome::no_hash) {
        ledger::write_message(run.errors, text::no_sha256);
        return exit_failed;
    }
    if (outcome != ledger::journal_write_outcome::written) {
        ledger::write_message(run.errors, text::booking_field_bad, ledger::journal_field_name(problem.field),
                              problem.value);
        return exit_refused;
    }
    ledger::journal::file_change& change = run.journal_change;
    change.name = ledger::journal_file_name.data();
    change.file = run.journal;
    change.old_length = run.journal_end.length;
    change.offset = run.journal_end.length;
    change.old_bytes = {};
    change.new_bytes = run.journal_bytes.view();
    return exit_booked;
}

// Lays out the entry line of one side under that file's own column head; other is the account booked
// against, whose short name is the Konto word.
int lay_out(account& target, ledger::entry_side side, const account& other, const request& wanted)
{
    ledger::entry_fields entry{side,
                               wanted.amount,
                               wanted.unit,
                               ledger::short_name_of(other.name),
                               wanted.nummer,
                               wanted.account_text()};
    switch (ledger::lay_out_entry_line(target.column_head.view(), target.haben_column, entry, target.line)) {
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
    for (account* target : {&run.credit, &run.debit}) {
        if (!target->changed)
            continue;
        if (!ledger::journal::take_back_change(target->change)) {
            ledger::write_message(run.errors, text::cannot_cut_back, target->file_name.c_str(), last_reason());
            all_back = false;
        }
        target->changed = false;
    }
    if (all_back && !ledger::journal::finish_booking() && !removal_told)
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
    const ledger::journal::file_change changes[] = {run.debit.change, run.credit.change, run.journal_change};
    if (!ledger::journal::begin_booking(run.wanted.nummer, changes, 3)) {
        ledger::write_message(run.errors, text::cannot_record_booking,
                              std::string_view(ledger::journal::record_file_name), last_reason());
        return exit_failed;
    }
    if (append_line(run.debit) && append_line(run.credit) && append_journal())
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
    if (ledger::close_text_file(run.output)) {
        // A record that stays would have the next run take the booking back: then it is taken back now.
        if (ledger::journal::finish_booking())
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
    ledger::journal::recovery_outcome outcome = ledger::journal::recover_booking(found);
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
    for (account* target : {&run.debit, &run.credit})
        if (target->file != ledger::no_file)
            ledger::close_file(target->file);
    if (run.journal != ledger::no_file) {
        ledger::close_file(run.journal);
        // A journal this run began and did not book into goes again: the folder is as before.
        if (status != exit_booked && run.journal_created && !run.journal_changed)
            ledger::remove_file(ledger::journal_file_name.data());
    }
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
    if (int status = choose_nummer(run.wanted); status != exit_booked)
        return finish(status);
    if (int status = compose_texts(run.wanted); status != exit_booked)
        return finish(status);
    if (int status = lay_out(run.debit, ledger::entry_side::debit, run.credit, run.wanted); status != exit_booked)
        return finish(status);
    if (int status = lay_out(run.credit, ledger::entry_side::credit, run.debit, run.wanted); status != exit_booked)
        return finish(status);
    if (int status = plan_journal(run.wanted); status != exit_booked)
        return finish(status);
    // From the booking record to its removal, an interrupt or a plain kill waits until the booking is
    // done or taken back.
    ledger::hold_stop_signals();
    if (int status = append_all(); status != exit_booked)
        return finish(status);
    return finish(confirm(run.wanted));
}

}  // namespace buchen
