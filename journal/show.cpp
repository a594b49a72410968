#include "show.h"

#include "books/account_file.h"
#include "books/account_lookup.h"
#include "books/booking_input.h"
#include "books/books_unit.h"
#include "text/field_write.h"
#include "journal/journal_check.h"
#include "journal/journal_read.h"
#include "kit/messages.h"
#include "journal/reader_steps.h"
#include "system/system_file.h"
#include "kit/system_reason.h"
#include "text/text_stream.h"

#include <array>
#include <cstdint>
#include <optional>

namespace journal {

namespace {

namespace text = ledger::messages;

// What the command line asks for.
struct request {
    std::optional<ledger::calendar_date> from;  // --von
    std::optional<ledger::calendar_date> to;    // --bis
    bool account_given = false;                 // --konto
    std::string_view account_argument;
    std::string_view account;  // the short name of its account file
    bool csv = false;
};

// Everything a run holds, with static lifetime.
struct show_run {
    request wanted;
    ledger::text_reader reader;
    ledger::text_writer output;
    ledger::text_writer errors;
};

show_run run;

int refuse_call()
{
    ledger::write_message(run.errors, text::journal_call);
    return exit_problems;
}

bool read_date(std::string_view argument, std::optional<ledger::calendar_date>& date)
{
    ledger::calendar_date read;
    if (!ledger::read_date_argument(run.errors, argument, read))
        return false;
    date = read;
    return true;
}

// A word of digits that names no account file names the account file whose head line carries that number,
// as in buchen. Gives the exit status of the command line.
int find_by_number(std::string_view given, std::string_view& short_name)
{
    static ledger::number_lookup found;
    std::int32_t number = 0;
    ledger::account_file_name file_name;
    if (!ledger::scan_account_number_word(given, number) || !ledger::make_account_file_name(given, file_name) ||
        ledger::kind_of_name(file_name.c_str()) == ledger::name_kind::file) {
        short_name = ledger::short_name_of(given);
        return exit_shown;
    }
    switch (ledger::find_account_by_number(number, found)) {
    case ledger::number_lookup_outcome::found: {
        std::string_view file = found.file.c_str();
        short_name = file.substr(0, file.size() - ledger::account_file_ending.size());
        return exit_shown;
    }
    case ledger::number_lookup_outcome::not_found:
        ledger::write_message(run.errors, text::account_number_unknown, given, file_name.c_str());
        return exit_problems;
    case ledger::number_lookup_outcome::ambiguous:
        ledger::write_message(run.errors, text::account_number_twice, given, found.file.c_str(),
                              found.other_file.c_str());
        return exit_problems;
    case ledger::number_lookup_outcome::cannot_list:
        ledger::write_message(run.errors, text::cannot_list_folder, ledger::reason_of(found.problem.why));
        break;
    case ledger::number_lookup_outcome::cannot_read:
        ledger::write_message(run.errors, text::cannot_read, found.problem.name(),
                              ledger::reason_of(found.problem.why));
        break;
    }
    return exit_failed;
}

// The account that --konto names, as the short name of its account file: a name, or a number.
int choose_account(std::string_view given, std::string_view& short_name)
{
    ledger::account_file_name file_name;
    if (!ledger::is_account_word(given) || !ledger::make_account_file_name(given, file_name)) {
        ledger::write_message(run.errors, text::bad_account_name, given);
        return exit_problems;
    }
    return find_by_number(given, short_name);
}

// The values of --von, --bis and --konto as they are read; a refused one leaves its exit status.
class request_values final : public ledger::option_value_reader {
public:
    explicit request_values(request& wanted) noexcept : wanted_(wanted) {}

    bool read(std::string_view option, std::string_view value) noexcept override
    {
        if (option == "--konto")
            status = choose_account(value, wanted_.account);
        else if (!read_date(value, option == "--von" ? wanted_.from : wanted_.to))
            status = exit_problems;
        return status == exit_shown;
    }

    int status = exit_shown;

private:
    request& wanted_;
};

// Options only, each once: --von D, --bis D, --konto K (also written --von=D), and --csv.
int read_command_line(int argc, const char* const* argv, request& wanted)
{
    std::array<ledger::reading_option, 4> options{{{"--csv", false}, {"--von"}, {"--bis"}, {"--konto"}}};
    request_values values(wanted);
    switch (ledger::read_reading_options(run.errors, argc, argv, options, true, values)) {
    case ledger::options_outcome::read:
        break;
    case ledger::options_outcome::call_refused:
        return refuse_call();
    case ledger::options_outcome::value_refused:
        return values.status;
    }
    wanted.csv = options[0].given;
    wanted.account_given = options[3].given;
    return exit_shown;
}

bool in_range(const ledger::journal_booking& booking, const request& wanted)
{
    return !(wanted.from && booking.document_date < *wanted.from) && !(wanted.to && *wanted.to < booking.document_date);
}

// An amount of cents as text, with a decimal point on the screen and a decimal comma in CSV.
struct amount_field {
    std::array<char, ledger::cents_text_capacity> bytes{};
    std::size_t length = 0;

    std::string_view view() const { return {bytes.data(), length}; }
};

amount_field amount_of(std::int64_t cents, bool comma)
{
    amount_field field;
    field.length = ledger::write_cents(cents, field.bytes.data());
    if (comma)
        field.bytes[field.length - 3] = ',';
    return field;
}

struct date_field {
    std::array<char, ledger::german_date_length> bytes{};
    std::string_view view() const { return {bytes.data(), bytes.size()}; }
};

date_field date_of(const ledger::calendar_date& date)
{
    date_field field;
    ledger::write_german_date(date, field.bytes.data());
    return field;
}

// One CSV field: quoted where it holds a ';' or a '"' (which is doubled). A text that a spreadsheet would
// take for a formula (beginning with =, +, - or @) gets a "'" in front, so that it stays text.
void write_csv_field(std::string_view field)
{
    bool quoted = field.find_first_of(";\"") != std::string_view::npos;
    bool guarded = !field.empty() && std::string_view("=+-@").find(field[0]) != std::string_view::npos;
    if (quoted)
        ledger::write_text(run.output, "\"");
    if (guarded)
        ledger::write_text(run.output, "'");
    for (std::size_t from = 0; from < field.size();) {
        std::size_t quote = field.find('"', from);
        std::size_t end = quote == std::string_view::npos ? field.size() : quote + 1;
        ledger::write_text(run.output, field.substr(from, end - from));
        if (quote != std::string_view::npos)
            ledger::write_text(run.output, "\"");
        from = end;
    }
    if (quoted)
        ledger::write_text(run.output, "\"");
}

void write_csv_line(std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            ledger::write_text(run.output, ";");
        write_csv_field(field);
        first = false;
    }
    ledger::write_text(run.output, "\n");
}

// Adds cents to a sum; false where the sum would leave the range.
bool add_to(std::int64_t& sum, std::int64_t cents) { return !__builtin_add_overflow(sum, cents, &sum); }

// What both views share: each problem of the journal told as it comes, and a heading written once, before
// the first line (a journal that cannot be read shows nothing).
class journal_view : public ledger::journal_visitor {
public:
    void problem(const ledger::journal_problem& problem, std::int64_t line) noexcept override
    {
        ledger::write_journal_problem(run.errors, problem, line);
    }

protected:
    ~journal_view() = default;

    // Gives true the first time only.
    bool head_due()
    {
        bool due = !head_written_;
        head_written_ = true;
        return due;
    }

private:
    bool head_written_ = false;
};

// The Nummer as a CSV field.
amount_field nummer_field(std::int32_t nummer)
{
    amount_field field = amount_of(std::int64_t{nummer} * 100, false);
    field.length -= 3;  // the decimals
    return field;
}

// The listing: every booking in range, and a sum for each unit.
class listing final : public journal_view {
public:
    static constexpr std::size_t max_units = 16;

    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        if (!in_range(booking, run.wanted))
            return;
        write_head();
        write_line(booking);
        add_to_sums(booking);
    }
    void write_head()
    {
        if (!head_due())
            return;
        ledger::write_text(run.output, run.wanted.csv ? text::csv_listing_head : text::listing_head);
    }

    // Gives false where a sum left the range of the books.
    bool write_sums()
    {
        write_head();
        if (overflow_) {
            ledger::write_message(run.errors, text::sum_too_large);
            return false;
        }
        if (!run.wanted.csv)
            ledger::write_text(run.output, "\n");
        if (count_ == 0 && !run.wanted.csv)
            ledger::write_formatted(run.output, text::listing_sum_of_nothing, text::sum_label, amount_of(0, false).view());
        for (std::size_t i = 0; i < count_; ++i) {
            amount_field sum = amount_of(sums_[i].cents, run.wanted.csv);
            if (run.wanted.csv)
                write_csv_line({"", "", "", "", "", sum.view(), sums_[i].unit.view(), text::sum_label});
            else
                ledger::write_formatted(run.output, text::listing_sum, text::sum_label, sum.view(), sums_[i].unit.view());
        }
        if (units_left_out_)
            ledger::write_message(run.errors, text::too_many_units, static_cast<std::int32_t>(max_units),
                                  static_cast<std::int32_t>(max_units));
        return true;
    }

private:
    struct unit_sum {
        ledger::fixed_text<ledger::max_journal_unit> unit;
        std::int64_t cents = 0;
    };

    void write_line(const ledger::journal_booking& booking)
    {
        date_field date = date_of(booking.document_date);
        amount_field amount = amount_of(booking.cents, run.wanted.csv);
        if (run.wanted.csv) {
            write_csv_line({nummer_field(booking.nummer).view(), date.view(), booking.beleg.view(),
                            booking.debit.view(), booking.credit.view(), amount.view(), booking.unit.view(),
                            booking.text.view()});
            return;
        }
        ledger::write_formatted(run.output, text::listing_line, booking.nummer, date.view(), booking.beleg.view(),
                                booking.debit.view(), booking.credit.view(), amount.view());
        if (booking.text.length == 0) {
            ledger::write_text(run.output, booking.unit.view());
        } else {
            ledger::write_padded(run.output, booking.unit.view(), 4, ledger::alignment::left);
            ledger::write_text(run.output, " ");
            ledger::write_text(run.output, booking.text.view());
        }
        ledger::write_text(run.output, "\n");
    }

    void add_to_sums(const ledger::journal_booking& booking)
    {
        for (std::size_t i = 0; i < count_; ++i) {
            if (sums_[i].unit.view() == booking.unit.view()) {
                overflow_ = overflow_ || !add_to(sums_[i].cents, booking.cents);
                return;
            }
        }
        if (count_ == max_units) {
            units_left_out_ = true;
            return;
        }
        sums_[count_].unit = booking.unit;
        sums_[count_].cents = booking.cents;
        ++count_;
    }

    std::array<unit_sum, max_units> sums_{};
    std::size_t count_ = 0;
    bool overflow_ = false;
    bool units_left_out_ = false;
};

// The balance of an account, Haben less Soll (a credit balance is above zero), with the unit of its latest
// booking.
struct balance {
    std::int64_t soll = 0;
    std::int64_t haben = 0;
    std::int64_t saldo = 0;
    ledger::fixed_text<ledger::max_journal_unit> unit;
    bool overflow = false;

    // Books the booking's sides that fall on the account; false where it has none.
    bool add(const ledger::journal_booking& booking, std::string_view account)
    {
        bool debit = booking.debit.view() == account;
        bool credit = booking.credit.view() == account;
        if (!debit && !credit)
            return false;
        if (debit)
            overflow = overflow || !add_to(soll, booking.cents) || !add_to(saldo, -booking.cents);
        if (credit)
            overflow = overflow || !add_to(haben, booking.cents) || !add_to(saldo, booking.cents);
        unit = booking.unit;
        return true;
    }
};

std::string_view side_of(std::int64_t saldo)
{
    return saldo < 0 ? text::debit_balance_mark : saldo > 0 ? text::credit_balance_mark : text::zero_balance_mark;
}

// The balance of the account's bookings dated before --von: the Kontoblatt's opening balance.
class opening_balance final : public ledger::journal_visitor {
public:
    balance before;

    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        if (booking.document_date < *run.wanted.from)
            before.add(booking, run.wanted.account);
    }
    void problem(const ledger::journal_problem&, std::int64_t) noexcept override {}  // told by the main reading
};

// The Kontoblatt: every booking in range that falls on the account, with the running balance.
class account_sheet final : public journal_view {
public:
    explicit account_sheet(const balance& opening) : opening_(opening), running_(opening) {}

    void booking(const ledger::journal_booking& booking, std::int64_t) noexcept override
    {
        if (!in_range(booking, run.wanted))
            return;
        if (!running_.add(booking, run.wanted.account))
            return;
        write_head();
        bool debit = booking.debit.view() == run.wanted.account;
        bool credit = booking.credit.view() == run.wanted.account;
        std::string_view counter = debit ? booking.credit.view() : booking.debit.view();
        shown_soll_ += debit ? booking.cents : 0;
        shown_haben_ += credit ? booking.cents : 0;
        bool csv = run.wanted.csv;
        date_field date = date_of(booking.document_date);
        amount_field amount = amount_of(booking.cents, csv);
        amount_field saldo = amount_of(magnitude(running_.saldo), csv);
        std::string_view soll = debit ? amount.view() : std::string_view{};
        std::string_view haben = credit ? amount.view() : std::string_view{};
        if (csv) {
            write_csv_line({date.view(), nummer_field(booking.nummer).view(), booking.beleg.view(), counter, soll,
                            haben, saldo.view(), side_of(running_.saldo), booking.unit.view()});
        } else {
            ledger::write_formatted(run.output, text::account_sheet_line, date.view(), booking.nummer,
                                    booking.beleg.view(), counter, soll, haben);
            write_balance(saldo, running_.saldo, booking.unit.view());
        }
    }
    // The heading and the opening balance, once, before the first line.
    void write_head()
    {
        if (!head_due())
            return;
        const balance& opening = opening_;
        if (run.wanted.csv)
            ledger::write_text(run.output, text::csv_account_sheet_head);
        else
            ledger::write_formatted(run.output, text::account_sheet_head, run.wanted.account);
        if (!run.wanted.from)
            return;
        amount_field saldo = amount_of(magnitude(opening.saldo), run.wanted.csv);
        std::string_view unit = opening.unit.length > 0 ? opening.unit.view() : ledger::unit_without_entries;
        if (run.wanted.csv)
            write_csv_line({"", "", "", text::opening_label, "", "", saldo.view(), side_of(opening.saldo), unit});
        else
        {
            ledger::write_formatted(run.output, text::account_sheet_opening, text::opening_label);
            write_balance(saldo, opening.saldo, unit);
        }
    }

    bool write_sums()
    {
        write_head();
        if (running_.overflow) {
            ledger::write_message(run.errors, text::sum_too_large);
            return false;
        }
        bool csv = run.wanted.csv;
        amount_field soll = amount_of(shown_soll_, csv);
        amount_field haben = amount_of(shown_haben_, csv);
        amount_field saldo = amount_of(magnitude(running_.saldo), csv);
        std::string_view unit = running_.unit.length > 0 ? running_.unit.view() : ledger::unit_without_entries;
        if (csv)
            write_csv_line({"", "", "", text::sum_label, soll.view(), haben.view(), saldo.view(),
                            side_of(running_.saldo), unit});
        else
        {
            ledger::write_formatted(run.output, text::account_sheet_sum, text::sum_label, soll.view(), haben.view());
            write_balance(saldo, running_.saldo, unit);
        }
        return true;
    }

private:
    static void write_balance(const amount_field& amount, std::int64_t saldo, std::string_view unit)
    {
        ledger::write_formatted(run.output, text::account_sheet_balance, amount.view(), side_of(saldo), unit);
    }

    static std::int64_t magnitude(std::int64_t cents) { return cents < 0 ? -cents : cents; }

    balance opening_;
    balance running_;
    std::int64_t shown_soll_ = 0;  // the sums of the lines shown (within the sums of running_, so in range)
    std::int64_t shown_haben_ = 0;
};

// Reads the journal of the current folder through visitor; gives the exit status of the reading.
int read_journal(ledger::journal_visitor& visitor)
{
    return ledger::read_journal_of_folder(run.reader, visitor, run.errors, exit_problems, exit_failed);
}

int show_listing()
{
    static listing shown;
    int status = read_journal(shown);
    if (status != exit_failed && !shown.write_sums())
        status = exit_failed;
    return status;
}

int show_account_sheet()
{
    static opening_balance opening;
    if (run.wanted.from)
        if (int status = read_journal(opening); status == exit_failed)
            return status;
    static account_sheet sheet(opening.before);
    int status = read_journal(sheet);
    if (status != exit_failed && !sheet.write_sums())
        status = exit_failed;
    return status;
}

int finish(int status) { return ledger::finish_reading_run(run.output, run.errors, status, exit_failed); }

}  // namespace

int show(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    if (int status = read_command_line(argc, argv, run.wanted); status != exit_shown)
        return finish(status);
    return finish(run.wanted.account_given ? show_account_sheet() : show_listing());
}

}  // namespace journal
