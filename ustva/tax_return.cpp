/*
 * Reads one period from the command line, adds up the journal's bookings dated in it and prints
 * the VAT return as a table or as CSV. The steps share the static run and hand on an exit status;
 * until the return is written, the first status other than exit_shown ends the work. make_return
 * looks up the tax accounts before it reads the journal, because each booking is added with their
 * names at hand. The return goes to run.output and every message to run.errors.
 */
#include "tax_return.h"

#include "books/account_file.h"
#include "books/account_lookup.h"
#include "text/field_write.h"
#include "journal/journal_check.h"
#include "journal/journal_read.h"
#include "kit/messages.h"
#include "journal/reader_steps.h"
#include "kit/system_reason.h"
#include "tax/vat.h"
#include "tax/vat_return.h"
#include "text/text_stream.h"

#include <array>
#include <cstdint>

namespace ustva {

namespace {

namespace text = ledger::messages;
namespace tax = ledger::tax;

// The period of the return, both days included.
struct period {
    ledger::calendar_date from;
    ledger::calendar_date to;
};

struct request {
    period days;
    // Also read by cents_of, which is why cross_check switches it off for a while.
    bool csv = false;
};

// Everything a run holds, with static lifetime.
struct return_run {
    request wanted;
    // Indexed by slot like field_tax and field_movement in the sums, so one slot number leads to
    // the key, its account and its two totals.
    tax::tax_account_names accounts;
    tax::return_sums sums;
    ledger::text_reader reader;
    ledger::text_writer output;
    ledger::text_writer errors;
};

// The sums are added to and nowhere set back, so a process makes one return only.
return_run run;

int refuse_call()
{
    // For a call that is wrong in its form. A bad value gets its own message from its reader and
    // ends with the same status, but without this text.
    ledger::write_message(run.errors, text::ustva_call);
    return exit_problems;
}

// Digits only, as a number; false for an empty text or any other character.
bool read_digits(std::string_view digits, int& value)
{
    // Without this test an empty text would pass the loop and count as 0.
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        // There is no check for overflow: the callers pass at most four characters, so 9999 is the
        // largest value. On a refusal value may hold the digits read so far.
        value = value * 10 + (c - '0');
    }
    return true;
}

// JJJJ-MM: the whole month.
bool read_month(std::string_view argument, period& days)
{
    int year = 0;
    int month = 0;
    // The length is tested first, since the index and the substr calls rely on it. A substr beyond
    // the end would throw, and period_values::read, which calls this, is noexcept.
    if (argument.size() != 7 || argument[4] != '-' || !read_digits(argument.substr(0, 4), year) ||
        !read_digits(argument.substr(5, 2), month) || year < 1 || month < 1 || month > 12) {
        ledger::write_message(run.errors, text::ustva_month_bad, argument);
        return false;
    }
    // Both casts keep the value, as the year has at most four digits and the month is at most 12.
    auto y = static_cast<std::int16_t>(year);
    auto m = static_cast<std::uint8_t>(month);
    // The last day depends on the year too: 2024-02 ends on the 29th.
    days = {{y, m, 1}, {y, m, static_cast<std::uint8_t>(ledger::days_in_month(year, month))}};
    return true;
}

// JJJJ-Q: the quarter's three months.
bool read_quarter(std::string_view argument, period& days)
{
    int year = 0;
    int quarter = 0;
    if (argument.size() != 6 || argument[4] != '-' || !read_digits(argument.substr(0, 4), year) ||
        !read_digits(argument.substr(5, 1), quarter) || year < 1 || quarter < 1 || quarter > 4) {
        ledger::write_message(run.errors, text::ustva_quarter_bad, argument);
        return false;
    }
    auto y = static_cast<std::int16_t>(year);
    // The quarter's last month: for 2 it is 6, so the period runs from 1 April (6 - 2 = 4) to 30
    // June.
    int last = quarter * 3;
    days = {{y, static_cast<std::uint8_t>(last - 2), 1},
            {y, static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(ledger::days_in_month(year, last))}};
    return true;
}

// The period that --monat, --quartal, --von and --bis give, as their values are read.
class period_values final : public ledger::option_value_reader {
public:
    explicit period_values(period& days) noexcept : days_(days) {}

    bool read(std::string_view option, std::string_view value) noexcept override
    {
        // Whatever is not --monat or --quartal is read as a date, and only --von fills the first
        // day. All options write into the same period, so a mixture overwrites parts of it;
        // read_command_line refuses mixtures afterwards.
        return option == "--monat"     ? read_month(value, days_)
               : option == "--quartal" ? read_quarter(value, days_)
                                       : ledger::read_date_argument(run.errors, value, option == "--von" ? days_.from : days_.to);
    }

private:
    period& days_;
};

// Options only, each once: --monat M, --quartal Q, --von D, --bis D (also written --monat=M), and --csv;
// exactly one period: --monat, --quartal, or --von with --bis.
int read_command_line(int argc, const char* const* argv, request& wanted)
{
    // The order counts: the flags below are taken from these places by index. --csv is the one
    // marked as taking no value.
    std::array<ledger::reading_option, 5> options{{{"--csv", false}, {"--monat"}, {"--quartal"}, {"--von"}, {"--bis"}}};
    period days;
    period_values values(days);
    switch (ledger::read_reading_options(run.errors, argc, argv, options, true, values)) {
    case ledger::options_outcome::read:
        break;
    case ledger::options_outcome::call_refused:
        return refuse_call();
    case ledger::options_outcome::value_refused:
        return exit_problems;
    }
    wanted.csv = options[0].given;
    bool month_given = options[1].given;
    bool quarter_given = options[2].given;
    bool from_given = options[3].given;
    bool to_given = options[4].given;
    // --von and --bis count as one period together. --monat with --bis gives 2 and is refused;
    // --von alone gives 1, so the second half of the test below has to catch it.
    int periods = int{month_given} + int{quarter_given} + int{from_given || to_given};
    if (periods != 1 || from_given != to_given) {
        ledger::write_message(run.errors, text::ustva_one_period);
        return refuse_call();
    }
    // Only --von and --bis can get here, as a month or quarter runs forwards by construction. The
    // same day for both is a valid period of one day.
    if (days.to < days.from) {
        char from[ledger::iso_date_length];
        char to[ledger::iso_date_length];
        ledger::write_iso_date(days.from, from);
        ledger::write_iso_date(days.to, to);
        ledger::write_message(run.errors, text::ustva_span_backwards, std::string_view(to, sizeof to),
                              std::string_view(from, sizeof from));
        return exit_problems;
    }
    // Stored only after all checks, so a refused call leaves the wanted period as it was.
    wanted.days = days;
    return exit_shown;
}

// The books' tax account files, found by their SKR04 numbers in the head lines of the folder's account
// files; a number the books do not carry leaves its slot empty.
int find_tax_accounts(tax::tax_account_names& accounts)
{
    for (std::size_t slot = 0; slot < tax::key_count; ++slot) {
        std::int32_t number = tax::tax_account_number(tax::kind_of_slot(slot), tax::rate_of_slot(slot));
        ledger::number_lookup found;
        switch (ledger::find_account_by_number(number, found)) {
        case ledger::number_lookup_outcome::found: {
            std::string_view file_name = found.file.c_str();
            // Cuts the ending off the file name, so that Kasse.hb leaves Kasse.
            accounts.names[slot].assign(file_name.substr(0, file_name.size() - ledger::account_file_ending.size()));
            break;
        }
        // Not an error: books need not carry an account for every rate. The empty name shows up
        // only if cross_check has a difference to tell for this slot.
        case ledger::number_lookup_outcome::not_found:
            break;
        // With two files under one number it is open which one the tax was booked on, so the run
        // stops before any figure is made.
        case ledger::number_lookup_outcome::ambiguous:
            ledger::write_message(run.errors, text::ustva_tax_account_twice, number, found.file.c_str(),
                                  found.other_file.c_str());
            return exit_problems;
        // The system's refusals end with exit_failed, unlike the doubled number above, which is a
        // fault in the books and ends with exit_problems.
        case ledger::number_lookup_outcome::cannot_list:
            ledger::write_message(run.errors, text::cannot_list_folder, ledger::reason_of(found.problem.why));
            return exit_failed;
        case ledger::number_lookup_outcome::cannot_read:
            ledger::write_message(run.errors, text::cannot_read, found.problem.name(),
                                  ledger::reason_of(found.problem.why));
            return exit_failed;
        }
    }
    return exit_shown;
}

// Every booking dated in the period goes into the sums; every problem of the journal is told.
class period_bookings final : public ledger::journal_visitor {
public:
    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        // The date of the document decides, and both end days count. Bookings outside the period
        // are passed over without a message.
        if (run.wanted.days.from <= booking.document_date && booking.document_date <= run.wanted.days.to)
            tax::add_to_return(booking, run.accounts, run.sums);
    }
    void problem(const ledger::journal_problem& problem, std::int64_t line) noexcept override
    {
        ledger::write_journal_problem(run.errors, problem, line);
    }
};

int read_journal()
{
    // Holds nothing of its own; what it gathers goes into run.sums and run.errors.
    static period_bookings visitor;
    return ledger::read_journal_of_folder(run.reader, visitor, run.errors, exit_problems, exit_failed);
}

// An amount as text: cents with a decimal point (a comma in CSV), or whole euros.
struct amount_field {
    std::array<char, ledger::cents_text_capacity> bytes{};
    std::size_t length = 0;

    // Points into this object, so it may be used only while the field lives. A temporary lasts
    // until the end of the full expression, which covers the calls below.
    std::string_view view() const { return {bytes.data(), length}; }
};

amount_field cents_of(std::int64_t cents)
{
    amount_field field;
    field.length = ledger::write_cents(cents, field.bytes.data());
    // The text ends in a point and two digits, so the point is the third character from the end:
    // 1234.56 has length 7 and the point at index 4.
    if (run.wanted.csv)
        field.bytes[field.length - 3] = ',';
    return field;
}

amount_field euros_of(std::int64_t cents)
{
    amount_field field;
    // Whole euros times 100 always end in .00, and taking 3 off the length drops it: 123400 cents
    // become 1234.00 and then 1234.
    field.length = ledger::write_cents(tax::whole_euros(cents) * 100, field.bytes.data()) - 3;
    return field;
}

void write_return_line(std::string_view kz, std::string_view label, std::string_view base, std::string_view tax_text)
{
    if (!run.wanted.csv) {
        ledger::write_formatted(run.output, text::ustva_line, kz, label, base, tax_text);
        return;
    }
    // Every field is the kit's own text or a number: none holds a ';' or a '"'.
    for (std::string_view field : {kz, label, base})
        ledger::write_text(run.output, field), ledger::write_text(run.output, ";");
    // The last field stands outside the loop so that no semicolon follows it.
    ledger::write_text(run.output, tax_text);
    ledger::write_text(run.output, "\n");
}

void write_return(const tax::return_figures& figures)
{
    // The period is named only in the table's head; the CSV output begins with its fixed head
    // line.
    if (run.wanted.csv) {
        ledger::write_text(run.output, text::ustva_csv_head);
    } else {
        char from[ledger::german_date_length];
        char to[ledger::german_date_length];
        ledger::write_german_date(run.wanted.days.from, from);
        ledger::write_german_date(run.wanted.days.to, to);
        ledger::write_formatted(run.output, text::ustva_head, std::string_view(from, sizeof from),
                                std::string_view(to, sizeof to));
    }
    // Bases are shown in whole euros, taxes to the cent. Lines without a base or a number pass
    // empty texts, so every CSV line keeps four fields.
    write_return_line("81", text::ustva_label_81, euros_of(figures.base_19).view(), cents_of(figures.tax_19).view());
    write_return_line("86", text::ustva_label_86, euros_of(figures.base_7).view(), cents_of(figures.tax_7).view());
    write_return_line("35", text::ustva_label_35, euros_of(figures.base_other).view(),
                      cents_of(figures.tax_other).view());
    write_return_line("", text::ustva_label_output_by_hand, "", cents_of(figures.output_by_hand).view());
    write_return_line("66", text::ustva_label_66, "", cents_of(figures.input_tax).view());
    write_return_line("", text::ustva_label_input_by_hand, "", cents_of(figures.input_by_hand).view());
    write_return_line("83", text::ustva_label_83, "", cents_of(figures.due).view());
}

// Tells each key whose tax lines differ from what lines with a tax field booked on its tax account; gives
// true where there is none.
bool cross_check()
{
    bool agrees = true;
    const bool csv = run.wanted.csv;
    // cents_of looks at this flag, and with CSV on a message would say 19,00 for 1900 cents. The
    // loop must not return early, or the flag would not be put back.
    run.wanted.csv = false;  // the messages write amounts with a decimal point
    for (std::size_t slot = 0; slot < tax::key_count; ++slot) {
        if (run.sums.field_tax[slot] == run.sums.field_movement[slot])
            continue;
        agrees = false;
        // No net amount, so write_tax_field gives the key alone, such as USt19.
        tax::tax_field key{tax::kind_of_slot(slot), tax::rate_of_slot(slot), false, 0};
        char key_text[tax::max_tax_field_length];
        std::size_t key_length = tax::write_tax_field(key, key_text, sizeof key_text);
        std::string_view account = run.accounts.names[slot].view();
        ledger::write_message(run.errors, text::ustva_difference, std::string_view(key_text, key_length),
                              cents_of(run.sums.field_tax[slot]).view(),
                              tax::tax_account_number(key.kind, key.rate),
                              account.empty() ? text::ustva_no_tax_account : account,
                              cents_of(run.sums.field_movement[slot]).view());
    }
    run.wanted.csv = csv;
    return agrees;
}

int make_return()
{
    if (int status = find_tax_accounts(run.accounts); status != exit_shown)
        return status;
    if (int status = read_journal(); status != exit_shown)
        return status;
    tax::return_figures figures;
    // Refused sums end the run before the first line of the return is written.
    if (!tax::figures_of(run.sums, figures)) {
        ledger::write_message(run.errors, text::sum_too_large);
        return exit_failed;
    }
    write_return(figures);
    // The return is already written at this point. A difference does not hold it back but adds
    // messages and turns the status into exit_problems.
    return cross_check() ? exit_shown : exit_problems;
}

// Every way out of show_return passes through here with both writers, refused calls included.
int finish(int status) { return ledger::finish_reading_run(run.output, run.errors, status, exit_failed); }

}  // namespace

int show_return(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.output, ledger::standard_output);
    // Has to come before read_command_line, which already writes its refusals to this writer.
    ledger::start_writing(run.errors, ledger::standard_error);

    if (int status = read_command_line(argc, argv, run.wanted); status != exit_shown)
        return finish(status);
    return finish(make_return());
}

}  // namespace ustva
