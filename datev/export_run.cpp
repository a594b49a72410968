/*
 * Turns the journal of the current folder into an EXTF file of booking rows, or of the names of
 * the accounts those rows use. run_export fills the shared run from the command line; export_stack
 * then collects the bookings of the period, has make_rows form rows from them, and builds the
 * whole output in memory. Writing comes last, so a refusal on the way leaves no partial output.
 * Every step hands on an exit status, where exit_written also means "go on", and messages go to
 * run.errors. The period must be settled before rows and header are built, and the rows before the
 * account names.
 */
#include "export_run.h"

#include "books/account_file.h"
#include "books/account_lookup.h"
#include "kit/command_line.h"
#include "export/extf_rows.h"
#include "export/windows1252.h"
#include "text/field_write.h"
#include "journal/journal_check.h"
#include "kit/messages.h"
#include "journal/reader_steps.h"
#include "report/whole_file.h"
#include "text/text_stream.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace datev {

namespace {

namespace text = ledger::messages;
namespace exchange = ledger::exchange;

// Compared with the finished rows, not with the journal lines read; one row more refuses the whole
// export.
inline constexpr std::size_t max_rows = 99999;
// A longer booking text is cut to this length and reported with its journal line, but the row is
// still written.
inline constexpr std::size_t max_text = 60;
// Unlike a booking text, a longer user name is refused while the options are read, so the header
// never holds a shortened one.
inline constexpr std::size_t max_user = 25;
// Applies to the name as finally chosen, whether it came from the chart or from the account's head
// line.
inline constexpr std::size_t max_account_title = 40;

// What the command line asks for.
struct request {
    // Zero is never exported: both numbers are required options, and read_number refuses anything
    // below their least value.
    std::int64_t berater = 0;
    std::int64_t mandant = 0;
    // These flags tell a given date from a default one. choose_period fills the dates that were
    // not given, so from, to and year_start may be relied on only after it has accepted the
    // period.
    bool from_given = false, to_given = false, year_given = false;
    ledger::calendar_date from, to, year_start;
    std::int64_t account_length = 4;  // --sachkontenlaenge
    bool lock = false;                // --festschreiben
    bool replace = false;             // --ersetzen
    bool names = false;               // --konten
    // Both texts are views without a copy, so the argument strings they point into must live until
    // the output is written.
    std::string_view user;            // --benutzer
    std::string_view output;          // --ausgabe; empty: standard output
};

// Reader, writers and wishes of one run. The helpers reach them through the one object below
// instead of parameters, so run_export must start both writers before anything can report a
// message.
struct export_run {
    request wanted;
    ledger::text_reader reader;
    ledger::text_writer output;
    ledger::text_writer errors;
};

export_run run;

// A count or line number for a message, which takes 32 bits.
std::int32_t small(std::int64_t value) { return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX)); }

// For mistakes in the shape of the call, where the user needs to see how it is written. A bad
// value has had its own message and does not come through here.
int refuse_call()
{
    ledger::write_message(run.errors, text::datev_call);
    return exit_refused;
}

// Accepts plain decimal digits without sign or leading zero, and leaves number untouched on
// refusal. "0042" is refused even where 42 would be in range, and so is an empty argument.
bool read_number(std::string_view option, std::string_view argument, std::int64_t least, std::int64_t most,
                 std::int64_t& number)
{
    std::int64_t value = 0;
    // At most nine digits keep the value below 1,000,000,000, so neither the sum below nor the
    // range check can overflow. The size test for empty comes first because argument[0] needs a
    // character.
    bool digits = !argument.empty() && argument.size() <= 9 && argument[0] != '0' &&
                  argument.find_first_not_of("0123456789") == std::string_view::npos;
    for (char c : argument)
        value = digits ? value * 10 + (c - '0') : 0;
    if (!digits || value < least || value > most) {
        ledger::write_message(run.errors, text::datev_bad_number, option, argument, small(least), small(most));
        return false;
    }
    number = value;
    return true;
}

// Checks one option's value and stores it; false means the message has already been written.
// Checks that need several dates together wait for choose_period, since the options may come in
// any order.
bool read_value(std::string_view option, std::string_view value, request& wanted)
{
    if (option == "--berater")
        return read_number(option, value, 1001, 9999999, wanted.berater);
    if (option == "--mandant")
        return read_number(option, value, 1, 99999, wanted.mandant);
    if (option == "--sachkontenlaenge")
        return read_number(option, value, 4, 8, wanted.account_length);
    // The flag is set even when the date turns out to be bad. That does no harm, because a false
    // result ends the run before the flag is looked at.
    if (option == "--von")
        return wanted.from_given = true, ledger::read_date_argument(run.errors, value, wanted.from);
    if (option == "--bis")
        return wanted.to_given = true, ledger::read_date_argument(run.errors, value, wanted.to);
    if (option == "--wj-beginn")
        return wanted.year_given = true, ledger::read_date_argument(run.errors, value, wanted.year_start);
    if (option == "--benutzer") {
        std::string encoded;
        bool cut = false;
        // A trial conversion with replacing off: the name must fit and convert as it stands,
        // whatever --ersetzen says. Only the verdict is used here; append_header converts the
        // stored text again with the same limits.
        exchange::conversion done = exchange::append_windows1252(value, false, max_user, encoded, cut);
        if (done.refused || cut || value.find_first_of("\"\r\n") != std::string_view::npos) {
            ledger::write_message(run.errors, text::datev_user_too_long, value);
            return false;
        }
        wanted.user = value;
        return true;
    }
    // What is left is --ausgabe, which is not compared by name. A new option with a value
    // therefore needs its branch above this point, or its value would become the output path.
    std::size_t separator = value.find_last_of("/\\");
    // Only the part behind the last slash or backslash is tested, so that "out/kasse.hb" is
    // recognised as an account file and not chosen as the place to write.
    if (value.empty() || ledger::has_account_file_ending(separator == std::string_view::npos ? value : value.substr(separator + 1))) {
        ledger::write_message(run.errors, text::datev_output_is_account, value);
        return false;
    }
    wanted.output = value;
    return true;
}

// The value of each option as it is read.
class request_values final : public ledger::option_value_reader {
public:
    explicit request_values(request& wanted) noexcept : wanted_(wanted) {}

    bool read(std::string_view option, std::string_view value) noexcept override
    {
        return read_value(option, value, wanted_);
    }

private:
    request& wanted_;
};

// Options only, each once: the ones with a value (also written --von=D), and three switches.
int read_command_line(int argc, const char* const* argv, request& wanted)
{
    // The order matters: the code below takes the two required options from places 0 and 1 and the
    // switches from places 8 to 10. Moving or inserting an entry means changing those numbers too.
    std::array<ledger::reading_option, 11> options{{{"--berater"},
                                                    {"--mandant"},
                                                    {"--von"},
                                                    {"--bis"},
                                                    {"--wj-beginn"},
                                                    {"--sachkontenlaenge"},
                                                    {"--benutzer"},
                                                    {"--ausgabe"},
                                                    {"--festschreiben", false},
                                                    {"--ersetzen", false},
                                                    {"--konten", false}}};
    request_values values(wanted);
    switch (ledger::read_reading_options(run.errors, argc, argv, options, false, values)) {
    case ledger::options_outcome::read:
        break;
    case ledger::options_outcome::call_refused:
        return refuse_call();
    // read_value has already said what is wrong with the value, so the call line is not added.
    case ledger::options_outcome::value_refused:
        return exit_refused;
    }
    wanted.lock = options[8].given;
    wanted.replace = options[9].given;
    wanted.names = options[10].given;
    // Runs after all arguments are read, so the two options may stand anywhere. The first one
    // missing is named, followed by the call line.
    for (std::size_t needed = 0; needed < 2; ++needed) {
        if (!options[needed].given) {
            ledger::write_message(run.errors, text::datev_option_missing, options[needed].name);
            return refuse_call();
        }
    }
    return exit_written;
}


// The creation time in UTC: SOURCE_DATE_EPOCH (seconds since 1970) where it is set, as for reproducible
// files; else the clock.
struct creation_time {
    ledger::utc_time time;
    int milliseconds = 0;
};

// Splits the seconds into a day count and the rest of the day. 90061 seconds give day 1 and a rest
// of 3661, which is 1970-01-02 at 01:01:01.
creation_time now()
{
    creation_time made;
    std::int64_t seconds = 0;
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    std::string_view digits = fixed != nullptr ? fixed : "";
    // A value that is empty, longer than 11 characters or not all digits is passed over without a
    // message, and the clock is used. The check also means strtoll sees nothing it could overflow
    // on or stop at.
    if (!digits.empty() && digits.size() <= 11 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        seconds = std::strtoll(fixed, nullptr, 10);
    } else {
        auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        seconds = since_epoch.count() / 1000;
        // Only the clock sets milliseconds; with a fixed time they stay 0, so two runs give the
        // same header.
        made.milliseconds = static_cast<int>(since_epoch.count() % 1000);
    }
    // Keeps the year at four digits, which the compact date in the header relies on for its fixed
    // width.
    seconds = std::min<std::int64_t>(seconds, 253402300799);  // 9999-12-31T23:59:59Z at most
    std::int64_t rest = seconds % 86400;
    ledger::civil_day day = ledger::civil_day_of(seconds / 86400);
    made.time.date = {static_cast<std::int16_t>(day.year), static_cast<std::uint8_t>(day.month),
                      static_cast<std::uint8_t>(day.day)};
    made.time.hour = static_cast<std::uint8_t>(rest / 3600);
    made.time.minute = static_cast<std::uint8_t>(rest / 60 % 60);
    made.time.second = static_cast<std::uint8_t>(rest % 60);
    return made;
}

// Pads with zeros on the left but never shortens: 7 in width 2 gives "07", while 123 in width 2
// stays "123". Callers pass values that are not negative, as a minus sign would land behind the
// zeros.
void append_digits(std::string& out, std::int64_t value, std::size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Year, month and day without separators, so 5 March 2024 becomes 20240305.
void append_compact_date(std::string& out, const ledger::calendar_date& date)
{
    append_digits(out, date.year, 4);
    append_digits(out, date.month, 2);
    append_digits(out, date.day, 2);
}

// The last day of the fiscal year that begins on start.
ledger::calendar_date year_end(const ledger::calendar_date& start)
{
    // Goes to the same date one year later and then one day back. A start on 2023-07-01 gives
    // 2024-07-01 and from there 2024-06-30; a start on 1 January ends on 31 December of its own
    // year.
    ledger::calendar_date end = start;
    ++end.year;
    // Only a start on 29 February gets here, since the next year lacks that day. The 28th is
    // already the last day of the fiscal year, so no further day is taken off.
    if (end.day > ledger::days_in_month(end.year, end.month))
        end.day = static_cast<std::uint8_t>(ledger::days_in_month(end.year, end.month));
    else if (end.day > 1)
        --end.day;
    else if (end.month > 1)
        --end.month, end.day = static_cast<std::uint8_t>(ledger::days_in_month(end.year, end.month));
    else
        --end.year, end.month = 12, end.day = 31;
    return end;
}

// The fiscal year and the period: given, or the calendar year of the first booking (of the creation time
// where the journal has none).
bool choose_period(request& wanted, const ledger::calendar_date& first_booked)
{
    // A given --von decides the calendar year before --bis does, and the first booking counts only
    // when neither is given. With --bis 2024-03-31 alone, the year starts on 2024-01-01 and the
    // period runs from there to 31 March.
    if (!wanted.year_given) {
        ledger::calendar_date basis = wanted.from_given ? wanted.from : wanted.to_given ? wanted.to
                                    : first_booked;
        wanted.year_start = {basis.year, 1, 1};
    }
    ledger::calendar_date last = year_end(wanted.year_start);
    if (!wanted.from_given)
        wanted.from = wanted.year_start;
    if (!wanted.to_given)
        wanted.to = last;
    // The period must lie within one fiscal year and must not run backwards. Defaults are filled
    // in before this test, so a single given date outside the year is caught as well.
    if (wanted.from < wanted.year_start || last < wanted.to || wanted.to < wanted.from) {
        // write_iso_date fills exactly these ten characters and no end mark is added, which is why
        // the views below carry their length.
        char from[10], to[10], start[10];
        ledger::write_iso_date(wanted.from, from);
        ledger::write_iso_date(wanted.to, to);
        ledger::write_iso_date(wanted.year_start, start);
        ledger::write_message(run.errors, text::datev_period_outside, std::string_view(from, 10),
                              std::string_view(to, 10), std::string_view(start, 10));
        return false;
    }
    return true;
}

// The bookings of the period, kept with their lines, and the tax line behind each net line kept. The period
// is chosen at the first booking, so that a long journal is not held whole.
class collector final : public ledger::journal_visitor {
public:
    // Keeps a reference only, so the creation time must outlive the collector.
    explicit collector(const creation_time& made) : made_(made) {}

    std::vector<exchange::numbered_booking> bookings;
    bool period_refused = false;

    void booking(const ledger::journal_booking& booking, std::int64_t line) noexcept override
    {
        // Once the period is refused, later bookings are dropped here; the refusal itself is
        // reported once, at the first booking, and finish_period passes it on at the end.
        if (!choose(booking.document_date))
            return;
        const request& wanted = run.wanted;
        bool in_period = !(booking.document_date < wanted.from) && !(wanted.to < booking.document_date);
        bool keep = in_period && !booking.tax.on_tax_line;
        // A tax line follows its net line and not its own date, so a pair is kept or dropped
        // together even when the dates fall on different sides of the period's edge.
        if (booking.tax.on_tax_line)
            keep = previous_net_ ? previous_kept_ : in_period;  // a tax line alone is refused in the period only
        // Set for a net line with a tax kind whether it was kept or not. Otherwise the tax line
        // behind a dropped net line would look like one standing alone.
        previous_net_ = booking.tax.kind != ledger::tax::tax_kind::none && !booking.tax.on_tax_line;
        previous_kept_ = keep;
        if (keep)
            bookings.push_back({booking, line});
    }
    void problem(const ledger::journal_problem& problem, std::int64_t line) noexcept override
    {
        // Reports only; whether a problem ends the run is decided by the status of
        // read_journal_of_folder.
        ledger::write_journal_problem(run.errors, problem, line);
    }
    // Chooses the period where no booking did; false where it is refused.
    bool finish_period() { return choose(made_.time.date); }

private:
    bool choose(const ledger::calendar_date& first_booked)
    {
        // The first call settles the period for good, and later dates only get the stored answer.
        // This is why finish_period can be called whether or not there were bookings.
        if (!chosen_) {
            chosen_ = true;
            period_refused = !choose_period(run.wanted, first_booked);
        }
        return !period_refused;
    }

    const creation_time& made_;
    bool chosen_ = false;
    bool previous_net_ = false;
    bool previous_kept_ = false;
};

int read_journal(collector& journal)
{
    return ledger::read_journal_of_folder(run.reader, journal, run.errors, exit_refused, exit_failed);
}

// An account as the stack names it: the number of its file's head line, zero-padded to the length.
struct account_entry {
    std::int32_t number = 0;
    std::string padded;
    std::string head_name;
};

// Looks the short name up once; gives the exit status of a refusal, or exit_written.
int find_account(std::string_view short_name, std::int64_t line, std::map<std::string, account_entry>& accounts,
                 const account_entry*& found)
{
    // Accounts recur in many rows, and a hit saves opening the file again. Only accounts that
    // passed every check are stored, so a hit needs no further test.
    auto known = accounts.find(std::string(short_name));
    if (known != accounts.end()) {
        found = &known->second;
        return exit_written;
    }
    std::string file_name = std::string(short_name) + ".hb";
    ledger::word name;
    account_entry entry;
    switch (ledger::read_head_line(file_name.c_str(), name, entry.number)) {
    case ledger::head_outcome::found:
        break;
    case ledger::head_outcome::no_head_line:
        // A file without a head line takes the same refusal as one whose head line gives no
        // number.
        entry.number = 0;
        break;
    case ledger::head_outcome::is_folder:
    case ledger::head_outcome::unreadable:
        ledger::write_message(run.errors, text::datev_account_unreadable, small(line), short_name);
        return exit_failed;
    }
    if (entry.number <= 0) {
        ledger::write_message(run.errors, text::datev_no_number, small(line), short_name);
        return exit_refused;
    }
    std::string digits = std::to_string(entry.number);
    // Must come before the padding, where the digits are subtracted from the length as unsigned
    // numbers. Account 400 at length 4 becomes "0400"; 12000 at length 4 is refused.
    if (digits.size() > static_cast<std::size_t>(run.wanted.account_length)) {
        ledger::write_message(run.errors, text::datev_number_too_long, small(line), entry.number, short_name,
                              small(run.wanted.account_length));
        return exit_refused;
    }
    entry.padded.assign(static_cast<std::size_t>(run.wanted.account_length) - digits.size(), '0');
    entry.padded += digits;
    entry.head_name = std::string(name.view());
    // The pointer stays good while further accounts are added, because a std::map does not move
    // its entries. append_row needs this, as it holds the debit account while looking up the
    // credit account.
    found = &accounts.emplace(std::string(short_name), std::move(entry)).first->second;
    return exit_written;
}

// A text field: in double quotes, an inner quote doubled.
void append_quoted(std::string& out, std::string_view windows1252)
{
    out += '"';
    for (char c : windows1252) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Writes a decimal comma and always two places: 123456 becomes "1234,56" and 5 becomes "0,05". The
// amount must not be negative, since the remainder would then carry a sign of its own.
void append_amount(std::string& out, std::int64_t cents)
{
    out += std::to_string(cents / 100);
    out += ',';
    append_digits(out, cents % 100, 2);
}

// Belegfeld 1: the Beleg upper-cased, of the characters A-Z 0-9 $ & % * + - / only.
bool make_belegfeld(std::string_view beleg, std::string& out)
{
    // Turns "re-12" into "RE-12". On a character outside the set, out keeps what was added so far,
    // so the caller must not use it after false. An empty Beleg passes and gives an empty field.
    for (char c : beleg) {
        char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        bool allowed = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ||
                       std::string_view("$&%*+-/").find(upper) != std::string_view::npos;
        if (!allowed)
            return false;
        out += upper;
    }
    return true;
}

// The header line of both files: format, version, category, its name and its format version, then the
// fields of the stack.
void append_header(std::string& out, int category, std::string_view name, int version, const creation_time& made)
{
    const request& wanted = run.wanted;
    out += "\"EXTF\";700;" + std::to_string(category) + ";";
    append_quoted(out, name);
    out += ";" + std::to_string(version) + ";";
    // Date, time and milliseconds run together as 17 digits; 09:30:05 on 31 January 2024 with no
    // milliseconds gives 20240131093005000.
    append_compact_date(out, made.time.date);
    append_digits(out, made.time.hour, 2);
    append_digits(out, made.time.minute, 2);
    append_digits(out, made.time.second, 2);
    append_digits(out, made.milliseconds, 3);
    out += ";;\"BH\";";
    std::string user;
    bool cut = false;
    // The result needs no check here, because read_value accepted this name under the same limit
    // and with replacing off.
    exchange::append_windows1252(wanted.user, false, max_user, user, cut);
    append_quoted(out, user);
    out += ";;" + std::to_string(wanted.berater) + ";" + std::to_string(wanted.mandant) + ";";
    append_compact_date(out, wanted.year_start);
    out += ";" + std::to_string(wanted.account_length) + ";";
    append_compact_date(out, wanted.from);
    out += ";";
    append_compact_date(out, wanted.to);
    out += ";";
    // The name of the stack: "Buchungen TT.MM.JJ-TT.MM.JJ", 27 characters.
    std::string stack = "Buchungen ";
    for (const ledger::calendar_date* date : {&wanted.from, &wanted.to}) {
        append_digits(stack, date->day, 2);
        stack += '.';
        append_digits(stack, date->month, 2);
        stack += '.';
        append_digits(stack, date->year % 100, 2);
        // Comparing addresses tells the first date from the second, so the hyphen stands between
        // them only.
        if (date == &wanted.from)
            stack += '-';
    }
    append_quoted(out, stack);
    out += ";\"\";1;0;";
    out += wanted.lock ? "1" : "0";
    out += ";\"EUR\";;;;;\"04\";;;;\n";
}

// The column names of the Buchungsstapel up to Buchungstext; the format lets the columns behind the last
// one used be left out.
constexpr std::string_view column_names =
    "Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ Umsatz;Kurs;Basis-Umsatz;WKZ Basis-Umsatz;Konto;"
    "Gegenkonto (ohne BU-Schl\xFCssel);BU-Schl\xFCssel;Belegdatum;Belegfeld 1;Belegfeld 2;Skonto;Buchungstext\n";

// What append_row gathers over all rows: the file's bytes, each account used once by its short
// name, and the number of characters replaced. build_names reads the accounts and adds to the
// count.
struct built {
    std::string bytes;
    std::map<std::string, account_entry> accounts;
    std::int64_t replaced = 0;
};

// Makes every check before it adds the first byte of the row. The order of the fields must match
// column_names, with empty columns still written as semicolons.
int append_row(const exchange::numbered_booking& entry, const exchange::extf_row& row, built& out)
{
    const ledger::journal_booking& booking = entry.booking;
    const account_entry* debit = nullptr;
    const account_entry* credit = nullptr;
    if (int status = find_account(booking.debit.view(), entry.line, out.accounts, debit); status != exit_written)
        return status;
    if (int status = find_account(booking.credit.view(), entry.line, out.accounts, credit); status != exit_written)
        return status;
    std::string belegfeld;
    if (!make_belegfeld(booking.beleg.view(), belegfeld) || belegfeld.size() > ledger::max_beleg_length) {
        ledger::write_message(run.errors, text::datev_bad_beleg, small(entry.line), booking.beleg.view(),
                              text::datev_beleg_characters);
        return exit_refused;
    }
    std::string posting_text;
    bool cut = false;
    exchange::conversion done = exchange::append_windows1252(booking.text.view(), run.wanted.replace, max_text,
                                                             posting_text, cut);
    if (done.refused) {
        ledger::write_message(run.errors, text::datev_no_windows1252, small(entry.line));
        return exit_refused;
    }
    out.replaced += static_cast<std::int64_t>(done.replaced);
    if (cut)
        ledger::write_message(run.errors, text::datev_text_cut, small(entry.line));
    // A Storno is written as the booking it reverses, with the Generalumkehr in its key: the receiving side
    // books such a row reversed, which is what the Storno booked.
    if (row.reversal)
        std::swap(debit, credit);
    std::string& line = out.bytes;
    append_amount(line, row.cents);
    // The amount is always marked as debit of the first account, so the direction of a booking
    // rests only on which account comes first.
    line += ";\"S\";\"EUR\";;;;";
    line += debit->padded + ";" + credit->padded + ";";
    char key[3];
    std::string_view bu = exchange::bu_key_text(row, key);
    // Without a key the field stays wholly empty, not even a pair of quotes.
    if (!bu.empty())
        append_quoted(line, bu);
    line += ";";
    // Day and month only, so 5 March is "0503"; the year is not in the row and has to come from
    // the period in the header.
    append_digits(line, booking.document_date.day, 2);
    append_digits(line, booking.document_date.month, 2);
    line += ";";
    append_quoted(line, belegfeld);
    // Leaves Belegfeld 2 and Skonto empty before the booking text.
    line += ";;;";
    append_quoted(line, posting_text);
    line += "\n";
    return exit_written;
}

// The key of a tax field, "USt16".
std::string tax_name(const ledger::tax::tax_field& field)
{
    ledger::tax::tax_field key = field;
    // The mark of a tax line is taken off a copy, so the message names the plain key and the
    // booking stays as it is.
    key.on_tax_line = false;
    char out[16];
    return std::string(out, ledger::tax::write_tax_field(key, out, sizeof out));
}

int report_row_problem(const exchange::row_problem& problem, const std::vector<exchange::numbered_booking>& bookings)
{
    // The problem carries an index into the very list given to make_rows, which leads back to the
    // journal line for the message.
    const exchange::numbered_booking& entry = bookings[problem.booking];
    switch (problem.fault) {
    case exchange::row_fault::none:
        return exit_written;
    case exchange::row_fault::tax_line_missing:
        ledger::write_message(run.errors, text::datev_tax_line_missing, small(entry.line));
        break;
    case exchange::row_fault::tax_line_alone:
        ledger::write_message(run.errors, text::datev_tax_line_alone, small(entry.line));
        break;
    case exchange::row_fault::rate_without_key:
        ledger::write_message(run.errors, text::datev_rate_without_key, small(entry.line), tax_name(entry.booking.tax));
        break;
    }
    return exit_refused;
}

// The chart's titles by number: lines "NAME NUMMER TITEL" on standard input.
std::map<std::int32_t, std::string> read_chart_titles()
{
    std::map<std::int32_t, std::string> titles;
    ledger::hint_when_chart_is_typed("datev");
    static ledger::text_reader reader;
    ledger::start_reading(reader, ledger::standard_input);
    std::string all;
    // Marking the buffer as used up before the next refill keeps a piece from being added twice.
    // Lines are split only afterwards, so one that crosses two pieces needs no special care.
    while (ledger::refill(reader)) {
        all.append(reader.buffer.data() + reader.next, reader.limit - reader.next);
        reader.next = reader.limit;
    }
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\n', at);
        if (end == std::string::npos)
            end = all.size();
        std::string_view line(all.data() + at, end - at);
        // A last line without a line break ends at the size of the text; this step then goes past
        // it and stops the loop.
        at = end + 1;
        std::size_t name_end = line.find(' ');
        if (name_end == std::string_view::npos)
            continue;
        std::string_view rest = line.substr(name_end);
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
        std::size_t number_end = rest.find(' ');
        std::int32_t number = 0;
        // Lines without an account number in second place, or with nothing behind it, are skipped
        // silently. From "kasse 1000 Kasse Berlin" the number is 1000 and the title "Kasse
        // Berlin", inner spaces included.
        if (!ledger::scan_account_number_word(rest.substr(0, number_end), number) || number_end == std::string_view::npos)
            continue;
        std::string_view title = rest.substr(number_end);
        std::size_t first = title.find_first_not_of(' ');
        // emplace does not overwrite, so the first title wins where a number occurs twice.
        if (first != std::string_view::npos)
            titles.emplace(number, std::string(title.substr(first)));
    }
    return titles;
}

// The account names: the accounts of the rows, by number, with the chart's title or the head name.
int build_names(built& stack, const creation_time& made, std::string& out)
{
    // Standard input is read only on this path, so an export of bookings never waits for a chart.
    std::map<std::int32_t, std::string> titles = read_chart_titles();
    append_header(out, 20, "Kontenbeschriftungen", 3, made);
    out += "Konto;Kontenbeschriftung;Sprach-ID\n";
    std::vector<const account_entry*> sorted;
    for (const auto& [short_name, entry] : stack.accounts)
        sorted.push_back(&entry);
    // The map is ordered by short name, so the entries are sorted again by number. Pointers are
    // sorted rather than copies, and the map must stay unchanged while they are in use.
    std::sort(sorted.begin(), sorted.end(), [](const account_entry* a, const account_entry* b) { return a->number < b->number; });
    for (const account_entry* entry : sorted) {
        auto title = titles.find(entry->number);
        std::string_view name = title != titles.end() ? std::string_view(title->second) : std::string_view(entry->head_name);
        std::string encoded;
        bool cut = false;
        exchange::conversion done = exchange::append_windows1252(name, run.wanted.replace, max_account_title, encoded, cut);
        if (done.refused) {
            ledger::write_message(run.errors, text::datev_name_no_windows1252, entry->number);
            return exit_refused;
        }
        stack.replaced += static_cast<std::int64_t>(done.replaced);
        out += entry->padded + ";";
        append_quoted(out, encoded);
        out += ";\"de-DE\"\n";
    }
    return exit_written;
}

// Gets the finished bytes, after every refusal has had its chance. Standard output is only handed
// to the writer here and is completed in finish.
int write_out(std::string_view bytes)
{
    if (run.wanted.output.empty()) {
        ledger::write_text(run.output, bytes);
        return exit_written;
    }
    ledger::report::whole_file file;
    if (!ledger::report::start_whole_file(file, run.wanted.output)) {
        ledger::write_message(run.errors, text::datev_output_failed, run.wanted.output);
        return exit_failed;
    }
    // The write itself is not checked; finish_whole_file gives the verdict on the file, and only
    // its success counts as written.
    ledger::write_text(file.writer, bytes);
    if (!ledger::report::finish_whole_file(file)) {
        ledger::write_message(run.errors, text::datev_output_failed, run.wanted.output);
        return exit_failed;
    }
    return exit_written;
}

int export_stack()
{
    // One creation time serves the default period and the header alike, so the two cannot fall on
    // different days around midnight.
    static creation_time made = now();
    static collector journal(made);
    int status = read_journal(journal);
    if (status == exit_written && !journal.finish_period())
        status = exit_refused;
    if (status != exit_written)
        return status;
    std::vector<exchange::extf_row> rows;
    exchange::row_problem problem = exchange::make_rows(journal.bookings, run.wanted.from, run.wanted.to, rows);
    if (problem.fault != exchange::row_fault::none)
        return report_row_problem(problem, journal.bookings);
    // Tested before any account file is opened, so an export that is too large ends early.
    if (rows.size() > max_rows) {
        ledger::write_message(run.errors, text::datev_too_many_rows, small(static_cast<std::int64_t>(rows.size())));
        return exit_refused;
    }
    built stack;
    append_header(stack.bytes, 21, "Buchungsstapel", 13, made);
    // The names already hold Windows-1252 bytes, with \xFC for the u umlaut, so they are added
    // without conversion.
    stack.bytes += column_names;
    // Needed with --konten too, although these bytes are then not written: the rows fill
    // stack.accounts, and a booking that cannot be exported refuses the names as well.
    for (const exchange::extf_row& row : rows)
        if (int status = append_row(journal.bookings[row.booking], row, stack); status != exit_written)
            return status;
    std::string names;
    if (run.wanted.names)
        if (int status = build_names(stack, made, names); status != exit_written)
            return status;
    // One message for the whole run, counting replacements in booking texts and, with --konten, in
    // account names.
    if (stack.replaced > 0)
        ledger::write_message(run.errors, text::datev_replaced, small(stack.replaced));
    return write_out(run.wanted.names ? names : stack.bytes);
}

// Every way out of run_export passes through here, refusals included, so that both writers are
// completed whatever the status is.
int finish(int status) { return ledger::finish_reading_run(run.output, run.errors, status, exit_failed); }

}  // namespace

int run_export(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    // Both writers are started before the command line is read, because a refused option already
    // writes a message.
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);
    if (int status = read_command_line(argc, argv, run.wanted); status != exit_written)
        return finish(status);
    return finish(export_stack());
}

}  // namespace datev
