/*
 * Carries a reading program from its command line to its exit status. The functions keep no state
 * of their own: they share the caller's errors writer, where most refusals are told before they
 * are returned, and the caller's options, whose given marks are set as they are read. The status
 * from reading the journal can be handed to the closing step, which has to come last because it
 * closes the output and flushes the errors.
 */
#include "journal/reader_steps.h"

#include "text/field_write.h"
#include "kit/messages.h"

namespace ledger {

options_outcome read_reading_options(text_writer& errors, int argc, const char* const* argv,
                                     std::span<reading_option> options, bool dashed_values,
                                     option_value_reader& values) noexcept
{
    for (int at = 1; at < argc; ++at) {
        std::string_view argument = argv[at];
        // Without "=", find gives npos and name is the whole argument, so has_value is false.
        // "--von=2025-01-01" gives the name "--von".
        std::string_view name = argument.substr(0, argument.find('='));
        bool has_value = name.size() < argument.size();
        reading_option* option = nullptr;
        for (reading_option& known : options)
            if (known.name == name && (known.takes_value || !has_value))
                option = &known;
        if (option == nullptr) {
            if (argument.substr(0, 1) == "-")
                write_message(errors, messages::unknown_option, argument);
            else
                write_message(errors, messages::unexpected_argument, argument);
            return options_outcome::call_refused;
        }
        if (option->given) {
            write_message(errors, messages::option_twice, name);
            return options_outcome::call_refused;
        }
        // The marks are never cleared here, so the caller has to pass options with given still
        // false.
        option->given = true;
        if (!option->takes_value)
            continue;
        std::string_view value;
        if (has_value) {
            // Skips the "=" as well. "--von=" hands on an empty value, which is left to the value
            // reader to judge.
            value = argument.substr(name.size() + 1);
        } else if (at + 1 < argc && (dashed_values || std::string_view(argv[at + 1]).substr(0, 2) != "--")) {
            // Steps over the word taken as the value, so that the loop does not read it as an
            // option.
            value = argv[++at];
        } else {
            write_message(errors, messages::option_without_value, name);
            return options_outcome::call_refused;
        }
        if (!values.read(name, value))
            return options_outcome::value_refused;
    }
    return options_outcome::read;
}

bool read_date_argument(text_writer& errors, std::string_view argument, calendar_date& date) noexcept
{
    switch (check_date_text(argument, date)) {
    case date_check::valid:
        return true;
    case date_check::no_such_day:
        write_message(errors, messages::date_no_such_day, argument);
        return false;
    case date_check::bad_form:
        // Leaves the switch for the message below it.
        break;
    }
    write_message(errors, messages::date_bad_form, argument);
    return false;
}

int read_journal_of_folder(text_reader& reader, journal_visitor& visitor, text_writer& errors,
                           int problems_status, int failed_status) noexcept
{
    journal_summary summary;
    switch (read_folder_journal(reader, visitor, errors, summary)) {
    case folder_journal::sound:
        return 0;
    case folder_journal::problems:
        return problems_status;
    case folder_journal::absent:
        write_message(errors, messages::journal_missing);
        break;
    // Nothing is written here for this case, unlike for a missing journal.
    case folder_journal::not_read:
        break;
    }
    return failed_status;
}

int finish_reading_run(text_writer& output, text_writer& errors, int status, int failed_status) noexcept
{
    // Closing comes before the flush so that its failure message still goes out with the errors. A
    // failure replaces any status, even 0, because the output may be incomplete.
    if (!close_text_file(output)) {
        write_message(errors, messages::write_failed, messages::standard_output_name);
        status = failed_status;
    }
    flush_text(errors);
    return status;
}

}  // namespace ledger
